#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace fh {

class Rigidbody2D;

class BoxCollider2D;
class PlayerController;
class SpriteRenderer;
class Template;

/// The bee home: releases a bee every 4 s while the hero is within 4 units horizontally. In the second boss
/// fight it is dropped by the boss instead: landing on a wall it blinks, lets out two bees and switches off.
class BeeHomeControl : public Component {
public:
    bool isDie = false;              // a home that starts dead never releases bees
    Template* beeMonster = nullptr;  // the bee it releases
    bool isInBoss = false;           // dropped by the second boss; bullets pass through it
    AUTHORED(BeeHomeControl, isDie, beeMonster, isInBoss)

    static constexpr float kReach = 4.f;       // horizontal distance to the hero
    static constexpr float kBeeSeconds = 4.f;  // between two bees
    static constexpr int kBlinks = 5;
    static constexpr float kBlinkSeconds = 0.02f;
    static constexpr float kSecondBeeSeconds = 1.f;
    static constexpr enemy::Rules kRules{.dieParam = enemy::DieParam::NotSet, .bodyBeforeCollider = true};

    void Start() override;
    void Update() override;
    /// Outside the boss fight the home stands where the level put it: the hero bumping or pushing it never
    /// moves it sideways (it still settles onto the ground below it).
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    void Die();
    /// A bee at the home, unturned.
    void BeeBorn();
    Sequence BeeBornCo();
    Sequence ChangeColor();

    bool IsGen() const { return isGen; }
    float Distance() const { return distance; }

    static constexpr float kStandingMass = 1000.f;

private:
    Rigidbody2D* body = nullptr;
    float homeX = 0;  // where the level put it
    bool isGen = true;
    float distance = 0;
    PlayerController* player = nullptr;
    BoxCollider2D* myCollider = nullptr;
    SpriteRenderer* mySprite = nullptr;
};

}  // namespace fh
