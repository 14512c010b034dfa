#pragma once
#include "platform/core/component.h"

namespace fh {

/// A vertical shuttle: rises at 0.66 from its lowest height, sinks at 0.46 from its highest. It only starts
/// once it stands on (or beyond) a bound.
class Translate : public Component {
public:
    float minY = 0;  ///< lowest world height
    float maxY = 0;  ///< highest world height
    AUTHORED(Translate, minY, maxY)

    void Start() override;
    void Update() override;

    float Speed() const { return speed; }
    int Direction() const { return direction; }

private:
    float speed = 0;    // units per second
    int direction = -1; // +1 up, -1 down
};

}  // namespace fh
