/*
 * Routes pointers to buttons and on-screen controls, and draws the UI as an overlay. RoutePointers
 * refreshes the layout, then serves pointers that already have an element, and only then offers
 * new presses to HitTest; owned_ carries each pairing of pointer and element from frame to frame.
 * Input and drawing keep separate layouts: layout_ follows the screen size and writes world
 * positions, while drawLayout_ follows the size of the view being drawn and writes none.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace fh {

namespace {
UiRect::Pixels Grow(const UiRect::Pixels& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Zero inside the rect or on its edge. For a rect spanning 0..100 both ways, the point (103, 104)
// gives dx 3, dy 4 and distance 5.
float DistanceTo(const UiRect::Pixels& r, Vec2 p) {
    const float dx = std::max({r.x - p.x, 0.f, p.x - (r.x + r.w)});
    const float dy = std::max({r.y - p.y, 0.f, p.y - (r.y + r.h)});
    return std::sqrt(dx * dx + dy * dy);
}

// owned_ holds plain pointers, and an element can go away while a finger is held, so the member
// call is reached only once IsLiveUiElement has accepted the pointer.
bool Live(const Component* c) { return c && IsLiveUiElement(c) && c->isActiveAndEnabled(); }
}  // namespace

// Tried again every frame until there is an engine with a RenderSystem; attached_ then keeps the
// overlay from being added twice.
void UiSystem::Attach() {
    if (attached_) return;
    if (Engine* e = Engine::Current())
        if (RenderSystem* rs = e->GetSystem<RenderSystem>()) {
            rs->AddOverlay(this);
            attached_ = true;
        }
}

void UiSystem::BeginFrame() {
    Attach();
    RoutePointers();
}

void UiSystem::SceneCleared() { owned_.clear(); }

Component* UiSystem::HitTest(Vec2 p) const {
    const auto& nodes = layout_.nodes();
    const bool controls = OnScreenControls::Visible();
    // Nodes are stored back to front, so the reverse walk meets the topmost element first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (n.control) {
            if (!controls) continue;
            if (!Grow(n.screen, n.control->margin * n.canvasScale).Contains(p)) continue;
            // Inside this control's reach: the nearest control that also reaches here takes the finger.
            OnScreenButton* best = n.control;
            float bestD = DistanceTo(n.screen, p);
            // Starting at this node loses nothing: a control drawn later that reached p would
            // already have ended the walk. The strict comparison below lets the topmost control
            // win a tie, as when p lies inside two overlapping ones and both distances are 0.
            for (auto jt = it; jt != nodes.rend(); ++jt) {
                if (!jt->control || jt->canvas != n.canvas) continue;
                if (!Grow(jt->screen, jt->control->margin * jt->canvasScale).Contains(p)) continue;
                const float d = DistanceTo(jt->screen, p);
                if (d < bestD) best = jt->control, bestD = d;
            }
            return best;
        }
        if (n.button && n.screen.Contains(p)) return n.button;
        if (n.image && n.image->raycastTarget && n.screen.Contains(p)) return n.image;
    }
    return nullptr;
}

void UiSystem::Release(const Owned& o, Vec2 at) {
    if (!Live(o.element)) return;
    // A button also learns whether it was still the topmost element where the pointer lifted; a
    // control is only told of the lift.
    if (auto* b = dynamic_cast<UiButton*>(o.element)) b->PointerUp(o.pointer, HitTest(at) == b);
    else if (auto* c = dynamic_cast<OnScreenButton*>(o.element)) c->PointerUp(o.pointer);
}

void UiSystem::RoutePointers() {
    auto& pointers = Input::MutablePointers();
    // A finger that lands or lifts is routed by a layout walked this very frame; otherwise the last layout is
    // kept until something in the UI, the screen or the camera changes.
    if (std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.pressed || p.released; }))
        layout_.Build(Screen::width(), Screen::height(), true);
    else
        layout_.Update(Screen::width(), Screen::height(), true);
    const bool controls = OnScreenControls::Visible();

    // Fingers already on an element stay with it until lifted, wherever they slide.
    for (std::size_t i = 0; i < owned_.size();) {
        // A copy, because the erase below removes the entry before Release uses it.
        const Owned o = owned_[i];
        auto p = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& q) { return q.id == o.pointer; });
        bool gone = p == pointers.end() || !p->down || p->released;
        if (!Live(o.element)) gone = true;
        if (!controls && dynamic_cast<OnScreenButton*>(o.element)) {
            static_cast<OnScreenButton*>(o.element)->PointerUp(o.pointer);
            gone = true;
        }
        // Set on the lifting frame too, so the loop over new presses skips this pointer.
        if (p != pointers.end()) p->captured = true;
        if (gone) {
            owned_.erase(owned_.begin() + static_cast<std::ptrdiff_t>(i));
            if (p != pointers.end()) Release(o, Screen::WindowToPixels(p->position));
            else if (auto* c = dynamic_cast<OnScreenButton*>(o.element); c && Live(c)) c->PointerUp(o.pointer);
            continue;
        }
        ++i;
    }

    for (Pointer& p : pointers) {
        if (p.id >= 0) OnScreenControls::SetTouchDevice(true);
        if (!p.pressed || p.captured) continue;
        if (std::any_of(owned_.begin(), owned_.end(), [&](const Owned& o) { return o.pointer == p.id; })) continue;
        const Vec2 at = Screen::WindowToPixels(p.position);
        Component* hit = HitTest(at);
        if (!hit) continue;
        p.captured = true;
        if (auto* b = dynamic_cast<UiButton*>(hit)) {
            b->PointerDown(p.id);
            owned_.push_back({p.id, b});
        } else if (auto* c = dynamic_cast<OnScreenButton*>(hit)) {
            c->PointerDown(p.id);
            owned_.push_back({p.id, c});
        }
        // A tap that began and ended between two frames still presses and lets go.
        if (p.released || !p.down) {
            const Owned o = owned_.back();
            owned_.pop_back();
            Release(o, at);
        }
    }
}

void UiSystem::DrawOverlay(DrawContext& ctx) {
    drawLayout_.Update(ctx.view.width, ctx.view.height, false);
    const bool controls = OnScreenControls::Visible();
    std::uint64_t seq = 0;
    for (const UiNode& n : drawLayout_.nodes()) {
        // The rising number keeps the nodes' back-to-front order; a node's text takes the next
        // number, which puts its key after that of its own image.
        const DrawKey key{0, 0, ++seq};
        Color tint = Color::White();
        if (n.control) {
            if (!controls) continue;
            tint.a = n.control->isDown() ? n.control->pressedOpacity : n.control->opacity;
        } else if (n.button) {
            tint = n.button->tint();
        }
        if (n.image) n.image->Draw(ctx, n, key, tint);
        if (n.text) n.text->Draw(ctx, n, {0, 0, ++seq});
    }
}

}  // namespace fh
