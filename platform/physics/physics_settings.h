#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fh {

/// A scene's physics data, applied to the PhysicsWorld when the scene's objects wake. A scene without one keeps
/// what the world had.
class Physics2DSettings : public Component {
public:
    Vec2 gravity{0.f, -9.81f};
    /// Entry i: the layers that layer i collides with. Layers past the list collide with everything. A pair
    /// collides only when both entries say so.
    std::vector<LayerMask> layerCollisionMatrix;
    bool queriesHitTriggers = true;
    AUTHORED(Physics2DSettings, gravity, layerCollisionMatrix, queriesHitTriggers)

    void Awake() override;
    /// Applies the fields now (Awake does this).
    void Apply();
};

namespace detail {
/// Referenced by the physics world so a static link keeps this component's registration.
void KeepPhysicsSettings();
}  // namespace detail

}  // namespace fh
