#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace fh {

void DrawList::Clear() {
    vertices_.clear();
    items_.clear();
    quads_ = 0;
    triangles_ = 0;
}

DrawList::Item& DrawList::Open(const DrawKey& key, SDL_Texture* texture, bool quads) {
    // Consecutive pieces of one drawing (tiles, particles) share an item, so sorting stays cheap.
    if (!items_.empty()) {
        Item& last = items_.back();
        if (last.texture == texture && last.quads == quads && last.key.layer == key.layer &&
            last.key.order == key.order && last.key.seq == key.seq &&
            last.first + last.count == vertices_.size())
            return last;
    }
    items_.push_back({key, texture, static_cast<std::uint32_t>(vertices_.size()), 0, quads});
    return items_.back();
}

void DrawList::AddQuad(const DrawKey& key, SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
    const bool edgeAcross = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                            v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
    const bool edgeDown = v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                          v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y;
    SDL_Vertex q[4] = {v[0], v[1], v[2], v[3]};
    if (edgeAcross || edgeDown) {
        // Upright quads land on whole pixels: neighbouring tiles meet without seams, pixel art does not shimmer,
        // and SDL's software renderer (which turns such quads into integer rects) draws what was asked.
        SDL_Vertex r[4] = {v[0], v[1], v[2], v[3]};
        for (SDL_Vertex& p : r) p.position = {std::round(p.position.x), std::round(p.position.y)};
        if (r[0].position.x != r[2].position.x && r[0].position.y != r[2].position.y)
            for (int i = 0; i < 4; ++i) q[i] = r[i];
        // A picture turned a quarter (or transposed, a Tiled diagonal flip) on an upright quad: the software
        // renderer reads such a quad from two corners only and would draw it unturned. Four triangles keep it.
        const bool turned = edgeAcross ? q[0].tex_coord.y != q[1].tex_coord.y : q[0].tex_coord.x != q[1].tex_coord.x;
        if (texture && turned) {
            SDL_Vertex c = q[0];
            c.position = {(q[0].position.x + q[2].position.x) * 0.5f, (q[0].position.y + q[2].position.y) * 0.5f};
            c.tex_coord = {(q[0].tex_coord.x + q[2].tex_coord.x) * 0.5f, (q[0].tex_coord.y + q[2].tex_coord.y) * 0.5f};
            const SDL_Vertex fan[12] = {c, q[0], q[1], c, q[1], q[2], c, q[2], q[3], c, q[3], q[0]};
            AddTriangles(key, texture, fan, 12);
            triangles_ -= 4;
            ++quads_;
            return;
        }
    }
    Item& it = Open(key, texture, true);
    vertices_.insert(vertices_.end(), q, q + 4);
    it.count += 4;
    ++quads_;
}

void DrawList::AddTriangles(const DrawKey& key, SDL_Texture* texture, const SDL_Vertex* v, int vertexCount) {
    vertexCount -= vertexCount % 3;
    if (vertexCount <= 0) return;
    Item& it = Open(key, texture, false);
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    it.count += static_cast<std::uint32_t>(vertexCount);
    triangles_ += vertexCount / 3;
}

void DrawList::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer, texture, batch_.data(), static_cast<int>(batch_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    batch_.clear();
    indices_.clear();
}

void DrawList::Submit(SDL_Renderer* renderer) {
    drawCalls_ = 0;
    sorted_.resize(items_.size());
    for (std::uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return items_[a].key < items_[b].key; });
    if (!renderer) return;
    SDL_Texture* current = nullptr;
    bool any = false;
    for (std::uint32_t idx : sorted_) {
        const Item& it = items_[idx];
        if (any && it.texture != current) Flush(renderer, current);
        current = it.texture;
        any = true;
        const SDL_Vertex* src = vertices_.data() + it.first;
        if (it.quads) {
            for (std::uint32_t q = 0; q < it.count; q += 4) {
                int base = static_cast<int>(batch_.size());
                batch_.insert(batch_.end(), src + q, src + q + 4);
                const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
                indices_.insert(indices_.end(), quad, quad + 6);
            }
        } else {
            int base = static_cast<int>(batch_.size());
            batch_.insert(batch_.end(), src, src + it.count);
            for (std::uint32_t k = 0; k < it.count; ++k) indices_.push_back(base + static_cast<int>(k));
        }
    }
    if (any) Flush(renderer, current);
}

}  // namespace fh
