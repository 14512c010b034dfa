#pragma once
#include "platform/core/component.h"

namespace fh {

class PlayerController;
class GameController;
class Collider2D;

/// The hero's bullet: flies straight at a constant speed until a wall or an enemy stops it. Stopping means
/// deactivating, which hands the copy back to the bullet pool.
class BulletController : public Component {
    AUTHORED(BulletController)

public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    /// +1 (right) when the hero's facing value is 0, else -1.
    void checkDirection(float directionPlayer);

    int Direction() const { return direction; }
    float Speed() const { return speed; }

    /// The hero's facing value: the vertical-axis part of its rotation, 0 facing right, 1 facing left.
    static float FacingValue(const PlayerController* hero);

private:
    PlayerController* playerControl = nullptr;
    GameController* gameCotrol = nullptr;
    int direction = 1;
    bool isStarted = false;
    float speed = 10.f;
};

}  // namespace fh
