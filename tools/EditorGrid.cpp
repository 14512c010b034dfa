/*
 * Each frame the object's position is read, x and y are rounded to whole cells, and the result is
 * written back and copied into x, y and z.
 */
#include "tools/EditorGrid.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace fh {

Vec3 EditorGrid::Snap(Vec3 p, float cell) {
    return {mathf::RoundToEven(p.x / cell) * cell, mathf::RoundToEven(p.y / cell) * cell, p.z};
}

// Infinity must fail too: 0 * infinity would make the position NaN.
bool EditorGrid::UsableCell(float cell) { return std::isfinite(cell) && cell > 0.f; }

void EditorGrid::Start() { x = y = z = 0; }

bool EditorGrid::SnapNow() {
    if (!UsableCell(cell_size)) {
        if (!warned_) {
            std::string path;
            // Climbs to the root, prepending names, so the path reads root first.
            for (const GameObject* o = gameObject(); o; o = o->parent()) path = "/" + o->name() + path;
            Debug::Log("EditorGrid on '" + path + "': field cell_size must be greater than 0, got " +
                       std::to_string(cell_size) + "; the object is not snapped");
            warned_ = true;
        }
        return false;
    }
    const Vec3 snapped = Snap(transform().position(), cell_size);
    x = snapped.x;
    y = snapped.y;
    z = snapped.z;
    transform().SetPosition(snapped);
    return true;
}

void EditorGrid::Update() { SnapNow(); }

}  // namespace fh
