/*
 * Keeps a list of cameras for the current engine and converts between world and screen
 * coordinates. Enabling a camera lists it; disabling or destroying takes it off, and the main
 * camera is looked up in that list on each call. Both conversions build a fresh View from the
 * current screen size, so they follow resizes and camera moves.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/screen.h"

namespace fh {

namespace {
// The current engine's cameras.
struct CameraList {
    std::vector<Camera*> list;
};
std::vector<Camera*>& Cameras() { return CurrentState<CameraList>().list; }
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Awake() {
    // The camera looks along depth from -10; a camera authored at depth 0 is put there.
    Vec3 p = transform().position();
    if (p.z == 0.f) transform().SetPosition({p.x, p.y, -10.f});
}

void Camera::OnEnable() {
    auto& l = Cameras();
    // The search keeps a camera from being listed twice.
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}
void Camera::Unlist() {
    auto& l = Cameras();
    // Removing an absent camera does nothing, so being disabled and then destroyed is harmless.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
void Camera::OnDisable() { Unlist(); }
void Camera::OnDestroy() { Unlist(); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

View Camera::MakeView(int w, int h) const {
    return View::Make(transform().position().xy(), orthographicSize, w, h);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    View v = MakeView(Screen::width(), Screen::height());
    Vec3 cam = transform().position();
    // Here y grows upwards, unlike View::ToPixels. At size 5 on 1280x720, one unit right of centre
    // gives 640 + 72 = 712.
    return {(world.x - v.center.x) * v.pixelsPerUnit + v.width * 0.5f,
            (world.y - v.center.y) * v.pixelsPerUnit + v.height * 0.5f, world.z - cam.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    View v = MakeView(Screen::width(), Screen::height());
    Vec3 cam = transform().position();
    return {(screen.x - v.width * 0.5f) / v.pixelsPerUnit + v.center.x,
            (screen.y - v.height * 0.5f) / v.pixelsPerUnit + v.center.y, cam.z + screen.z};
}

}  // namespace fh
