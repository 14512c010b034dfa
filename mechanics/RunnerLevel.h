#pragma once
#include "platform/core/component.h"

namespace fh {

/// Moves its object right by `speed` every physics step (not scaled by the step's length).
class RunnerLevel : public Component {
public:
    float speed = 0;  ///< units per physics step
    AUTHORED(RunnerLevel, speed)

    void FixedUpdate() override;
};

}  // namespace fh
