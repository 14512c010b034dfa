#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class PlayerController;

/// The ambush monster: switched off in the level until its zone wakes it, then rushes left a fixed step per
/// frame for ever. Bullets pass through it; only an undying hero stops it.
class AmazingMonster : public Component {
public:
    AUTHORED(AmazingMonster)

    static constexpr float kSpeed = 0.25f;  // per frame
    static constexpr enemy::Rules kRules{.dieParam = enemy::DieParam::NotSet,
                                         .switchesCollider = false,
                                         .hop = false,
                                         .stomp = {.count = 0},
                                         .push = enemy::Push::Right};

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    float Speed() const { return speed; }

private:
    void Die();

    PlayerController* player = nullptr;
    float speed = kSpeed;
};

}  // namespace fh
