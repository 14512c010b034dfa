#pragma once
#include "platform/core/component.h"

namespace fh {

class PlayerController;

/// The monkey's banana: hurts the hero it hits (always throwing it right) and is gone; a wall stops its spin
/// and it is gone 0.1 s later, harmless from the moment it hit the wall.
class BananaControl : public Component {
public:
    AUTHORED(BananaControl)

    static constexpr float kWallSeconds = 0.1f;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    bool IsActive() const { return isActive; }

private:
    bool isActive = true;
    PlayerController* player = nullptr;
};

}  // namespace fh
