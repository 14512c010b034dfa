/*
 * Pushes authored physics settings into the running world when the component wakes: gravity, the
 * trigger flag for queries, and the layer collision matrix. Faulty values are logged and replaced
 * by a fallback, so one bad field doesn't stop the others from being applied.
 */
#include "platform/physics/physics_settings.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"

namespace fh {

void detail::KeepPhysicsSettings() {}

void Physics2DSettings::Awake() { Apply(); }

void Physics2DSettings::Apply() {
    PhysicsWorld* world = PhysicsWorld::Get();
    const std::string where = "Physics2DSettings on '" + name() + "': field ";
    if (!world) {
        Debug::Log("Physics2DSettings on '" + name() + "': no PhysicsWorld system in the engine; nothing applied.");
        return;
    }
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y)) {
        world->SetGravity(gravity);
    } else {
        Debug::Log(where + "'gravity' is not a finite vector; keeping (" + std::to_string(world->gravity().x) + ", " +
                   std::to_string(world->gravity().y) + ").");
    }
    // A static flag, so the last settings component applied decides for all queries.
    Physics2D::queriesHitTriggers = queriesHitTriggers;

    const int rows = static_cast<int>(layerCollisionMatrix.size());
    if (rows > LayerMatrix::kLayers)
        Debug::Log(where + "'layerCollisionMatrix' has " + std::to_string(rows) + " entries; only the first 32 (layers 0 to 31) are used.");
    // Layers without a row collide with everything, so an empty matrix leaves every pair
    // colliding.
    auto row = [&](int layer) { return layer < rows ? layerCollisionMatrix[layer] : LayerMask::All(); };
    constexpr int kShown = 4;  // a badly built matrix names its first few one-sided pairs, then counts the rest
    int oneSided = 0;
    for (int a = 0; a < LayerMatrix::kLayers; ++a) {
        // Starting at a visits each unordered pair once, including a layer with itself.
        for (int b = a; b < LayerMatrix::kLayers; ++b) {
            const bool ab = row(a).Contains(b), ba = row(b).Contains(a);
            // The count rises for each one-sided pair, logged or not: with 6 of them, four are
            // named and the closing message reports 2 more.
            if (ab != ba && ++oneSided <= kShown)
                Debug::Log(where + "'layerCollisionMatrix' says layer " + std::to_string(ab ? a : b) + " collides with layer " +
                           std::to_string(ab ? b : a) + " but not the other way round; they do not collide.");
            world->SetLayerCollision(a, b, ab && ba);
        }
    }
    if (oneSided > kShown)
        Debug::Log(where + "'layerCollisionMatrix' has " + std::to_string(oneSided - kShown) + " more one-sided pairs; none of them collide.");
}

}  // namespace fh
