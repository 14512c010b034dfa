#include "platform/online/ad_overlay.h"

#include <algorithm>

namespace fh {
namespace {

void Fill(SDL_Renderer* r, SDL_Color c, float x, float y, float w, float h) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(r, &rect);
}

void Fill(SDL_Renderer* r, SDL_Color c, const ScreenRect& s) { Fill(r, c, s.x, s.y, s.w, s.h); }

SDL_Color Darker(SDL_Color c) {
    return {static_cast<Uint8>(c.r * 3 / 5), static_cast<Uint8>(c.g * 3 / 5), static_cast<Uint8>(c.b * 3 / 5), c.a};
}

/// A cross of thick strokes inside box: the close button.
void Cross(SDL_Renderer* r, SDL_Color c, const ScreenRect& box) {
    Fill(r, Darker(c), box);
    const float inset = box.w * 0.25f;
    const float thick = std::max(2.f, box.w * 0.08f);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (float o = -thick / 2; o <= thick / 2; o += 0.5f) {
        SDL_RenderDrawLineF(r, box.x + inset + o, box.y + inset, box.x + box.w - inset + o, box.y + box.h - inset);
        SDL_RenderDrawLineF(r, box.x + box.w - inset + o, box.y + inset, box.x + inset + o, box.y + box.h - inset);
    }
}

}  // namespace

void AdOverlay::DrawOverlay(DrawContext& ctx) {
    SDL_Renderer* r = ctx.renderer;
    if (!r || !ads_) return;
    const int w = ctx.view.width, h = ctx.view.height;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);

    if (auto ad = ads_->FullScreen()) {
        Fill(r, kPanelColor, 0, 0, fw, fh);
        // The advert itself: a card in the middle of the screen.
        const float cw = fw * 0.7f, ch = fh * 0.5f;
        Fill(r, kCardColor, (fw - cw) / 2, (fh - ch) / 2, cw, ch);
        const float barH = std::max(6.f, fh * 0.015f), barY = fh - barH * 3;
        if (ad->kind == AdKind::Rewarded) {
            const double length = std::max(1e-6, ads_->Timings().rewardedLength);
            const float left = static_cast<float>(std::clamp(ad->secondsLeft / length, 0.0, 1.0));
            Fill(r, Darker(kBarColor), 0, barY, fw, barH);
            Fill(r, kBarColor, 0, barY, fw * left, barH);
        }
        const ScreenRect close = AdService::CloseButtonRect(w, h);
        if (ad->closeButton) {
            Cross(r, kCloseColor, close);
        } else {
            const double wait = std::max(1e-6, ads_->Timings().interstitialCloseAfter);
            const float done = static_cast<float>(std::clamp(1.0 - ad->secondsLeft / wait, 0.0, 1.0));
            Fill(r, Darker(kCloseColor), close.x, close.y + close.h - barH, close.w, barH);
            Fill(r, kCloseColor, close.x, close.y + close.h - barH, close.w * done, barH);
        }
        return;
    }
    const BannerView banner = ads_->Banner();
    if (banner.visible) {
        const ScreenRect strip = AdService::BannerRect(banner.position, w, h);
        Fill(r, Darker(kBannerColor), strip);
        const float edge = std::max(1.f, strip.h * 0.06f);
        Fill(r, kBannerColor, strip.x + edge, strip.y + edge, strip.w - 2 * edge, strip.h - 2 * edge);
    }
}

}  // namespace fh
