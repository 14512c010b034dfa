#pragma once
#include <vector>

#include "bosses/BossRules.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"

namespace fh {

class GameObject;
class Template;

/// The first boss: flies its entry path, then shuttles between two points, five seconds a leg. At each end
/// it shows one of two markers; once it is at world x >= 0 an enemy drops from that marker.
class Boss1 : public Component {
public:
    std::vector<GameObject*> listPoint;   // the entry path, in order; at least one point
    std::vector<GameObject*> listPoint2;  // the two ends of the shuttle
    float duration = 1.5f;                // seconds per leg of the entry
    Template* enemy1 = nullptr;           // dropped from marker 1, falls with gravity 2
    Template* enemy2 = nullptr;           // dropped from marker 0, falls with gravity 3
    std::vector<GameObject*> listEnemys;  // marker 0 and marker 1, hidden until chosen
    GameObject* coinBox = nullptr;        // where the reward coins fly from; hidden until the boss dies
    Template* coinItem = nullptr;
    AUTHORED(Boss1, listPoint, listPoint2, duration, enemy1, enemy2, listEnemys, coinBox, coinItem)
    INVOKABLE(Boss1, delay)

    static constexpr boss::Rules kRules{
        .boss = 1,
        .lastIndex = 100,
        .coinsPerLink = 1,
        .hitsOnlyWhenNormal = false,
        .bleedDuringBlink = true,
        .knocksOnCollisionAfterDeath = true,
        .deathForce = 50.f,
        .colliderBecomesTrigger = false,
        .heroToProtectedLayer = false,
        .clearsAttack = false,
        .destroyedAtLastLink = true,
    };
    static constexpr float kShuttleSeconds = 5.f;
    static constexpr float kRearmSeconds = 3.f;
    static constexpr int kReleaseChecks = 1000;
    static constexpr float kReleaseCheckSeconds = 0.02f;
    static constexpr float kEnemy1Gravity = 2.f;
    static constexpr float kEnemy2Gravity = 3.f;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// Arms the end-of-leg checks again; runs as a delayed call 3 s after each end.
    void delay();
    void Die();
    Sequence CreateNewEnemy(int i);

    // Read access for tests and tools.
    int Blood() const { return fight.blood; }
    bool IsDie() const { return fight.isDie; }
    bool IsIntro() const { return isIntro; }
    bool IsNormal() const { return isNormal; }
    int IndexPoint() const { return indexPoint; }
    Vec3 StartPoint() const { return startPoint; }
    Vec3 EndPoint() const { return endPoint; }

private:
    void Mirror();
    void Release(int k);
    bool Ready() const;

    boss::Fight fight;
    Vec3 startPoint, endPoint;
    Vec3 currentPoint;
    int indexPoint = 0;
    float startTime = 0;
    int direction = 0;
    bool isIntro = true;
    bool isNormal = false;
};

}  // namespace fh
