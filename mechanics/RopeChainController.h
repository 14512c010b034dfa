#pragma once
#include <vector>

#include "mechanics/PointChain.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

/// Runs its object back and forth through a chain of points, `duration` seconds per leg.
class RopeChainController : public Component, private PointChain {
public:
    std::vector<GameObject*> listPoint;  ///< at least two points
    float duration = 1.5f;               ///< seconds per leg, whatever its length
    AUTHORED(RopeChainController, listPoint, duration)

    void Start() override;
    void FixedUpdate() override;

    /// The chain's state: startPoint, endPoint, indexPoint, startTime and direction (the shared chain
    /// helper's fields, this object's own).
    const PointChain& Chain() const { return *this; }

private:
    Vec3 currentPoint;  // where this step placed the object
};

}  // namespace fh
