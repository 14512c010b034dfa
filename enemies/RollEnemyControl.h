#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace fh {

class Animator;
class CircleCollider2D;
class PlayerController;

/// The rolling enemy: rolls forward until it meets a wall and turns; when it sees the hero ahead it winds up,
/// charges at 7 units/s for 3 s and winds down. It can be stomped only while rolling normally.
class RollEnemyControl : public Component {
public:
    // The three state flags are authored, but the start values replace whatever the level data holds.
    bool isNormal = true;         // rolling normally
    bool isStartSpecial = false;  // winding up or down around a charge
    bool isSpecial = false;       // charging
    LayerMask playerLayer;        // layers of the sight ray and the stomp test
    AUTHORED(RollEnemyControl, isNormal, isStartSpecial, isSpecial, playerLayer)

    static constexpr enemy::Rules kRules{};
    static constexpr float kRollSpeed = 3.f;
    static constexpr float kChargeSpeed = 7.f;
    static constexpr float kSightLength = 5.f;
    static constexpr float kWindUpSeconds = 0.3f;
    static constexpr float kChargeSeconds = 3.f;
    static constexpr float kWindDownSeconds = 0.01f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();
    /// One charge; `normal` has no effect.
    Sequence ChangeStateCo(bool normal);

    int Direction() const { return direction; }
    bool IsDie() const { return isDie; }
    bool IsRaycast() const { return isRaycast; }
    bool IsRaycast1() const { return isRaycast1; }

private:

    CircleCollider2D* myCollider = nullptr;
    bool isRaycast = false;   // the sight ray met the hero
    bool isRaycast1 = false;  // the stomp test met the hero
    bool isDie = false;
    int direction = 1;  // 1: looks toward world -x; negated at each wall
    Animator* myAnimator = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace fh
