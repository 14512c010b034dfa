/*
 * Draws a warning strip across the top of the view while the store reports unsaved writes; with no
 * store, no renderer or nothing unsaved it draws nothing. The rendered words are kept as a texture
 * from frame to frame, and are made again only when the renderer or the text height changes.
 */
#include "platform/app/store_notice.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/ui/font_cache.h"

namespace fh {

std::string StoreNotice::Text() const { return store_ && store_->HasUnsavedWrites() ? kText : ""; }

void StoreNotice::DrawOverlay(DrawContext& ctx) {
    SDL_Renderer* r = ctx.renderer;
    if (!r || Text().empty()) return;
    // A view 720 high gives 24 pixel text; below 390 the floor of 12 applies.
    const int px = std::max(12, ctx.view.height / 30);
    if (texture_ && (textureOwner_ != r || textureHeight_ != px)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!texture_) {
        if (TTF_Font* font = FontCache::Get(FontCache::DefaultFont(true), px)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, kText, SDL_Color{255, 255, 255, 255})) {
                texture_ = SDL_CreateTextureFromSurface(r, s);
                SDL_FreeSurface(s);
                textureOwner_ = r;
                textureHeight_ = px;
            }
        }
    }
    // Without a texture the height stays px, so the strip is still px + 8 high.
    int tw = 0, th = px;
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
    // The strip shows even when no font could be had: the colour alone says something is wrong.
    SDL_SetRenderDrawColor(r, kStripColor.r, kStripColor.g, kStripColor.b, kStripColor.a);
    const SDL_Rect strip{0, 0, ctx.view.width, th + 8};
    SDL_RenderFillRect(r, &strip);
    if (!texture_) return;
    const SDL_Rect at{std::max(4, (ctx.view.width - tw) / 2), 4, tw, th};
    SDL_RenderCopy(r, texture_, nullptr, &at);
}

}  // namespace fh
