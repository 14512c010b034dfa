/*
 * Turns image files and surfaces into SDL textures for one renderer and owns them until they are
 * released or cleared. Get loads a path on the first request and remembers the outcome, failures
 * included; ForAtlas puts a lookup by atlas pointer in front of it. Changing the renderer goes
 * through Clear, which destroys the textures and raises the counters that tell holders theirs are
 * gone.
 */
#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include "platform/render/assets.h"
#include "platform/render/atlas.h"
#include "platform/render/sprite_library.h"

namespace fh {

namespace {
// The mark of a fully opaque image, kept as the texture's user data.
char opaqueMark;

// A format with no alpha bits, palette or colour key cannot hold a transparent pixel, so it passes
// unread. Other images are converted and scanned up to the first pixel whose top byte is below
// 255; a failed conversion counts as not opaque.
bool SurfaceIsOpaque(SDL_Surface* s) {
    if (!s->format->Amask && !s->format->palette && !SDL_HasColorKey(s)) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xffu) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(argb);
    return opaque;
}
}  // namespace

bool TextureIsOpaque(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &opaqueMark; }

TextureCache::~TextureCache() { Clear(); }

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    Clear();
    renderer_ = renderer;
}

void TextureCache::Clear() {
    for (auto& [path, info] : byPath_)
        if (info.texture) SDL_DestroyTexture(info.texture);
    // byAtlas_ points into byPath_, so the two must be emptied together.
    byPath_.clear();
    byAtlas_.clear();
    for (SDL_Texture* t : dynamic_) SDL_DestroyTexture(t);
    dynamic_.clear();
    ++epoch_;
    ++changes_;
}

SDL_Texture* TextureCache::CreateDynamic(SDL_Surface* surface) {
    if (!renderer_ || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    dynamic_.insert(t);
    ++changes_;
    return t;
}

// A pointer that is not in the set, null included, is left alone.
void TextureCache::ReleaseDynamic(SDL_Texture* texture) {
    if (dynamic_.erase(texture)) {
        SDL_DestroyTexture(texture);
        ++changes_;
    }
}

const TextureInfo* TextureCache::Get(const std::string& path) {
    if (!renderer_ || path.empty()) return nullptr;
    auto it = byPath_.find(path);
    if (it == byPath_.end()) {
        TextureInfo info;
        const std::string full = Assets::Path(path);
        SDL_Surface* image = IMG_Load(full.c_str());
        if (image) {
            info.texture = SDL_CreateTextureFromSurface(renderer_, image);
            if (info.texture && SurfaceIsOpaque(image)) SDL_SetTextureUserData(info.texture, &opaqueMark);
            SDL_FreeSurface(image);
        }
        if (info.texture) {
            SDL_QueryTexture(info.texture, nullptr, nullptr, &info.w, &info.h);
            SDL_SetTextureScaleMode(info.texture, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_BLEND);
        } else {
            ReportOnce("image " + full + ": cannot be loaded (" + IMG_GetError() + ")");
        }
        // A failed load is stored too, with a null texture, so the file is not tried again until
        // Clear. The address of an entry stays valid as the map grows, which byAtlas_ relies on.
        it = byPath_.emplace(path, info).first;
        ++changes_;
    }
    return it->second.texture ? &it->second : nullptr;
}

const TextureInfo* TextureCache::ForAtlas(const Atlas* atlas) {
    if (!atlas || !renderer_) return nullptr;
    // A new atlas may sit at the address of a dropped one, so these entries last for one library
    // generation. byPath_ stays, and the images are not loaded again.
    if (atlasGeneration_ != SpriteLibrary::Generation()) {
        byAtlas_.clear();
        atlasGeneration_ = SpriteLibrary::Generation();
    }
    auto it = byAtlas_.find(atlas);
    if (it != byAtlas_.end()) return it->second;
    const TextureInfo* info = Get(atlas->image);
    byAtlas_.emplace(atlas, info);
    return info;
}

}  // namespace fh
