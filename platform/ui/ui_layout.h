#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/draw_context.h"
#include "platform/ui/ui_rect.h"

namespace fh {

class GameObject;
class Canvas;
class UiImage;
class UiText;
class UiButton;
class OnScreenButton;
class Transform;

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
    /// The same result as Build, walking the UI tree again only when something it reads may have changed since
    /// the last layout: a UI part enabled, disabled or removed, an object re-parented, a rect's fields, a canvas's
    /// settings, the screen size, or an object's scale (writeWorld: its transform, moved by code or with a parent).
    /// When only the camera moved, the rects' objects are put at their new world points and nothing else is redone.
    void Update(int screenW, int screenH, bool writeWorld);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    /// How many times the UI tree was walked (Build, or an Update that found a change).
    int walks() const { return walks_; }

private:
    struct Xf {
        float ox = 0, oy = 0, sx = 1, sy = 1;
        Vec2 Apply(Vec2 p) const { return {ox + sx * p.x, oy + sy * p.y}; }
    };
    /// What a laid-out rect was placed from, to tell whether it would be placed the same way again.
    struct Watched {
        UiRect* rect = nullptr;
        Transform* transform = nullptr;
        std::uint64_t moves = 0;  // writeWorld: counted after the layout put the object in the world
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 localScale;
        Vec2 pivotAt;  // where its pivot landed, in its canvas's reference pixels
        float cs = 1.f;
    };
    struct WatchedCanvas {
        Canvas* canvas = nullptr;
        int sortingOrder = 0;
        float referenceWidth = 0, referenceHeight = 0, match = 0, minVisibleWidth = 0, minVisibleHeight = 0;
    };
    void Visit(GameObject* obj, const UiRect::Box& box, const Xf& xf, Canvas* canvas, float cs);
    void Add(GameObject* obj, const UiRect::Box& parentBox, const Xf& parentXf, Canvas* canvas, float cs,
             UiRect::Box& box, Xf& xf);
    /// Puts a rect's object at the world point under its pivot, as the camera's view sees it.
    void PlaceInWorld(Transform& t, UiRect& r, Vec2 pivotAt, float cs) const;
    /// False when the UI tree must be walked again; true when the last layout stands (moved: the camera moved).
    bool Stands(int screenW, int screenH, bool writeWorld, bool& cameraMoved) const;
    /// Counts each watched object's moves after this layout's writes.
    void NoteMoves();

    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
    std::vector<Watched> watched_;
    std::vector<WatchedCanvas> watchedCanvases_;
    int w_ = 0, h_ = 0;
    bool writeWorld_ = false;
    bool built_ = false;
    int walks_ = 0;
    // What the last layout read besides the UI tree.
    std::uint64_t uiChanges_ = 0, reparents_ = 0, screenStamp_ = 0;
    const void* canvasList_ = nullptr;
    int screenW_ = 0, screenH_ = 0;  // the screen the canvases scaled to
    bool camera_ = false;            // writeWorld: whether there was a main camera, and its view
    View view_;
};

namespace detail {
/// Counts changes that add or remove laid-out UI parts: a canvas, rect, image, text, button or on-screen control
/// enabled, disabled or freed. Layouts compare it to know when to walk the UI tree again.
void NoteUiChange();
std::uint64_t UiChanges();
}  // namespace detail

}  // namespace fh
