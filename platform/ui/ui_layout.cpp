#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace fh {

namespace {
// The camera a writeWorld layout places objects for, while it walks the tree.
Camera* g_cam = nullptr;
// Atomic: a scene read in the background makes and frees UI parts off the main thread.
std::atomic<std::uint64_t> g_uiChanges{1};
// Bumped by each layout that writes the rects' screen pixels, so a layout kept from earlier writes its own again.
std::uint64_t g_screenStamp = 0;
}  // namespace

namespace detail {
void NoteUiChange() { g_uiChanges.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t UiChanges() { return g_uiChanges.load(std::memory_order_relaxed); }
}  // namespace detail

void UiLayout::Build(int screenW, int screenH, bool writeWorld) {
    ++walks_;
    nodes_.clear();
    watched_.clear();
    watchedCanvases_.clear();
    w_ = screenW;
    h_ = screenH;
    writeWorld_ = writeWorld;
    uiChanges_ = detail::UiChanges();
    reparents_ = Transform::reparents();
    canvasList_ = &Canvas::Active();
    screenW_ = Screen::width();
    screenH_ = Screen::height();
    g_cam = writeWorld ? Camera::main() : nullptr;
    camera_ = g_cam != nullptr;
    if (g_cam) view_ = g_cam->MakeView(screenW, screenH);
    canvases_.assign(Canvas::Active().begin(), Canvas::Active().end());
    // A stable insertion sort: a scene has a handful of canvases, and it needs no buffer each frame.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (Canvas* c : canvases_) {
        watchedCanvases_.push_back({c, c->sortingOrder, c->referenceWidth, c->referenceHeight, c->matchWidthOrHeight,
                                    c->minVisibleWidth, c->minVisibleHeight});
        if (!c->isActiveAndEnabled()) continue;
        const float cs = c->scaleFactor();
        const UiRect::Box root{0, 0, screenW / cs, screenH / cs};
        UiRect::Box box;
        Xf xf;
        Add(c->gameObject(), root, Xf{}, c, cs, box, xf);
        Visit(c->gameObject(), box, xf, c, cs);
    }
    g_cam = nullptr;
    if (writeWorld) NoteMoves();
    screenStamp_ = ++g_screenStamp;
    built_ = true;
}

void UiLayout::Update(int screenW, int screenH, bool writeWorld) {
    bool cameraMoved = false;
    if (!Stands(screenW, screenH, writeWorld, cameraMoved)) {
        Build(screenW, screenH, writeWorld);
        return;
    }
    if (cameraMoved) {
        // Only the camera moved: the screen layout stands, and each object goes to its world point again,
        // parents before children, as a new layout would put it.
        view_ = Camera::main()->MakeView(screenW, screenH);
        for (const Watched& w : watched_) PlaceInWorld(*w.transform, *w.rect, w.pivotAt, w.cs);
        NoteMoves();
    }
    if (screenStamp_ != g_screenStamp) {
        // Another layout (the drawing's, at another size) wrote the rects' pixels since: give them ours again.
        for (const UiNode& n : nodes_)
            if (n.rect) n.rect->screen_ = n.screen;
        screenStamp_ = ++g_screenStamp;
    }
}

bool UiLayout::Stands(int screenW, int screenH, bool writeWorld, bool& cameraMoved) const {
    // The counts come first: while they hold, every part the last layout points at is still alive.
    if (!built_ || uiChanges_ != detail::UiChanges() || reparents_ != Transform::reparents()) return false;
    if (screenW != w_ || screenH != h_ || writeWorld != writeWorld_ || canvasList_ != &Canvas::Active()) return false;
    if (Screen::width() != screenW_ || Screen::height() != screenH_) return false;
    for (const WatchedCanvas& c : watchedCanvases_) {
        const Canvas& k = *c.canvas;
        if (k.sortingOrder != c.sortingOrder || k.referenceWidth != c.referenceWidth ||
            k.referenceHeight != c.referenceHeight || k.matchWidthOrHeight != c.match ||
            k.minVisibleWidth != c.minVisibleWidth || k.minVisibleHeight != c.minVisibleHeight)
            return false;
    }
    for (const Watched& w : watched_) {
        const UiRect& r = *w.rect;
        if (!(r.anchorMin == w.anchorMin && r.anchorMax == w.anchorMax && r.pivot == w.pivot &&
              r.anchoredPosition == w.anchoredPosition && r.sizeDelta == w.sizeDelta))
            return false;
        // Placing objects in the world reads their whole pose (a move by game code, a parent that moved);
        // the screen layout alone reads only their scale.
        if (writeWorld ? w.transform->moves() != w.moves : !(w.transform->localScale() == w.localScale)) return false;
    }
    if (writeWorld) {
        const Camera* cam = Camera::main();
        if ((cam != nullptr) != camera_) return false;
        if (cam) {
            const View v = cam->MakeView(screenW, screenH);
            cameraMoved = !(v.center == view_.center) || v.pixelsPerUnit != view_.pixelsPerUnit;
        }
    }
    return true;
}

