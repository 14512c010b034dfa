#pragma once
// The rope line that hanging and swinging pieces draw from their anchor (and the spider its thread): one piece
// of code, so every line in the scene keeps one look.
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace fh {

class GameObject;
class LineRenderer;

/// Sorting layer and order of the rope lines; the spider's thread passes its own layer.
inline constexpr const char* kRopeSortingLayer = "Ground";

/// Makes a child object "Line" (tagged "Line") of owner with a two-point world-space line 0.05 wide in
/// `material`, after putting every line tagged "Line" in the scene on `sortingLayer` (and `sortingOrder` when
/// given): a new line re-sorts the old ones too.
LineRenderer* CreateLine(GameObject* owner, const std::string& material,
                         const std::string& sortingLayer = kRopeSortingLayer, std::optional<int> sortingOrder = 0);

/// Draws the rope from the anchor to 0.2 above the holder's own position.
void DrawRope(LineRenderer* line, const GameObject* anchor, Vec3 holder);

}  // namespace fh
