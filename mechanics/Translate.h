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

    float speed() const { return speed_; }
    int direction() const { return direction_; }

private:
    float speed_ = 0;    // units per second
    int direction_ = -1; // +1 up, -1 down
};

}  // namespace fh
