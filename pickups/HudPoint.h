#pragma once
#include "platform/core/math.h"

namespace fh {

class GameObject;

/// Where a HUD icon is seen in the world right now: the world point under the icon's pivot as the main camera
/// sees it this frame. The icon's place on the screen comes from the UI layout (it does not depend on the
/// camera); the camera moves every frame, so the world point is worked out again at every call. An icon that is
/// not on a laid-out canvas, or a scene without a camera, gives the icon's own world position.
Vec3 HudIconWorldPosition(const GameObject* icon);

}  // namespace fh
