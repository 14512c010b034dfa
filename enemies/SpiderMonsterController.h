#pragma once
#include <string>

#include "enemies/EnemyRules.h"
#include "platform/core/component.h"

namespace fh {

class Animator;
class BoxCollider2D;
class LineRenderer;
class PlayerController;

/// The spider: hangs on a thread drawn from posLine and runs up and down between minY and maxY (world),
/// resting a second at each end.
class SpiderMonsterController : public Component {
public:
    float minY = 0;                  // world; dropped to the lowest float when it dies
    float maxY = 0;                  // world
    LayerMask playerLayer;           // layers of the stomp test
    std::string mat;                 // material of the thread
    GameObject* posLine = nullptr;   // where the thread is fastened
    AUTHORED(SpiderMonsterController, minY, maxY, playerLayer, mat, posLine)
    INVOKABLE(SpiderMonsterController, TimeDelay)

    static constexpr float kSpeed = 5.f;
    static constexpr float kRestSeconds = 1.f;
    static constexpr const char* kThreadLayer = "Control";
    static constexpr enemy::Rules kRules{.dieParam = enemy::DieParam::Trigger,
                                         .hop = false,
                                         .gravityScale = 5.f,
                                         .bodyBeforeCollider = true,
                                         .stomp = {.count = 1},
                                         .push = enemy::Push::Right};

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void Die();
    void TimeDelay();
    void createLine();

    bool IsDie() const { return isDie; }
    bool IsMove() const { return isMove; }
    int DirectionY() const { return directionY; }
    LineRenderer* Line() const { return lineRenderer; }

private:
    bool isDie = false;
    bool isMove = true;
    bool isRaycast = false;
    int directionY = 1;
    PlayerController* player = nullptr;
    Animator* myAnimator = nullptr;
    BoxCollider2D* myCollider = nullptr;
    LineRenderer* lineRenderer = nullptr;
};

}  // namespace fh
