#include "platform/render/parallax_layer.h"

#include <cmath>

#include "platform/render/sdl_draw.h"
#include "platform/core/object.h"
#include "platform/render/assets.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_quad.h"

namespace fh {

namespace {
constexpr int kMaxCopies = 64;  // a tiny picture on a huge view is not worth thousands of quads
}

void ParallaxLayer::Draw(DrawContext& ctx) {
    drawn_ = 0;
    if (image.empty() || !ctx.textures) return;
    const TextureInfo* tex = nullptr;
    UvRect uv;
    float pw = 0, ph = 0;  // picture size in pixels
    if (const SpriteFrame* f = SpriteLibrary::FindFrame(image)) {
        tex = ctx.textures->ForAtlas(f->atlas);
        if (!tex) return;
        uv = FrameUv(*f, *tex);
        pw = static_cast<float>(f->w);
        ph = static_cast<float>(f->h);
    } else {
        tex = ctx.textures->Get(image);
        if (!tex) return;
        pw = static_cast<float>(tex->w);
        ph = static_cast<float>(tex->h);
    }
    const View& v = ctx.view;
    const float worldH = pixelsPerUnit > 0.f ? ph / pixelsPerUnit : 2.f * v.halfHeight;
    const float worldW = worldH * pw / ph;
    const Vec3 pos = transform().position();
    // Where the picture's centre line sits: a far layer (small factor) follows the camera most of the way.
    const float originX = pos.x + v.center.x * (1.f - scrollFactor);
    // Vertically the layer is anchored at its point and scrolls relative to it: at factor 0 (the default) it
    // stays on the camera, so it fills the view wherever a designer put the point.
    const float centerY = pos.y + yOffset + (v.center.y - pos.y) * (1.f - scrollFactorY);
    const float y0 = centerY - worldH * 0.5f, y1 = centerY + worldH * 0.5f;
    if (y1 < v.bottom() || y0 > v.top()) return;
    const int first = static_cast<int>(std::floor((v.left() - originX) / worldW));
    const int last = static_cast<int>(std::floor((v.right() - originX) / worldW));
    const SDL_Color c = ToSdlColor(color);
    const DrawKey key = Key();
    for (int i = first; i <= last && drawn_ < kMaxCopies; ++i) {
        const float x0 = originX + i * worldW;
        SDL_FPoint a = PixelPoint(v, x0, y1), b = PixelPoint(v, x0 + worldW, y0);
        SDL_Vertex q[4];
        MakeRectQuad(q, a.x, a.y, b.x, b.y, c, uv);
        ctx.list->AddQuad(key, tex->texture, q);
        ++drawn_;
    }
}

}  // namespace fh
