#pragma once
// One frame's geometry, sorted once and sent to SDL in as few calls as the texture changes allow.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/draw_context.h"

namespace fh {

class DrawList {
public:
    void Clear();
    /// A quad given as four corners in order (top-left, top-right, bottom-right, bottom-left or any loop).
    void AddQuad(const DrawKey& key, SDL_Texture* texture, const SDL_Vertex (&v)[4]);
    /// Free triangles (three vertices each), for line strips.
    void AddTriangles(const DrawKey& key, SDL_Texture* texture, const SDL_Vertex* v, int vertexCount);
    /// Sorts by key, keeping the order of equal keys, and draws runs of one texture with one call each.
    void Submit(SDL_Renderer* renderer);

    int quadCount() const { return quads_; }
    int triangleCount() const { return triangles_; }
    /// SDL_RenderGeometry calls made by the last Submit.
    int drawCalls() const { return drawCalls_; }
    bool empty() const { return items_.empty(); }

private:
    struct Item {
        DrawKey key;
        SDL_Texture* texture;
        std::uint32_t first;  // first vertex
        std::uint32_t count;  // vertices
        bool quads;
    };
    Item& Open(const DrawKey& key, SDL_Texture* texture, bool quads);
    void Flush(SDL_Renderer* renderer, SDL_Texture* texture);

    std::vector<SDL_Vertex> vertices_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> sorted_;
    std::vector<SDL_Vertex> batch_;
    std::vector<int> indices_;
    int quads_ = 0;
    int triangles_ = 0;
    int drawCalls_ = 0;
};

}  // namespace fh
