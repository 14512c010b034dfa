#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace fh {

struct Atlas;

struct TextureInfo {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

/// Whether every pixel of the texture is fully opaque (the cache marks the images it loads): drawn untinted in
/// alpha, such a picture needs no blending, which a software GL driver pays for on every pixel.
bool TextureIsOpaque(SDL_Texture* texture);

/// Images loaded once per renderer with SDL2_image, sampled nearest-neighbour for crisp pixel art.
class TextureCache : public std::enable_shared_from_this<TextureCache> {
public:
    explicit TextureCache(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Drops every texture (they belong to the old renderer).
    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return renderer_; }
    /// The image at path (relative to the asset root unless absolute); null when it cannot be loaded,
    /// which is reported once.
    const TextureInfo* Get(const std::string& path);
    const TextureInfo* ForAtlas(const Atlas* atlas);
    void Clear();
    std::size_t size() const { return byPath_.size(); }

    /// A texture made from a surface (rendered text), owned by the cache until released or until the cache is
    /// cleared. Holders keep a weak pointer to the cache and compare epoch() to know whether theirs still exists.
    SDL_Texture* CreateDynamic(SDL_Surface* surface);
    void ReleaseDynamic(SDL_Texture* texture);
    unsigned epoch() const { return epoch_; }
    std::size_t dynamicCount() const { return dynamic_.size(); }
    /// Goes up whenever a texture is made or destroyed: a drawing that names the same texture pointers as an
    /// earlier one shows the same pictures only while this stays the same (a freed texture's address may be
    /// given to a new one).
    std::uint64_t changes() const { return changes_; }

private:
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, TextureInfo> byPath_;
    std::unordered_map<const Atlas*, const TextureInfo*> byAtlas_;
    unsigned atlasGeneration_ = 0;
    std::unordered_set<SDL_Texture*> dynamic_;
    unsigned epoch_ = 1;  // atlas pointers are only valid for one library generation
    std::uint64_t changes_ = 0;
};

}  // namespace fh
