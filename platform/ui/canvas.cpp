/*
 * Keeps the current engine's list of enabled canvases and turns a screen size into a canvas scale.
 * OnEnable appends a canvas once and OnDisable takes it out; both note a UI change, so a kept
 * layout is built anew. UiLayout sorts its own copy of the list by sortingOrder and divides the
 * screen by scaleFactor() to get the root box.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_layout.h"

namespace fh {

namespace {
// The current engine's canvases.
struct CanvasList {
    std::vector<Canvas*> list;
};
std::vector<Canvas*>& List() { return CurrentState<CanvasList>().list; }
}  // namespace

const std::vector<Canvas*>& Canvas::Active() { return List(); }

void Canvas::OnEnable() {
    detail::NoteUiChange();
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}
void Canvas::OnDisable() {
    detail::NoteUiChange();
    List().erase(std::remove(List().begin(), List().end(), this), List().end());
}
void Canvas::OnDestroy() { OnDisable(); }
Canvas::~Canvas() { detail::NoteUiChange(); }

float Canvas::ScaleFor(int w, int h) const {
    const float rw = referenceWidth > 0.f ? referenceWidth : 1280.f;
    const float rh = referenceHeight > 0.f ? referenceHeight : 720.f;
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blend in log space: halfway between "twice as wide" and "half as tall" is no change, not 1.25.
    const float lw = std::log2(static_cast<float>(w) / rw), lh = std::log2(static_cast<float>(h) / rh);
    float scale = std::exp2(lw + (lh - lw) * m);
    // The minimums can only lower the scale. A 720 x 1280 screen with the default reference and
    // match blends to 1; minVisibleWidth 1280 brings that down to 720 / 1280 = 0.5625.
    if (minVisibleWidth > 0.f) scale = std::min(scale, static_cast<float>(w) / minVisibleWidth);
    if (minVisibleHeight > 0.f) scale = std::min(scale, static_cast<float>(h) / minVisibleHeight);
    return scale;
}

float Canvas::scaleFactor() const { return ScaleFor(Screen::width(), Screen::height()); }

}  // namespace fh
