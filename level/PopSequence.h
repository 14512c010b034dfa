#pragma once
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace fh {

/// The pop that panels and the map's buttons make: five steps of `step` growth, five back, about a frame
/// each, in scaled time (it stands still while the game is paused).
Sequence PopScale(GameObject* obj, float step);

}  // namespace fh
