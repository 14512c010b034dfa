#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class Animator;
class PlayerController;

/// The bat: flies inside a rectangle (local to its parent), a fixed step per frame, bouncing off the sides
/// and turning to face the way it flies.
class BatMonsterController : public Component {
public:
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the rectangle, local coordinates
    float vX = 0, vY = 0;                          // step per frame
    LayerMask playerLayer;                         // layers of the stomp test
    AUTHORED(BatMonsterController, minX, minY, maxX, maxY, vX, vY, playerLayer)

    static constexpr enemy::Rules kRules{.switchesCollider = false};

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();

    int DirectionX() const { return directionX; }
    int DirectionY() const { return directionY; }
    bool IsDie() const { return isDie; }
    bool IsRaycast() const { return isRaycast; }

private:
    void TouchHero();

    int directionX = -1;
    int directionY = 1;
    bool isDie = false;
    PlayerController* playerControl = nullptr;
    Animator* myAnimator = nullptr;
    bool isRaycast = false;
};

}  // namespace fh
