#pragma once
#include <cstdint>

#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class Animator;
class CircleCollider2D;
class GameController;
class PlayerController;

/// The walking mushroom: patrols between minX and maxX, turns where it loses the ground, dies when the hero
/// lands on it. A breaking block narrows its bounds so that it turns before the gap.
class MushroomController : public Component {
public:
    float maxX = 0;            // right bound of the walk, world x
    float minX = 0;            // left bound of the walk, world x
    LayerMask whatisGround;    // layers that count as ground
    LayerMask playerLayer;     // layers of the stomp test
    AUTHORED(MushroomController, maxX, minX, whatisGround, playerLayer)

    static constexpr enemy::Rules kRules{};
    static constexpr float kWalkSpeed = 2.f;

    float MaxX() const { return maxX; }
    void SetMaxX(float v) { maxX = v; }
    float MinX() const { return minX; }
    void SetMinX(float v) { minX = v; }
    int Direction() const { return direction; }
    void SetDirection(int v) { direction = v; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();

    bool IsDie() const { return isDie; }
    bool IsGround() const { return isGround; }
    bool IsRaycast() const { return isRaycast; }

private:
    void TouchHero();
    bool TouchesGround() const;

    int direction = -1;  // negated at every turn; read through Direction, it does not steer the walk
    Animator* myAnimator = nullptr;
    PlayerController* playerControl = nullptr;
    GameController* gameControl = nullptr;
    bool isGround = false;
    CircleCollider2D* myCollider = nullptr;  // solid until it first hurts the hero, a trigger from then on
    bool isRaycast = false;
    bool isDie = false;
    std::int64_t stepsAtStart = 0;  // the physics steps run when it started
    std::int64_t stepsAtSwitch = -1;  // the physics steps run when its collider last turned into a trigger
};

}  // namespace fh
