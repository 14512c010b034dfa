#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class Animator;
class CircleCollider2D;
class GameController;
class PlayerController;

/// The blue mushroom: walks between minX and maxX and hurts the hero on any touch. Landing on it hurts too:
/// it has neither a ground test nor a stomp test.
class BuleMushroomMonster : public Component {
public:
    float maxX = 0;  // right bound of the walk, world x
    float minX = 0;  // left bound of the walk, world x
    AUTHORED(BuleMushroomMonster, maxX, minX)

    static constexpr enemy::Rules kRules{.stomp = {.count = 0}};
    static constexpr float kWalkSpeed = 2.f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();

    int Direction() const { return direction; }
    bool IsDie() const { return isDie; }

private:
    void TouchHero();

    int direction = -1;  // negated at every turn; it does not steer the walk
    Animator* myAnimator = nullptr;
    PlayerController* playerControl = nullptr;
    GameController* gameControl = nullptr;
    CircleCollider2D* myCollider = nullptr;
    bool isDie = false;
};

}  // namespace fh
