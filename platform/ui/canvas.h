#pragma once
#include <vector>

#include "platform/core/component.h"

namespace fh {

/// The root of a UI tree, laid out in reference pixels (1280 x 720) and scaled to the screen. The scale blends
/// between matching the width (0) and matching the height (1), so one layout fits 16:9 phones and 4:3 tablets.
class Canvas : public Component {
public:
    float referenceWidth = 1280.f;
    float referenceHeight = 720.f;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // canvases with a higher order are drawn over the others and take pointers first
    // Reference pixels that must fit across and down any screen (0: no such need): on a portrait phone the blend
    // alone would cut a landscape layout off at the sides, so the scale goes down until this much fits.
    float minVisibleWidth = 0.f;
    float minVisibleHeight = 0.f;
    AUTHORED(Canvas, referenceWidth, referenceHeight, matchWidthOrHeight, sortingOrder, minVisibleWidth,
             minVisibleHeight)

    /// Screen pixels per reference pixel on a screen of w x h pixels.
    float ScaleFor(int w, int h) const;
    /// The same for the current screen.
    float scaleFactor() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Canvas() override;
    /// Canvases on active objects, in the order they became active.
    static const std::vector<Canvas*>& Active();
};

}  // namespace fh
