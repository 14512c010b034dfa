#pragma once
#include "platform/core/component.h"

namespace fh {

/// Spins at 1000 degrees per second, or rocks about +-9 degrees around its authored angle at 30 per second.
/// Thrown objects carry one too.
class RotateControl : public Component {
public:
    bool isNormal = false;  ///< true spins, false rocks
    AUTHORED(RotateControl, isNormal)

    void Start() override;
    void Update() override;

    int Direction() const { return direction; }

private:
    float timeDirection = 0.3f;  // seconds until the rocking turns
    int direction = 1;
};

}  // namespace fh
