/*
 * Turns a string into a white texture and draws it as a tinted quad aligned in the node's rect.
 * Draw compares the current fields and pixel size with the key values of the last attempt, and
 * calls Rasterise only when one differs or the texture's cache no longer holds it. The texture
 * belongs to that cache, so a weak pointer and an epoch number tell whether texture_ may still be
 * used.
 */
#include "platform/ui/ui_text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/render/sdl_draw.h"
#include "platform/core/object.h"
#include "platform/render/assets.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/ui_layout.h"

namespace fh {

namespace {
/// Horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 middle, 2 bottom. False for an unknown name.
bool ParseAlignment(const std::string& a, int& h, int& v) {
    static const char* rows[] = {"Upper", "Middle", "Lower"};
    static const char* cols[] = {"Left", "Center", "Right"};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (a == std::string(rows[j]) + cols[i]) return h = i, v = j, true;
    for (int i = 0; i < 3; ++i)
        if (a == cols[i]) return h = i, v = 1, true;
    // h and v are left untouched, so Draw keeps its centred defaults of 1 and 1.
    return false;
}
}  // namespace

UiText::~UiText() {
    Release();
    detail::NoteUiChange();
}
void UiText::OnEnable() { detail::NoteUiChange(); }
void UiText::OnDisable() { detail::NoteUiChange(); }
void UiText::OnDestroy() { Release(); }

void UiText::Release() {
    if (!texture_) return;
    // The cache may be gone (or cleared) already; then so is the texture.
    if (auto cache = owner_.lock(); cache && cache->epoch() == epoch_) cache->ReleaseDynamic(texture_);
    texture_ = nullptr;
}

bool UiText::Rasterise(TextureCache& cache, int pixelSize, int wrapWidth, int horizontal) {
    Release();
    texW_ = texH_ = 0;
    // The keys are stored before anything can fail, so a text that cannot be rendered is not tried
    // again on every draw, only after one of these values changes.
    keyText_ = text;
    keyFont_ = font;
    keySize_ = pixelSize;
    keyWrap_ = wrapWidth;
    keyAlign_ = horizontal;
    keyBold_ = bold;
    if (text.empty()) return true;
    TTF_Font* f = FontCache::Get(font.empty() ? FontCache::DefaultFont(bold) : font, pixelSize);
    if (!f) return false;
    // The style stays on the font between calls, so it is set both ways. The default font gets no
    // added bold, since DefaultFont was already asked for the weight.
    TTF_SetFontStyle(f, !font.empty() && bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (wrapWidth > 0) {
        TTF_SetFontWrappedAlign(f, horizontal == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                   : horizontal == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!s) {
        ReportOnce("UiText on '" + ObjectNameOf(this) + "': cannot render field text (" + TTF_GetError() + ")");
        return false;
    }
    texture_ = cache.CreateDynamic(s);
    texW_ = s->w;
    texH_ = s->h;
    SDL_FreeSurface(s);
    owner_ = cache.weak_from_this();
    epoch_ = cache.epoch();
    ++renders_;
    return texture_ != nullptr;
}

void UiText::Draw(DrawContext& ctx, const UiNode& node, const DrawKey& key) {
    if (!ctx.textures || color.a <= 0.f) return;
    int h = 1, v = 1;
    if (!ParseAlignment(alignment, h, v))
        ReportOnce("UiText on '" + ObjectNameOf(this) + "': field alignment '" + alignment + "' is not UpperLeft ... LowerRight");
    // Rendered at the canvas scale; an object's own scale (a pop) only stretches the picture.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * node.canvasScale)));
    // A zero or negative scale counts as 1, which also keeps the division below valid.
    const float sx = node.localScale.x > 0.f ? node.localScale.x : 1.f, sy = node.localScale.y > 0.f ? node.localScale.y : 1.f;
    // Dividing by the object's scale keeps the wrap width steady during a pop: 300 pixels at scale
    // 1.5 wrap at 200, the same as 200 pixels at scale 1.
    const int wrapW = wrap ? std::max(1, static_cast<int>(std::lround(node.screen.w / sx))) : 0;
    const bool stale = texture_ && (owner_.expired() || owner_.lock().get() != ctx.textures || epoch_ != ctx.textures->epoch());
    if (stale) texture_ = nullptr;  // its cache dropped it
    if (stale || keyText_ != text || keySize_ != px || keyWrap_ != wrapW || keyFont_ != font || keyAlign_ != h ||
        keyBold_ != bold)
        Rasterise(*ctx.textures, px, wrapW, h);
    if (!texture_) return;
    const float w = texW_ * sx, hh = texH_ * sy;
    // h of 0, 1 or 2 puts none, half or all of the spare width on the left: in a 200-pixel rect,
    // 80-pixel text with h 2 starts 120 pixels in.
    const float x = node.screen.x + (node.screen.w - w) * (h * 0.5f);
    const float y = node.screen.y + (node.screen.h - hh) * (v * 0.5f);
    SDL_Vertex q[4];
    MakeRectQuad(q, x, y, x + w, y + hh, ToSdlColor(color), {});
    ctx.list->AddQuad(key, texture_, q);
}

}  // namespace fh
