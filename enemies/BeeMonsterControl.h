#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class BoxCollider2D;
class PlayerController;

/// The bee: closes in on the hero by a share of the remaining distance each frame, a share that grows every
/// frame, and always faces it. It stings on any touch, undying hero or not, even while it falls dead.
class BeeMonsterControl : public Component {
public:
    LayerMask playerLayer;  // layers of the stomp test
    AUTHORED(BeeMonsterControl, playerLayer)

    static constexpr float kPullGrowth = 0.00003f;  // per frame
    static constexpr enemy::Rules kRules{.dieParam = enemy::DieParam::NotSet,
                                         .bodyBeforeCollider = true,
                                         .stomp = {.count = 3, .height = 0.65f, .length = 0.005f},
                                         .push = enemy::Push::Right};

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();

    float Incre() const { return incre; }
    bool IsDie() const { return isDie; }
    bool IsRaycast() const { return isRaycast; }

private:
    PlayerController* player = nullptr;
    float incre = 0;
    bool isRaycast = false;
    bool isDie = false;
    BoxCollider2D* myCollider = nullptr;
};

}  // namespace fh