void UiLayout::NoteMoves() {
    for (Watched& w : watched_) {
        w.transform->position();  // brought up to date, so a later move of it or a parent counts
        w.moves = w.transform->moves();
    }
}

void UiLayout::PlaceInWorld(Transform& t, UiRect& r, Vec2 pivotAt, float cs) const {
    const float px = pivotAt.x * cs, pyDown = h_ - pivotAt.y * cs;
    const Vec3 now = t.position();
    const Vec3 world{view_.center.x + (px - w_ * 0.5f) / view_.pixelsPerUnit,
                     view_.center.y + (h_ * 0.5f - pyDown) / view_.pixelsPerUnit, now.z};
    t.SetPosition(world);
    r.localWritten_ = t.localPosition();
    r.placed_ = true;
}

void UiLayout::Visit(GameObject* obj, const UiRect::Box& box, const Xf& xf, Canvas* canvas, float cs) {
    for (Transform* t : obj->transform().children()) {
        GameObject* child = t->gameObject();
        if (!child->activeSelf() || child->destroyed()) continue;  // a hidden panel hides all it holds
        UiRect::Box childBox;
        Xf childXf;
        Add(child, box, xf, canvas, cs, childBox, childXf);
        Visit(child, childBox, childXf, canvas, cs);
    }
}

void UiLayout::Add(GameObject* obj, const UiRect::Box& parentBox, const Xf& parentXf, Canvas* canvas, float cs,
                   UiRect::Box& box, Xf& xf) {
    UiNode node;
    node.object = obj;
    node.canvas = canvas;
    for (const auto& c : obj->components()) {
        Component* p = c.get();
        if (p->destroyed() || !p->enabled()) continue;
        if (auto* r = dynamic_cast<UiRect*>(p)) node.rect = node.rect ? node.rect : r;
        else if (auto* i = dynamic_cast<UiImage*>(p)) node.image = node.image ? node.image : i;
        else if (auto* x = dynamic_cast<UiText*>(p)) node.text = node.text ? node.text : x;
        else if (auto* b = dynamic_cast<UiButton*>(p)) node.button = node.button ? node.button : b;
        else if (auto* o = dynamic_cast<OnScreenButton*>(p)) node.control = node.control ? node.control : o;
    }
    box = parentBox;
    xf = parentXf;
    if (node.rect && obj != canvas->gameObject()) {
        UiRect* r = node.rect;
        Transform& t = obj->transform();
        if (g_cam && r->placed_) {
            // Only a change of the object's own local position is game code moving it: a parent placed anew
            // (the camera moved) carries its children without that being a move of theirs.
            const Vec3 local = t.localPosition();
            if (local.x != r->localWritten_.x || local.y != r->localWritten_.y) {
                const Vec3 now = t.position();
                const Vec3 then = t.parent() ? t.parent()->TransformPoint(r->localWritten_) : r->localWritten_;
                const float k = view_.pixelsPerUnit / cs;
                r->anchoredPosition.x += (now.x - then.x) * k / (parentXf.sx != 0.f ? parentXf.sx : 1.f);
                r->anchoredPosition.y += (now.y - then.y) * k / (parentXf.sy != 0.f ? parentXf.sy : 1.f);
            }
        }
        Vec2 pivot;
        box = r->Place(parentBox, &pivot);
        const Vec3 ls = t.localScale();
        xf = {parentXf.ox + parentXf.sx * (pivot.x - ls.x * pivot.x), parentXf.oy + parentXf.sy * (pivot.y - ls.y * pivot.y),
              parentXf.sx * ls.x, parentXf.sy * ls.y};
        const Vec2 pivotAt = parentXf.Apply(pivot);
        if (g_cam) PlaceInWorld(t, *r, pivotAt, cs);
        watched_.push_back({r, &t, 0, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta, ls,
                            pivotAt, cs});
    }
    const Vec2 a = xf.Apply({box.x0, box.y0}), b = xf.Apply({box.x1, box.y1});
    const float x0 = std::min(a.x, b.x) * cs, x1 = std::max(a.x, b.x) * cs;
    const float yTop = h_ - std::max(a.y, b.y) * cs, yBottom = h_ - std::min(a.y, b.y) * cs;
    node.screen = {x0, yTop, x1 - x0, yBottom - yTop};
    node.canvasScale = cs;
    node.localScale = {std::fabs(xf.sx), std::fabs(xf.sy)};
    if (node.rect) node.rect->screen_ = node.screen;
    if (node.rect || node.image || node.text || node.button || node.control) nodes_.push_back(node);
}

}  // namespace fh
