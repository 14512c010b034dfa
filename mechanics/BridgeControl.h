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

    float increment() const { return increment_; }
    Vec3 startPoint() const { return startPoint_; }
    Vec3 endPoint() const { return endPoint_; }

private:
    Vec3 startPoint_, endPoint_, currentPoint_;
    float increment_ = 0;   // 0 at startPoint, 1 or more at endPoint
    float height_ = -1.7f;  // sag at mid-swing
    bool ready_ = false;
};

}  // namespace fh
