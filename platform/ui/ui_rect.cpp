/*
 * Works out a rect's box from its parent's box, anchors, pivot and size, and has the layouts walk
 * the UI tree again when a rect comes or goes.
 */
#include "platform/ui/ui_rect.h"

#include "platform/ui/ui_layout.h"

namespace fh {

void UiRect::OnEnable() { detail::NoteUiChange(); }
void UiRect::OnDisable() { detail::NoteUiChange(); }
UiRect::~UiRect() { detail::NoteUiChange(); }

UiRect::Box UiRect::Place(const Box& p, Vec2* pivotPoint) const {
    const float ax0 = p.x0 + p.width() * anchorMin.x, ay0 = p.y0 + p.height() * anchorMin.y;
    const float ax1 = p.x0 + p.width() * anchorMax.x, ay1 = p.y0 + p.height() * anchorMax.y;
    const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    // Across a parent 0..200 with default anchors, pivot and size, anchoredPosition.x 10 puts the
    // pivot at 110 and the box at 60..160.
    const Vec2 pv{ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x, ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y};
    if (pivotPoint) *pivotPoint = pv;
    return {pv.x - w * pivot.x, pv.y - h * pivot.y, pv.x - w * pivot.x + w, pv.y - h * pivot.y + h};
}

}  // namespace fh
