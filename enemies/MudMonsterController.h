#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class Animator;
class BoxCollider2D;
class PlayerController;

/// The mud monster: walks to and fro on a line (isNormal), or crawls clockwise around the edge of a
/// rectangle, turning a quarter at each corner. Bounds are local to its parent.
class MudMonsterController : public Component {
public:
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // local coordinates
    bool isNormal = false;                         // true: a line; false: around the rectangle
    float speed = 0;                               // on a line, units per second; 0 means kDefaultSpeed
    AUTHORED(MudMonsterController, minX, minY, maxX, maxY, isNormal, speed)

    static constexpr float kDefaultSpeed = 0.8f;
    static constexpr float kCrawlSpeed = 0.8f;  // whatever speed holds
    static constexpr enemy::Rules kRules{.dieParam = enemy::DieParam::Trigger,
                                         .hop = false,
                                         .bodyBeforeCollider = true,
                                         .stomp = {.count = 0},
                                         .push = enemy::Push::Right};

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();

    bool IsDie() const { return isDie; }

private:
    void Walk();
    void Crawl();

    PlayerController* player = nullptr;
    Animator* myAnimator = nullptr;
    bool isDie = false;
    BoxCollider2D* myCollider = nullptr;
};

}  // namespace fh
