#pragma once
#include <string>
#include <vector>

#include "platform/render/renderer_component.h"

struct SDL_Texture;

namespace fh {

struct SpriteFrame;

/// A strip through two or more points, its width and colour blended from start to end (ropes, threads).
/// material names a sprite frame or an image file to lay along the strip; empty or "Default" draws plain colour.
class LineRenderer : public RendererComponent {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // false: points are in the object's own space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::string material;
    std::string textureMode = "stretch";  // "stretch" over the whole length, or "tile" every width-proportional step
    AUTHORED(LineRenderer, positions, useWorldSpace, startWidth, endWidth, startColor, endColor, material, textureMode,
             sortingLayerName, sortingOrder)

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<std::size_t>(n) : 0u); }
    void SetPosition(int i, Vec3 p);
    Vec3 GetPosition(int i) const;
    void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
    /// Both ends one colour.
    void SetColor(Color c) { startColor = endColor = c; }
    Color color() const { return startColor; }

    void Draw(DrawContext& ctx) override;

private:
    struct Texturing {
        SDL_Texture* texture = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float aspect = 1;  // frame width / height, the tile length in widths
    };
    bool ResolveMaterial(DrawContext& ctx, Texturing& out);

    std::vector<Vec2> points_;     // world points of this frame
    std::vector<float> along_;     // distance from the start to each point
};

}  // namespace fh
