#pragma once
// What a drawing sees of the frame, without SDL: the drawing sources include platform/render/sdl_draw.h.
#include <cstdint>

#include "platform/core/math.h"

struct SDL_Renderer;

namespace fh {

class DrawList;
class TextureCache;

/// Back-to-front position of a drawing: sorting layer, then order in layer, then creation order.
struct DrawKey {
    int layer = 0;
    int order = 0;
    std::uint64_t seq = 0;
    bool operator<(const DrawKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return seq < o.seq;
    }
};

/// What the camera sees this frame: world rectangle and the world-to-pixel mapping (pixels y down).
struct View {
    Vec2 center;
    float halfWidth = 5.f * 16.f / 9.f;
    float halfHeight = 5.f;
    float pixelsPerUnit = 72.f;
    int width = 1280, height = 720;

    float left() const { return center.x - halfWidth; }
    float right() const { return center.x + halfWidth; }
    float bottom() const { return center.y - halfHeight; }
    float top() const { return center.y + halfHeight; }
    /// The pixel (y down) where the world point (x, y) lands.
    Vec2 ToPixels(float x, float y) const {
        return {(x - center.x) * pixelsPerUnit + width * 0.5f, height * 0.5f - (y - center.y) * pixelsPerUnit};
    }
    /// True when the world box [minX, maxX] x [minY, maxY] overlaps the view.
    bool Sees(float minX, float minY, float maxX, float maxY) const {
        return maxX >= left() && minX <= right() && maxY >= bottom() && minY <= top();
    }
    /// A view of the given half height centred on c, for a frame of w x h pixels.
    static View Make(Vec2 c, float halfHeight, int w, int h) {
        View v;
        v.center = c;
        v.width = w > 0 ? w : 1;
        v.height = h > 0 ? h : 1;
        v.halfHeight = halfHeight > 1e-4f ? halfHeight : 1e-4f;
        v.pixelsPerUnit = v.height / (2.f * v.halfHeight);
        v.halfWidth = v.width / (2.f * v.pixelsPerUnit);
        return v;
    }
};

/// Everything a drawing needs: where to put geometry, which textures to use and what the camera sees.
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    TextureCache* textures = nullptr;
    DrawList* list = nullptr;
    View view;
};

inline Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Color MultiplyColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace fh
