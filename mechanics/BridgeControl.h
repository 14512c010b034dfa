#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

/// A platform swinging between two anchors along an arc that sags 1.7 below the straight line, slowing
/// towards both ends like a pendulum. Its pace is per physics step.
class BridgeControl : public Component {
public:
    GameObject* startPos = nullptr;  ///< first anchor (read at start only)
    GameObject* endPos = nullptr;    ///< second anchor
    float incre = 0;                 ///< progress per step for the first step; 0 means 0.015
    AUTHORED(BridgeControl, startPos, endPos, incre)

    void Start() override;
    void FixedUpdate() override;

    /// Progress per step for a platform whose horizontal distance to the nearer end of its swing is d.
    static float InchFor(float dToEnd, float dToStart);

    float Increment() const { return increment; }
    Vec3 StartPoint() const { return startPoint; }
    Vec3 EndPoint() const { return endPoint; }

private:
    Vec3 startPoint, endPoint, currentPoint;
    float increment = 0;   // 0 at startPoint, 1 or more at endPoint
    float height = -1.7f;  // sag at mid-swing
    bool ready = false;
};

}  // namespace fh
