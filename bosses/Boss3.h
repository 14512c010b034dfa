#pragma once
#include "bosses/BossRules.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace fh {

class BoxCollider2D;
class GameObject;
class Template;

/// The third boss: walks back and forth, turning at walls. Every 7 to 10 s of walking it releases an enemy
/// and goes into a special state of 7 to 14 s, rising steeply forward, in which bullets do it no harm.
class Boss3 : public Component {
public:
    // The three state flags are authored, but Start replaces whatever the level data holds.
    bool isNormal = true;         // walking normally: only now do bullets count
    bool isStartSpecial = false;  // winding up into, or down out of, the special state
    bool isSpecial = false;       // in the special state
    Template* enemy = nullptr;    // released at the start of each special state
    GameObject* coinBox = nullptr;
    Template* coinItem = nullptr;
    AUTHORED(Boss3, isNormal, isStartSpecial, isSpecial, enemy, coinBox, coinItem)

    static constexpr boss::Rules kRules{
        .boss = 3,
        .lastIndex = 100,
        .coinsPerLink = 3,
        .hitsOnlyWhenNormal = true,
        .bleedDuringBlink = false,
        .knocksOnCollisionAfterDeath = false,
        .deathForce = 300.f,
        .colliderBecomesTrigger = true,
        .heroToProtectedLayer = true,
        .clearsAttack = false,
        .destroyedAtLastLink = false,
    };
    static constexpr float kWalkSpeed = 3.f;
    static constexpr Vec3 kSpecialMove{-0.5f, 2.f, 0.f};  // times kSpecialGain, in own axes
    static constexpr float kSpecialGain = 7.f;
    static constexpr float kFirstCountdown = 5.f;
    static constexpr int kCountdownMin = 7, kCountdownMax = 10;  // whole seconds, both included
    static constexpr int kSpecialMin = 7, kSpecialMax = 14;      // whole seconds, both included
    static constexpr float kWindUpSeconds = 0.3f;
    static constexpr float kWindDownSeconds = 0.01f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();
    /// One special state; `normal` has no effect.
    Sequence ChangeStateCo(bool normal);

    // Read access for tests and tools.
    int Blood() const { return fight.blood; }
    bool IsDie() const { return fight.isDie; }
    int Direction() const { return direction; }
    float TimeChageState() const { return timeChageState; }

private:

    BoxCollider2D* myCollider = nullptr;
    bool isRaycast = false;
    int direction = 1;
    float timeChageState = kFirstCountdown;
    boss::Fight fight;
};

}  // namespace fh
