#include "pickups/HudPoint.h"

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace fh {

Vec3 HudIconWorldPosition(const GameObject* icon) {
    if (!icon) return {};
    const Vec3 own = icon->transform().position();
    const UiRect* rect = icon->GetComponent<UiRect>();
    const Camera* camera = Camera::main();
    if (!rect || !camera || !icon->GetComponentInParent<Canvas>()) return own;
    const UiRect::Pixels& px = rect->screenRect();
    if (px.w == 0.f && px.h == 0.f && px.x == 0.f && px.y == 0.f) return own;  // not laid out yet
    // The layout's pixels run y down; the camera's screen points run y up from the bottom edge.
    const float x = px.x + rect->pivot.x * px.w;
    const float yDown = px.y + (1.f - rect->pivot.y) * px.h;
    const Vec3 world = camera->ScreenToWorldPoint({x, static_cast<float>(Screen::height()) - yDown, 0.f});
    return {world.x, world.y, own.z};
}

}  // namespace fh
