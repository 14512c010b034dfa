#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class Animator;
class BoxCollider2D;
class PlayerController;

/// The flower: stands, always faces the hero and bites on a touch, throwing the hero away from it. Landing on
/// it hurts: it has no stomp test.
class FlowerEnemy : public Component {
public:
    AUTHORED(FlowerEnemy)

    static constexpr enemy::Rules kRules{.stomp = {.count = 0}};

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();

    bool IsDie() const { return isDie; }

private:
    /// Its own push: -1 while unturned (y exactly 0), +1 otherwise.
    int BitePush() const;

    Animator* myAnimator = nullptr;
    BoxCollider2D* myCollider = nullptr;
    PlayerController* player = nullptr;
    bool isDie = false;
};

}  // namespace fh
