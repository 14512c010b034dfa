#pragma once
#include <string>

#include "platform/render/renderer_component.h"

namespace fh {

/// A background picture repeated sideways across the whole view, scrolling slower than the world.
/// scrollFactor 1 moves with the world, 0 stays fixed on screen. Vertically it stays with the camera, whatever
/// the height of its point, unless scrollFactorY says otherwise (1: its middle is fixed at the point, between:
/// it drifts from the point as the camera moves); yOffset shifts it in world units.
class ParallaxLayer : public RendererComponent {
public:
    std::string image;          // an image file (relative to the asset root) or an atlas frame name
    float scrollFactor = 0.5f;
    float scrollFactorY = 0.f;
    float yOffset = 0.f;
    float pixelsPerUnit = 0.f;  // 0: scaled so the picture is as tall as the view
    Color color = Color::White();
    AUTHORED(ParallaxLayer, image, scrollFactor, scrollFactorY, yOffset, pixelsPerUnit, color, sortingLayerName,
             sortingOrder)

    /// Copies drawn by the last Draw.
    int drawnTiles() const { return drawn_; }
    void Draw(DrawContext& ctx) override;

private:
    int drawn_ = 0;
};

}  // namespace fh
