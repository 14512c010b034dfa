#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace fh {

class Animator;
class BoxCollider2D;
class PlayerController;
class Template;

/// The monkey: stands, faces the hero and throws a spinning banana toward it every 1.5 s, near or far.
class MonkeyMonsterControl : public Component {
public:
    Template* banana = nullptr;  // body, solid collider, BananaControl and RotateControl
    AUTHORED(MonkeyMonsterControl, banana)

    static constexpr float kThrowSeconds = 1.5f;
    static constexpr int kLeastForce = 100;  // the throw's force is drawn from [100, 400)
    static constexpr int kForceLimit = 400;
    static constexpr enemy::Rules kRules{.stomp = {.count = 0}, .push = enemy::Push::Right};

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();
    Sequence ThrowBanana();

    int Direction() const { return direction; }
    bool IsDie() const { return isDie; }
    float Distance() const { return distance; }

private:
    PlayerController* player = nullptr;
    int direction = 1;
    bool isThrow = true;
    float distance = 0;
    bool isDie = false;
    Animator* myAnimator = nullptr;
    BoxCollider2D* myCollider = nullptr;
    bool reportedNoBody = false;  // the template's fault is logged once, not at every throw
};

}  // namespace fh
