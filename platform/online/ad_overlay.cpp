/*
 * Paints whatever the ad service reports at the moment of the call, in window pixels, out of
 * filled rectangles and lines. DrawOverlay asks for a full-screen advert first and stops after
 * drawing it, so a banner is painted only when none is up. Both paths share the house advert
 * helpers, which scale the leaf and the pixel lettering to the box they are given. Nothing is
 * remembered between calls: bars and seconds are worked out afresh from the service's view.
 */
#include "platform/online/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fh {
namespace {

// The renderer keeps c as its draw colour afterwards, so code that draws lines must set its own
// colour after calling this, as Cross does.
void Fill(SDL_Renderer* r, SDL_Color c, float x, float y, float w, float h) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(r, &rect);
}

void Fill(SDL_Renderer* r, SDL_Color c, const ScreenRect& s) { Fill(r, c, s.x, s.y, s.w, s.h); }

// Takes three fifths of each channel and keeps the alpha. The product is computed as an int, so it
// cannot wrap before the division: 235 gives 705 / 5 = 141.
SDL_Color Darker(SDL_Color c) {
    return {static_cast<Uint8>(c.r * 3 / 5), static_cast<Uint8>(c.g * 3 / 5), static_cast<Uint8>(c.b * 3 / 5), c.a};
}

/// A cross of thick strokes inside box: the close button.
void Cross(SDL_Renderer* r, SDL_Color c, const ScreenRect& box) {
    // The backdrop has to come first: it would cover the strokes, and it changes the draw colour
    // that is set again below.
    Fill(r, Darker(c), box);
    const float inset = box.w * 0.25f;
    const float thick = std::max(2.f, box.w * 0.08f);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // Each diagonal is thickened by repeating it at sideways offsets half a pixel apart. A box 24
    // wide gives a thickness of 2, so the offsets run from -1 to 1 in five passes.
    for (float o = -thick / 2; o <= thick / 2; o += 0.5f) {
        SDL_RenderDrawLineF(r, box.x + inset + o, box.y + inset, box.x + box.w - inset + o, box.y + box.h - inset);
        SDL_RenderDrawLineF(r, box.x + box.w - inset + o, box.y + inset, box.x + inset + o, box.y + box.h - inset);
    }
}

// A 5 x 7 pixel font for the few letters and the digits the house adverts and countdowns need.
struct Glyph {
    char c;
    // Top row first, '1' for a filled cell. Each string needs five characters, because Write reads
    // columns 0 to 4 without checking the length.
    const char* rows[7];
};
// Any new advert wording needs its letters added here; a character without an entry shows as a
// gap.
constexpr Glyph kGlyphs[] = {
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11110", "00001", "00001", "01110", "00001", "00001", "11110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'N', {"10001", "11001", "10101", "10011", "10001", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'Y', {"10001", "10001", "01010", "00100", "00100", "00100", "00100"}},
};

// The match is exact, so lower-case letters are not found. Write copes with the null result.
const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

/// Writes text in the pixel font, centred in box, as large as fits.
void Write(SDL_Renderer* r, SDL_Color c, const std::string& text, const ScreenRect& box) {
    // A character takes five columns plus a blank one, with no blank after the last: "PLAY" needs
    // 4 * 6 - 1 = 23.
    const float cols = static_cast<float>(text.size()) * 6.f - 1.f;
    // Whole-pixel cells keep the glyphs even. "PLAY" in a box of 230 x 50 gets min(10, 7.14),
    // rounded down to 7. The minimum of 1 means text can spill out of a very small box.
    const float cell = std::max(1.f, std::floor(std::min(box.w / cols, box.h / 7.f)));
    float x = box.x + (box.w - cols * cell) / 2.f;
    const float y = box.y + (box.h - 7.f * cell) / 2.f;
    for (char ch : text) {
        if (const Glyph* g = FindGlyph(ch))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row][col] == '1') Fill(r, c, x + col * cell, y + row * cell, cell, cell);
        // The advance also happens for a character without a glyph, so the centring worked out
        // from the text's length still holds.
        x += 6.f * cell;
    }
}

/// A fern leaf of stacked strokes, the game's mark, inside box.
void Leaf(SDL_Renderer* r, const ScreenRect& box) {
    const SDL_Color stem{34, 96, 44, 255}, leaf{120, 200, 90, 255};
    Fill(r, stem, box.x + box.w * 0.47f, box.y + box.h * 0.1f, box.w * 0.06f, box.h * 0.8f);
    // Pairs of strokes climb the stem and get shorter: the half width falls from 0.45 to 0.21 of
    // the box while the height position goes from 0.7 up to 0.16.
    for (int i = 0; i < 4; ++i) {
        const float w = box.w * (0.45f - 0.08f * static_cast<float>(i));
        const float y = box.y + box.h * (0.7f - 0.18f * static_cast<float>(i));
        Fill(r, leaf, box.x + box.w * 0.5f - w, y, w, box.h * 0.1f);
        // The right stroke sits a little higher than the left one, so the pairs look staggered.
        Fill(r, leaf, box.x + box.w * 0.5f, y - box.h * 0.06f, w, box.h * 0.1f);
    }
}

