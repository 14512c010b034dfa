#pragma once
#include "platform/core/component.h"

namespace fh {

/// The crusher (tagged "Ramie": the hero dies touching it). Runs at 0.5 between its bounds and shudders in the
/// top 0.1 at 0.3 for 1.5 s before each descent.
class RamieController : public Component {
public:
    float minY = 0;  ///< lowest world height; raised to maxY - 0.1 while the crusher lingers at the top
    float maxY = 0;  ///< highest world height
    AUTHORED(RamieController, minY, maxY)
    INVOKABLE(RamieController, DelayTop)

    void Start() override;
    void Update() override;
    /// Ends the pause at the top: full range and full speed again.
    void DelayTop();

    int DirectionY() const { return directionY; }
    bool IsDelay() const { return isDelay; }
    float Speed() const { return speed; }

private:
    int directionY = 1;  // +1 up
    bool isDelay = false;
    float tmp = 0;       // the authored minY
    float speed = 0.5f;
};

}  // namespace fh
