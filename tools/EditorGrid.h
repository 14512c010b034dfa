#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fh {

/// Keeps a level object on a square grid: every frame, in the level editor and in play, its x and y are
/// rounded to whole cells (halves to the even cell) and its depth is left alone.
class EditorGrid : public Component {
public:
    float cell_size = 1.f;  // edge of a grid cell, world units; must be above 0
    AUTHORED(EditorGrid, cell_size)

    /// The last snapped position.
    float x = 0, y = 0, z = 0;

    /// p with x and y on the grid of the given cell, in single precision; z as it is.
    static Vec3 Snap(Vec3 p, float cell);
    /// True for a cell size the grid can use (above 0 and finite).
    static bool UsableCell(float cell);

    /// Puts the object on its grid now. False (and the object stays put) when cell_size is unusable.
    bool SnapNow();

    void Start() override;
    void Update() override;

private:
    bool warned_ = false;  // a bad cell size is reported once, not every frame
};

}  // namespace fh
