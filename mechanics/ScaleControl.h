#pragma once
#include "platform/core/component.h"

namespace fh {

/// A platform that stretches (0.006 per frame) and shrinks (0.004 per frame) in width between its bounds.
/// Per frame, not per second: its pace follows the frame rate.
class ScaleControl : public Component {
public:
    static constexpr float INCREMENT = -0.004f;  ///< the shrinking step
    float scaleMin = 0;  ///< smallest horizontal scale
    float scaleMax = 0;  ///< largest horizontal scale
    AUTHORED(ScaleControl, scaleMin, scaleMax)

    void Start() override;
    void Update() override;

    float Increment() const { return increment; }

private:
    float increment = 0;  // change of the x scale per frame; 0 until a bound is reached
};

}  // namespace fh
