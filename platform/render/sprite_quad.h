#pragma once
// Small helpers shared by everything that puts a sprite frame on a quad.
#include <SDL.h>

#include "platform/render/atlas.h"
#include "platform/render/texture_cache.h"

namespace fh {

/// A frame's place on its texture, in 0..1 (v down, as images are stored).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

inline UvRect FrameUv(const SpriteFrame& f, const TextureInfo& t) {
    const float iw = 1.f / static_cast<float>(t.w), ih = 1.f / static_cast<float>(t.h);
    return {f.x * iw, f.y * ih, (f.x + f.w) * iw, (f.y + f.h) * ih};
}

/// Four corners in loop order: top-left, top-right, bottom-right, bottom-left of the picture.
inline void MakeQuad(SDL_Vertex (&q)[4], SDL_FPoint tl, SDL_FPoint tr, SDL_FPoint br, SDL_FPoint bl, SDL_Color c,
                     const UvRect& uv) {
    q[0] = {tl, c, {uv.u0, uv.v0}};
    q[1] = {tr, c, {uv.u1, uv.v0}};
    q[2] = {br, c, {uv.u1, uv.v1}};
    q[3] = {bl, c, {uv.u0, uv.v1}};
}

/// An axis-aligned quad in pixels.
inline void MakeRectQuad(SDL_Vertex (&q)[4], float x0, float y0, float x1, float y1, SDL_Color c, const UvRect& uv) {
    MakeQuad(q, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, c, uv);
}

}  // namespace fh
