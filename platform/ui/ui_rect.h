#pragma once
#include "platform/core/component.h"

namespace fh {

/// A rectangle laid out inside its parent's, in reference pixels with y up, like a rect transform:
/// the anchors pick a box in the parent (0..1 of its size), sizeDelta adds to that box's size, and
/// anchoredPosition moves the pivot from its place in the box. The object's scale scales it about its pivot.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.f, 100.f};
    AUTHORED(UiRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float width() const { return x1 - x0; }
        float height() const { return y1 - y0; }
    };
    /// This rectangle inside a parent box (both in the parent's units), and where its pivot lands.
    Box Place(const Box& parent, Vec2* pivotPoint = nullptr) const;

    /// Result of the last layout, in screen pixels with y down.
    struct Pixels {
        float x = 0, y = 0, w = 0, h = 0;
        bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
        Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    };
    const Pixels& screenRect() const { return screen_; }

    void OnEnable() override;
    void OnDisable() override;
    ~UiRect() override;

private:
    friend class UiLayout;
    Pixels screen_;
    bool placed_ = false;
    Vec3 localWritten_;  // the local position layout last gave the object, to notice code moving it
};

}  // namespace fh
