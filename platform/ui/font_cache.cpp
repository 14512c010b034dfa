/*
 * Opens fonts through SDL_ttf on first request and keeps them by path and pixel size until Clear
 * or program exit. Clear closes the fonts Get has handed out, so no pointer may be used past it;
 * the next Get starts SDL_ttf again.
 */
#include "platform/ui/font_cache.h"

#include <map>
#include <utility>

#include "platform/render/assets.h"

namespace fh {

namespace {
struct Fonts {
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    bool ready = false;
    ~Fonts() { Close(); }
    void Close() {
        for (auto& [key, f] : open)
            if (f) TTF_CloseFont(f);
        open.clear();
        // Fonts must be closed before SDL_ttf stops, and it is stopped only if it had started.
        if (ready) TTF_Quit();
        ready = false;
    }
};
Fonts& Store() {
    static Fonts fonts;
    return fonts;
}
}  // namespace

std::string FontCache::DefaultFont(bool bold) { return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"; }

TTF_Font* FontCache::Get(const std::string& path, int pixelSize) {
    Fonts& s = Store();
    if (!s.ready) {
        if (TTF_Init() != 0) {
            ReportOnce(std::string("UiText: SDL_ttf does not start: ") + TTF_GetError());
            return nullptr;
        }
        s.ready = true;
    }
    auto key = std::make_pair(path, pixelSize);
    auto it = s.open.find(key);
    if (it == s.open.end()) {
        const std::string full = Assets::Path(path);
        TTF_Font* f = TTF_OpenFont(full.c_str(), pixelSize);
        if (!f) ReportOnce("font " + full + ": cannot be opened (" + TTF_GetError() + ")");
        // A null is stored too, so a file that failed is not tried again until Clear.
        it = s.open.emplace(key, f).first;
    }
    return it->second;
}

void FontCache::Clear() { Store().Close(); }

}  // namespace fh
