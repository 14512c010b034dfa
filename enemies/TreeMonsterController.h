#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class Animator;
class PlayerController;

/// The tree: bobs slowly up and down between minY and maxY (world), resting at each end, and mirrors itself
/// every 0.3 s. It cannot be stomped; even dead it stays inside its range.
class TreeMonsterController : public Component {
public:
    float minY = 0, maxY = 0;  // world
    AUTHORED(TreeMonsterController, minY, maxY)
    INVOKABLE(TreeMonsterController, TimeDelay)

    static constexpr float kSpeed = 0.7f;
    static constexpr float kRestSeconds = 0.7f;
    static constexpr float kMirrorSeconds = 0.3f;
    static constexpr enemy::Rules kRules{.dieParam = enemy::DieParam::Trigger,
                                         .switchesCollider = false,
                                         .hop = false,
                                         .stomp = {.count = 0},
                                         .push = enemy::Push::Right};

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();
    void TimeDelay();

    bool IsDie() const { return isDie; }
    bool IsMove() const { return isMove; }
    int DirectionY() const { return directionY; }

private:
    bool isDie = false;
    bool isMove = true;
    int directionY = 1;
    float timeRotate = kMirrorSeconds;
    PlayerController* player = nullptr;
    Animator* myAnimator = nullptr;
};

}  // namespace fh
