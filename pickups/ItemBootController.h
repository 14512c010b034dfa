#pragma once
#include "platform/core/component.h"

namespace fh {

class BoxCollider2D;
class PlayerController;

/// A power-up item. It hands its own object name to the hero, which decides the power-up by it:
/// "ItemBoot(Clone)" the boot, "ItemMagnet" or "ItemMagnet(Clone)" the magnet, "ItemUnDying" the undying.
class ItemBootController : public Component {
public:
    AUTHORED(ItemBootController)

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void Give(GameObject* hero);

    PlayerController* playerControl = nullptr;
    BoxCollider2D* myCollider = nullptr;
};

}  // namespace fh
