#pragma once
#include "platform/core/component.h"

namespace fh {

/// A horizontal shuttle at 2 units per second, turning at its bounds; moves in physics steps.
class TranslateControl : public Component {
public:
    float maxX = 0;  ///< rightmost world x
    float minX = 0;  ///< leftmost world x
    AUTHORED(TranslateControl, maxX, minX)

    void Start() override;
    void FixedUpdate() override;

    int Direction() const { return direction; }

private:
    int direction = -1;  // -1 moves towards +x
};

}  // namespace fh
