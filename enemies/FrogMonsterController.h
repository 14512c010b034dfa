#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace fh {

class Animator;
class BoxCollider2D;
class GameController;
class PlayerController;
class Rigidbody2D;

/// The frog: hops between minX and maxX on a fixed rhythm, pushed by forces on its body, and mirrors itself
/// by its scale at the bounds. Landing on it kills it even while the hero shows a hit.
class FrogMonsterController : public Component {
public:
    float maxX = 0;  // right bound, world x
    float minX = 0;  // left bound, world x
    LayerMask playerLayer;  // layers of the stomp test
    AUTHORED(FrogMonsterController, maxX, minX, playerLayer)

    static constexpr enemy::Rules kRules{.stomp = {.testsBleed = false}};
    // One hop: sit, crouch, leap, land; 5.1 s from one bound test to the next.
    static constexpr float kSitSeconds = 2.7f;
    static constexpr float kCrouchSeconds = 0.9f;
    static constexpr float kLandSeconds = 1.5f;
    static constexpr Vec2 kHopForce{80.f, 150.f};  // x is multiplied by direction

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();
    Sequence Jump();

    int Direction() const { return direction; }
    bool IsDie() const { return isDie; }
    bool IsMove() const { return isMove; }
    bool IsRaycast() const { return isRaycast; }

private:
    int direction = -1;  // sign of the hop's horizontal force
    Animator* myAnimator = nullptr;
    PlayerController* playerControl = nullptr;
    GameController* gameControl = nullptr;
    BoxCollider2D* myCollider = nullptr;
    Rigidbody2D* myRigidbody = nullptr;
    bool isRaycast = false;
    bool isDie = false;
    bool isMove = true;  // ready to begin the next hop
};

}  // namespace fh
