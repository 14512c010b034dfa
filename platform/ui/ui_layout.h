#pragma once
#include <vector>

#include "platform/ui/ui_rect.h"

namespace fh {

class GameObject;
class Canvas;
class UiImage;
class UiText;
class UiButton;
class OnScreenButton;

/// One laid-out UI object: its rectangle on screen and the UI parts it carries.
struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    UiRect* rect = nullptr;
    UiImage* image = nullptr;
    UiText* text = nullptr;
    UiButton* button = nullptr;
    OnScreenButton* control = nullptr;
    UiRect::Pixels screen;       // pixels, y down
    float canvasScale = 1.f;     // screen pixels per reference pixel
    Vec2 localScale{1.f, 1.f};   // product of object scales below the canvas (the pop of a star)
};

/// Lays out every active canvas, back to front: canvases by sorting order, objects in hierarchy order
/// (a later sibling is drawn over an earlier one and takes pointers first).
class UiLayout {
public:
    /// writeWorld: also put each rect's object at the world point under its pivot (as the main camera sees it),
    /// so game code can aim at a UI icon; a position moved by game code since is taken into anchoredPosition.
    void Build(int screenW, int screenH, bool writeWorld);
    const std::vector<UiNode>& nodes() const { return nodes_; }

private:
    struct Xf {
        float ox = 0, oy = 0, sx = 1, sy = 1;
        Vec2 Apply(Vec2 p) const { return {ox + sx * p.x, oy + sy * p.y}; }
    };
    void Visit(GameObject* obj, const UiRect::Box& box, const Xf& xf, Canvas* canvas, float cs);
    void Add(GameObject* obj, const UiRect::Box& parentBox, const Xf& parentXf, Canvas* canvas, float cs,
             UiRect::Box& box, Xf& xf);

    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
    int w_ = 0, h_ = 0;
    bool writeWorld_ = false;
};

}  // namespace fh
