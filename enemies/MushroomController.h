#pragma once
// The start of the walking mushroom: only its walk bounds and heading so far, which breaking blocks narrow.
// The enemies work completes the class (walking, stomp test, contacts, death) on top of these fields.
#include "platform/core/component.h"

namespace fh {

/// A walking mushroom that patrols between minX and maxX (world x).
class MushroomController : public Component {
public:
    float maxX = 0;  // right bound of the walk, world x
    float minX = 0;  // left bound of the walk, world x
    AUTHORED(MushroomController, maxX, minX)

    float MaxX() const { return maxX; }
    void SetMaxX(float v) { maxX = v; }
    float MinX() const { return minX; }
    void SetMinX(float v) { minX = v; }
    int Direction() const { return direction; }
    void SetDirection(int v) { direction = v; }

    void Start() override;

private:
    int direction = -1;  // negated at every turn; read through Direction, it does not steer the walk
};

}  // namespace fh
