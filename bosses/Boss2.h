#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bosses/BossRules.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace fh {

class Animator;
class GameObject;
class ProblemList;
class Template;

/// The second boss: stands where the level puts it; its attacks come from a Boss2Control. Ten bullets kill it.
class Boss2 : public Component {
public:
    GameObject* coinBox = nullptr;  // where the reward coins fly from; hidden until the boss dies
    Template* coinItem = nullptr;
    AUTHORED(Boss2, coinBox, coinItem)

    static constexpr boss::Rules kRules{
        .boss = 2,
        .lastIndex = 300,
        .coinsPerLink = 1,
        .hitsOnlyWhenNormal = false,
        .bleedDuringBlink = false,
        .knocksOnCollisionAfterDeath = true,
        .deathForce = 50.f,
        .colliderBecomesTrigger = false,
        .heroToProtectedLayer = true,
        .clearsAttack = true,
        .destroyedAtLastLink = false,
    };

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    void Die();

    bool IsDie() const { return fight.isDie; }
    int Blood() const { return fight.blood; }

private:
    boss::Fight fight;
};

/// Drives the second boss's attacks: 4 s after the level starts and every 10 s while the boss lives, the
/// boss shows its attack, the camera shakes and two bee homes drop from above at random x.
class Boss2Control : public Component {
public:
    GameObject* beeHome1 = nullptr;  // boss-fight bee homes, hidden at first; dropped again at every attack
    GameObject* beeHome2 = nullptr;
    GameObject* boss = nullptr;      // the object that carries Boss2
    // Where the bee homes drop from (world units): each at an x drawn from [minX, maxX], at height posY. The
    // defaults fit the shipped arena, around x = 0 with its top at 14.5; a map sets them for another arena.
    float minX = kDropMinX;
    float maxX = kDropMaxX;
    float posY = kDropY;
    AUTHORED(Boss2Control, beeHome1, beeHome2, boss, minX, maxX, posY)
    INVOKABLE(Boss2Control, BossIdle)

    static constexpr float kFirstAttack = 4.f;
    static constexpr float kAttackEvery = 10.f;
    static constexpr float kAttackShows = 1.2f;
    static constexpr float kShake = 2.f;
    static constexpr float kDropMinX = -7.f;
    static constexpr float kDropMaxX = 5.23f;
    static constexpr float kDropY = 14.5f;

    void Start() override;
    void Update() override;
    /// Ends the attack animation; a delayed call 1.2 s after each attack.
    void BossIdle();

    float TimeLeft() const { return time; }

private:
    void Drop(GameObject* beeHome);

    Animator* bossAnimator = nullptr;
    Boss2* bossControl = nullptr;
    float time = kFirstAttack;
};

/// Checks the drop of every Boss2Control in a freshly built scene tree, before it goes live: minX, maxX and posY
/// are numbers, minX is not right of maxX, and the drop (both ends of the range, at posY) lies inside the map's
/// tile layers when the scene has any. Each fault is an error naming `file`, the object and the field, so the
/// scene is refused rather than dropping bee homes outside the arena. Returns how many faults it found.
int CheckBoss2Drops(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& file,
                    ProblemList& problems);

}  // namespace fh
