#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace fh {

namespace {
Camera* g_cam = nullptr;
View g_view;
}  // namespace

void UiLayout::Build(int screenW, int screenH, bool writeWorld) {
    nodes_.clear();
    w_ = screenW;
    h_ = screenH;
    writeWorld_ = writeWorld;
    g_cam = writeWorld ? Camera::main() : nullptr;
    if (g_cam) g_view = g_cam->MakeView(screenW, screenH);
    canvases_.assign(Canvas::Active().begin(), Canvas::Active().end());
    // A stable insertion sort: a scene has a handful of canvases, and it needs no buffer each frame.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        const float cs = c->scaleFactor();
        const UiRect::Box root{0, 0, screenW / cs, screenH / cs};
        UiRect::Box box;
        Xf xf;
        Add(c->gameObject(), root, Xf{}, c, cs, box, xf);
        Visit(c->gameObject(), box, xf, c, cs);
    }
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
        if (g_cam && r->placed_) {
            // Only a change of the object's own local position is game code moving it: a parent placed anew
            // (the camera moved) carries its children without that being a move of theirs.
            const Transform& t = obj->transform();
            const Vec3 local = t.localPosition();
            if (local.x != r->localWritten_.x || local.y != r->localWritten_.y) {
                const Vec3 now = t.position();
                const Vec3 then = t.parent() ? t.parent()->TransformPoint(r->localWritten_) : r->localWritten_;
                const float k = g_view.pixelsPerUnit / cs;
                r->anchoredPosition.x += (now.x - then.x) * k / (parentXf.sx != 0.f ? parentXf.sx : 1.f);
                r->anchoredPosition.y += (now.y - then.y) * k / (parentXf.sy != 0.f ? parentXf.sy : 1.f);
            }
        }
        Vec2 pivot;
        box = r->Place(parentBox, &pivot);
        const Vec3 ls = obj->transform().localScale();
        xf = {parentXf.ox + parentXf.sx * (pivot.x - ls.x * pivot.x), parentXf.oy + parentXf.sy * (pivot.y - ls.y * pivot.y),
              parentXf.sx * ls.x, parentXf.sy * ls.y};
        if (g_cam) {
            const Vec2 p = parentXf.Apply(pivot);
            const float px = p.x * cs, pyDown = h_ - p.y * cs;
            const Vec3 now = obj->transform().position();
            const Vec3 world{g_view.center.x + (px - w_ * 0.5f) / g_view.pixelsPerUnit,
                             g_view.center.y + (h_ * 0.5f - pyDown) / g_view.pixelsPerUnit, now.z};
            obj->transform().SetPosition(world);
            r->localWritten_ = obj->transform().localPosition();
            r->placed_ = true;
        }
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
