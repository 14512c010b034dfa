#pragma once
#include "platform/core/component.h"

namespace fh {

class BoxCollider2D;
class GameController;
class GameDataController;
class GameObject;

/// A bullet item: touched by the hero it adds one bullet, then flies to the HUD's "Bullet icon" and goes.
class BulletItemControl : public Component {
public:
    AUTHORED(BulletItemControl)

    /// Read by the moving platforms, which stop carrying a collected item.
    bool IsCollected() const { return isCollected; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    float Speed() const { return speed; }

private:
    void Collect();

    GameDataController* gameData = nullptr;
    GameController* gameControl = nullptr;
    GameObject* bulletPos = nullptr;  // the HUD's "Bullet icon"
    bool isCollected = false;
    float distanceX = 0, distanceY = 0;
    float speed = 1.5f;
    BoxCollider2D* myCollider = nullptr;
};

}  // namespace fh
