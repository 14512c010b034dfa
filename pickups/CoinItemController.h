#pragma once
#include "platform/core/component.h"

namespace fh {

class BoxCollider2D;
class GameController;
class GameDataController;
class GameObject;
class PlayerController;

/// A coin: touched by the hero it adds one coin, then flies to the HUD's "Coin icon" and goes. While the hero
/// has the magnet, an untouched coin within 5 units on both axes is drawn towards it.
class CoinItemController : public Component {
public:
    AUTHORED(CoinItemController)

    /// Bosses hand out coins already counted: set before or after the coin starts, it flies at once and adds
    /// nothing of its own.
    void SetIsCollected(bool value) { isCollected = value; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // Read access for tests and tools.
    bool Collected() const { return isCollected; }
    bool IsMove() const { return isMove; }
    float Speed() const { return speed; }

    static constexpr float kMagnetReach = 5.f;  // on each axis
    static constexpr float kMagnetPull = 6.f;   // times the gain

private:
    void Collect();

    GameDataController* gameData = nullptr;
    GameController* gameControl = nullptr;
    PlayerController* player = nullptr;
    GameObject* coinPos = nullptr;  // the HUD's "Coin icon"
    bool isCollected = false;
    float distanceX = 0, distanceY = 0;
    float speed = 1.5f;
    bool isMove = true;
    BoxCollider2D* myCollider = nullptr;
};

}  // namespace fh
