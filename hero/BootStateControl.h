#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

class PlayerController;
class Animator;

/// The boot sprite: follows its target (the hero) and its facing, and shows above the hero while the
/// boot power-up lasts.
class BootStateControl : public Component {
public:
    GameObject* target = nullptr;  // the object followed
    AUTHORED(BootStateControl, target)

    void Start() override;
    void FixedUpdate() override;

    /// For on-screen buttons; nothing in the game calls them.
    void RotateLeft();
    void RotateRight();

    /// How fast the sprite closes on its target, per second of physics time.
    static constexpr float kFollowRate = 40.f;

private:
    PlayerController* playerControl = nullptr;
    Animator* playerAnimator = nullptr;
};

}  // namespace fh
