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
    /// Sorts by key, keeping the order of equal keys, and draws with one call per batch of one texture. A
    /// drawing joins an earlier batch of its texture when it overlaps nothing drawn in between, so the picture
    /// is the one the sorted order gives, in fewer calls.
    void Submit(SDL_Renderer* renderer);

    int quadCount() const { return quads_; }
    int triangleCount() const { return triangles_; }
    /// SDL_RenderGeometry calls made by the last Submit.
    int drawCalls() const { return drawCalls_; }
    /// Different textures in the list: the fewest calls it could be drawn in.
    int textureCount() const;
    bool empty() const { return items_.empty(); }
    /// Whether this list draws exactly what another drew: the same pieces with the same keys, textures and
    /// vertices, so submitting it gives the same pixels.
    bool SameDrawingAs(const DrawList& other) const;
    /// Takes a copy of another list's drawing, to compare a later frame with (its room is reused, so once the
    /// lists have grown this allocates nothing).
    void CopyDrawingOf(const DrawList& other);

private:
    /// Pixel bounds of a drawing or a batch.
    struct Box {
        float x0, y0, x1, y1;
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        void Add(const Box& o);
    };
    struct Item {
        DrawKey key;
        SDL_Texture* texture;
        std::uint32_t first;  // first vertex
        std::uint32_t count;  // vertices
        bool quads;
        Box box;
    };
    struct Batch {
        SDL_Texture* texture;
        Box box;
        std::int32_t head, tail;  // positions in sorted_, chained through next_
    };
    Item& Open(const DrawKey& key, SDL_Texture* texture, bool quads);
    static Box Bounds(const SDL_Vertex* v, int count);
    void Gather(const Item& it);
    void Flush(SDL_Renderer* renderer, SDL_Texture* texture);

    std::vector<SDL_Vertex> vertices_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> sorted_;
    std::vector<Batch> batches_;
    std::vector<std::int32_t> next_;  // per position in sorted_: the next drawing of its batch, or -1
    std::vector<SDL_Vertex> batch_;
    std::vector<int> indices_;
    int quads_ = 0;
    int triangles_ = 0;
    int drawCalls_ = 0;
};

}  // namespace fh
