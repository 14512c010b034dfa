#pragma once
// The SDL side of drawing, for the engine's drawing sources only: pixel points and colours as SDL takes them.
#include <SDL.h>

#include <algorithm>

#include "platform/render/draw_context.h"
#include "platform/render/draw_list.h"

namespace fh {

/// The pixel where the world point (x, y) lands, as SDL takes it.
inline SDL_FPoint PixelPoint(const View& view, float x, float y) {
    const Vec2 p = view.ToPixels(x, y);
    return {p.x, p.y};
}

inline SDL_Color ToSdlColor(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace fh
