#include "platform/app/store_notice.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/ui/font_cache.h"

namespace fh {

std::string StoreNotice::Text() const { return store_ && store_->HasUnsavedWrites() ? kText : ""; }

void StoreNotice::DrawOverlay(DrawContext& ctx) {
    SDL_Renderer* r = ctx.renderer;
    if (!r || Text().empty()) return;
    const int h = std::max(14, ctx.view.height / 28);
    SDL_SetRenderDrawColor(r, kStripColor.r, kStripColor.g, kStripColor.b, kStripColor.a);
    const SDL_Rect strip{0, 0, ctx.view.width, h + 8};
    SDL_RenderFillRect(r, &strip);
    if (texture_ && (textureOwner_ != r || textureHeight_ != h)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!texture_) {
        TTF_Font* font = FontCache::Get(FontCache::DefaultFont(true), h);
        if (!font) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, kText, SDL_Color{255, 255, 255, 255});
        if (!s) return;
        texture_ = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        textureOwner_ = r;
        textureHeight_ = h;
        if (!texture_) return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
    const SDL_Rect at{std::max(4, (ctx.view.width - tw) / 2), 4, tw, th};
    SDL_RenderCopy(r, texture_, nullptr, &at);
}

}  // namespace fh
