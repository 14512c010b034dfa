#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class BoxCollider2D;
class PlayerController;

/// The ball: bounces between minY and maxY (world) a fixed step per frame and pulses in size. It never stops,
/// not even dead, and it hurts on every touch.
class BallMonsterController : public Component {
public:
    float minY = 0, maxY = 0;  // world; minY drops to the lowest float when it dies
    float speed = 0;           // vertical step per frame
    AUTHORED(BallMonsterController, minY, maxY, speed)

    static constexpr float kPulseStep = 0.015f;  // per frame
    static constexpr float kLargest = 1.f;
    static constexpr float kSmallest = 0.7f;
    static constexpr enemy::Rules kRules{.dieParam = enemy::DieParam::NotSet,
                                         .hop = false,
                                         .gravityScale = 5.f,
                                         .bodyBeforeCollider = true,
                                         .stomp = {.count = 0},
                                         .push = enemy::Push::Right};

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();

    int Direction() const { return direction; }
    int DirectionScale() const { return directionScale; }

private:
    int direction = 1;
    int directionScale = -1;
    PlayerController* player = nullptr;
    BoxCollider2D* myCollider = nullptr;
};

}  // namespace fh
