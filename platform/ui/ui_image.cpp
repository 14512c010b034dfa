/*
 * Draws a UI picture as textured or plain quads into the rect UiLayout worked out for its node.
 * Draw multiplies the colours, looks up the frame and its texture, fits the rect to the frame's
 * aspect if asked, then adds one quad or up to nine. Sprite and colour are read at each draw, so
 * changing them needs no new layout; enabling, disabling and freeing do note a change, because
 * layout nodes point at the image.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>

#include "platform/render/sdl_draw.h"
#include "platform/core/object.h"
#include "platform/render/assets.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_quad.h"
#include "platform/ui/ui_layout.h"

namespace fh {

void UiImage::OnEnable() { detail::NoteUiChange(); }
void UiImage::OnDisable() { detail::NoteUiChange(); }
UiImage::~UiImage() { detail::NoteUiChange(); }

const SpriteFrame* UiImage::frame() {
    // Looked up again when the name or the library's generation changes; a failed lookup is kept
    // the same way. An empty library is not reported, as no name could be found in it yet.
    if (generation_ != SpriteLibrary::Generation() || resolved_ != sprite) {
        resolved_ = sprite;
        generation_ = SpriteLibrary::Generation();
        frame_ = sprite.empty() ? nullptr : SpriteLibrary::FindFrame(sprite);
        if (!frame_ && !sprite.empty() && !SpriteLibrary::Empty())
            ReportOnce("UiImage on '" + ObjectNameOf(this) + "': field sprite names unknown frame '" + sprite + "'");
    }
    return frame_;
}

void UiImage::Draw(DrawContext& ctx, const UiNode& node, const DrawKey& key, Color tint) {
    const Color c = MultiplyColor(color, tint);
    if (c.a <= 0.f) return;
    float x0 = node.screen.x, y0 = node.screen.y, x1 = x0 + node.screen.w, y1 = y0 + node.screen.h;
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Color sc = ToSdlColor(c);
    SDL_Vertex q[4];
    if (sprite.empty()) {
        MakeRectQuad(q, x0, y0, x1, y1, sc, {});
        ctx.list->AddQuad(key, nullptr, q);
        return;
    }
    const SpriteFrame* f = frame();
    const TextureInfo* tex = f && ctx.textures ? ctx.textures->ForAtlas(f->atlas) : nullptr;
    if (!tex) return;
    const UvRect uv = FrameUv(*f, *tex);
    if (preserveAspect) {
        const float w = x1 - x0, h = y1 - y0, fa = static_cast<float>(f->w) / static_cast<float>(f->h);
        // A square frame in a 200 x 100 rect: 2 > 1, so nw is 100 and x0 moves in by 50, centring
        // the picture. A rect narrower than the frame is trimmed in height instead.
        if (w / h > fa) {
            const float nw = h * fa;
            x0 += (w - nw) * 0.5f, x1 = x0 + nw;
        } else {
            const float nh = w / fa;
            y0 += (h - nh) * 0.5f, y1 = y0 + nh;
        }
    }
    if (!sliced || !f->sliced) {
        MakeRectQuad(q, x0, y0, x1, y1, sc, uv);
        ctx.list->AddQuad(key, tex->texture, q);
        return;
    }
    // Nine pieces: the borders keep their size (shrunk together if the rect is smaller than both).
    const float px = borderScale * node.canvasScale;
    // slice holds left, top, right, bottom in image pixels.
    float l = f->slice[0] * px * node.localScale.x, r = f->slice[2] * px * node.localScale.x;
    float t = f->slice[1] * px * node.localScale.y, b = f->slice[3] * px * node.localScale.y;
    // Borders of 30 + 30 in a rect 40 wide give 2/3, so each becomes 20 and the middle vanishes.
    // The 1e-3 floor avoids dividing by zero when a frame has no borders on this axis.
    const float fitX = std::min(1.f, (x1 - x0) / std::max(l + r, 1e-3f));
    const float fitY = std::min(1.f, (y1 - y0) / std::max(t + b, 1e-3f));
    l *= fitX, r *= fitX, t *= fitY, b *= fitY;
    const float iw = 1.f / static_cast<float>(tex->w), ih = 1.f / static_cast<float>(tex->h);
    const float xs[4] = {x0, x0 + l, x1 - r, x1}, ys[4] = {y0, y0 + t, y1 - b, y1};
    // Texture cuts use the full slice sizes, not the shrunk ones, so a squeezed corner still shows
    // its whole image.
    const float us[4] = {uv.u0, uv.u0 + f->slice[0] * iw, uv.u1 - f->slice[2] * iw, uv.u1};
    const float vs[4] = {uv.v0, uv.v0 + f->slice[1] * ih, uv.v1 - f->slice[3] * ih, uv.v1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips pieces without area, such as the middle when the borders fill the rect or the
            // strip of a zero border.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            MakeRectQuad(q, xs[i], ys[j], xs[i + 1], ys[j + 1], sc, {us[i], vs[j], us[i + 1], vs[j + 1]});
            ctx.list->AddQuad(key, tex->texture, q);
        }
}

}  // namespace fh
