#pragma once
#include "platform/core/component.h"

namespace fh {

/// A vertical shuttle: rises at riseSpeed (0.66) from its lowest height, sinks at sinkSpeed (0.46) from its
/// highest. It only starts once it stands on (or beyond) a bound. A speed that is not a positive number is
/// reported when it starts and the default is used.
class Translate : public Component {
public:
    float minY = 0;  ///< lowest world height
    float maxY = 0;  ///< highest world height
    float riseSpeed = kRiseSpeed;  ///< units a second upwards, from minY
    float sinkSpeed = kSinkSpeed;  ///< units a second downwards, from maxY
    AUTHORED(Translate, minY, maxY, riseSpeed, sinkSpeed)

    static constexpr float kRiseSpeed = 0.66f;
    static constexpr float kSinkSpeed = 0.46f;

    void Start() override;
    void Update() override;

    float Speed() const { return speed; }
    int Direction() const { return direction; }

private:
    float speed = 0;    // units per second
    int direction = -1; // +1 up, -1 down
};

}  // namespace fh
