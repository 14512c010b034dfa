#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace fh {

class Animator;
class BoxCollider2D;
class PlayerController;
class Template;

/// The chicken: walks between minX and maxX and, when it sees the hero ahead, stops for a second to shoot an
/// egg the way it faces.
class ChickenMonsterController : public Component {
public:
    float maxX = 0;              // right bound, world x
    float minX = 0;              // left bound, world x
    Template* bullet = nullptr;  // the chicken's bullet
    LayerMask playerLayer;       // layers of the sight ray and the stomp test
    AUTHORED(ChickenMonsterController, maxX, minX, bullet, playerLayer)
    INVOKABLE(ChickenMonsterController, Fire, DelayFire, StopFire)

    static constexpr enemy::Rules kRules{.bodyBeforeCollider = true};
    static constexpr float kWalkSpeed = 0.8f;
    static constexpr float kSightLength = 10.f;
    static constexpr float kAimSeconds = 0.3f;    // it walks on this long after seeing the hero
    static constexpr float kShotDelay = 0.5f;     // into the stand
    static constexpr float kStandSeconds = 1.f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();
    Sequence FireCo();
    void Fire();
    /// Lays the egg: a copy of the bullet template at the chicken, turned as the chicken is.
    void DelayFire();
    void StopFire();

    int Direction() const { return direction; }
    bool IsFire() const { return isFire; }
    bool IsDie() const { return isDie; }
    bool IsMove() const { return isMove; }
    bool IsRaycast() const { return isRaycast; }

private:
    void TouchHero();

    int direction = -1;  // 1: looks toward world +x, -1: toward world -x; negated at each turn
    bool isFire = false;
    bool isDie = false;
    bool isRaycast = false;   // the sight ray met the hero
    bool isRaycast1 = false;  // the stomp test met the hero
    bool isMove = true;       // walking; false while it stands to shoot
    Animator* myAnimator = nullptr;
    PlayerController* playerControl = nullptr;
    BoxCollider2D* myCollider = nullptr;  // switched to a trigger when it dies
};

}  // namespace fh
