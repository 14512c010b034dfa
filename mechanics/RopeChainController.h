#pragma once
#include <vector>

#include "mechanics/PointChain.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

/// Runs its object back and forth through a chain of points, `duration` seconds per leg.
class RopeChainController : public Component {
public:
    std::vector<GameObject*> listPoint;  ///< at least two points
    float duration = 1.5f;               ///< seconds per leg, whatever its length
    AUTHORED(RopeChainController, listPoint, duration)

    void Start() override;
    void FixedUpdate() override;

    const PointChain& chain() const { return chain_; }

private:
    PointChain chain_;
};

}  // namespace fh