/// The house advert: the leaf, then the game's name and a call to play.
void HouseAdvert(SDL_Renderer* r, const ScreenRect& box, const char* line) {
    // The leaf's square is sized from the height alone and the words get the width that remains.
    // In a box of 320 x 50 at x = 0, the leaf spans 5 to 45 and the words start at 50 with a width
    // of 265.
    const ScreenRect mark{box.x + box.h * 0.1f, box.y + box.h * 0.1f, box.h * 0.8f, box.h * 0.8f};
    Leaf(r, mark);
    const float left = mark.x + mark.w + box.h * 0.1f;
    const ScreenRect words{left, box.y + box.h * 0.12f, box.x + box.w - left - box.h * 0.1f, box.h * 0.76f};
    if (line) {
        Write(r, AdOverlay::kTextColor, "FERNHOP", {words.x, words.y, words.w, words.h * 0.55f});
        Write(r, AdOverlay::kTextColor, line, {words.x, words.y + words.h * 0.62f, words.w, words.h * 0.38f});
    } else {
        Write(r, AdOverlay::kTextColor, "FERNHOP", words);
    }
}

}  // namespace

ScreenRect AdOverlay::CountdownRect(int screenW, int screenH) {
    const ScreenRect close = AdService::CloseButtonRect(screenW, screenH);
    // Starting 1.6 button widths to the left with a width of 1.4 leaves a gap of 0.2 of the button
    // between the digits and the cross.
    return {close.x - close.w * 1.6f, close.y, close.w * 1.4f, close.h};
}

bool AdOverlay::DrawsDirectly() const { return ads_ && (ads_->IsShowingFullScreen() || ads_->Banner().visible); }

std::uint64_t AdOverlay::DirectPicture() const {
    // 0 means there is no fixed picture to report. Adding 1 to the position below keeps every
    // banner apart from that, even one whose position has the value 0.
    if (!ads_ || ads_->IsShowingFullScreen()) return 0;
    const BannerView banner = ads_->Banner();
    if (!banner.visible) return 0;
    // Beside the window's size and where it sits, everything the banner shows is fixed: its colours, the leaf
    // and the house advert's words.
    return 1 + static_cast<std::uint64_t>(banner.position);
}

void AdOverlay::DrawOverlay(DrawContext& ctx) {
    SDL_Renderer* r = ctx.renderer;
    if (!r || !ads_) return;
    const int w = ctx.view.width, h = ctx.view.height;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);

    // The view is taken once, so the bar, the digits and the close button of one frame agree on
    // the time left.
    if (auto ad = ads_->FullScreen()) {
        Fill(r, kPanelColor, 0, 0, fw, fh);
        // The advert itself: a card in the middle of the screen.
        const float cw = fw * 0.7f, ch = fh * 0.5f;
        Fill(r, kCardColor, (fw - cw) / 2, (fh - ch) / 2, cw, ch);
        HouseAdvert(r, {(fw - cw) / 2, (fh - ch) / 2 + ch * 0.3f, cw, ch * 0.4f}, "PLAY");
        const float barH = std::max(6.f, fh * 0.015f), barY = fh - barH * 3;
        if (ad->kind == AdKind::Rewarded) {
            // The tiny lower bound prevents a division by zero when the length is set to 0. With a
            // length of 30 and 12 seconds left, the bar is 0.4 of the window's width.
            const double length = std::max(1e-6, ads_->Timings().rewardedLength);
            const float left = static_cast<float>(std::clamp(ad->secondsLeft / length, 0.0, 1.0));
            Fill(r, Darker(kBarColor), 0, barY, fw, barH);
            Fill(r, kBarColor, 0, barY, fw * left, barH);
        }
        // The same rectangle that AdService::Click tests, so the cross is drawn where a click
        // counts.
        const ScreenRect close = AdService::CloseButtonRect(w, h);
        // Seconds left of the video, or until the cross appears: whole seconds, rounded up.
        if (ad->secondsLeft > 0.0)
            Write(r, kTextColor, std::to_string(static_cast<int>(std::ceil(ad->secondsLeft))), CountdownRect(w, h));
        if (ad->closeButton) {
            Cross(r, kCloseColor, close);
        } else {
            // Only an interstitial gets here, since the service gives a rewarded advert its close
            // button from the start. The bar fills as the wait runs down: 2 seconds left of 5
            // gives 0.6.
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
        // The darker strip drawn first stays visible as a border around the inset fill. It is 3
        // pixels wide on a strip 50 high and never less than 1.
        const float edge = std::max(1.f, strip.h * 0.06f);
        Fill(r, kBannerColor, strip.x + edge, strip.y + edge, strip.w - 2 * edge, strip.h - 2 * edge);
        HouseAdvert(r, {strip.x + edge, strip.y + edge, strip.w - 2 * edge, strip.h - 2 * edge}, "PLAY");
    }
}

}  // namespace fh
