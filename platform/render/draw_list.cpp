#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/texture_cache.h"

namespace fh {

void DrawList::Clear() {
    vertices_.clear();
    items_.clear();
    quads_ = 0;
    triangles_ = 0;
}

namespace {
// How many batches back a drawing may move to join one of its texture: enough for a screen's worth of
// interleaved atlases, and a bound on the work per drawing.
constexpr std::size_t kLookBack = 16;
// Bounds grow by a pixel each side: a renderer may touch the pixel beside a vertex that sits on a boundary.
constexpr float kMargin = 1.f;
}  // namespace

void DrawList::Box::Add(const Box& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

DrawList::Box DrawList::Bounds(const SDL_Vertex* v, int count) {
    Box b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (int i = 1; i < count; ++i) b.Add({v[i].position.x, v[i].position.y, v[i].position.x, v[i].position.y});
    return {b.x0 - kMargin, b.y0 - kMargin, b.x1 + kMargin, b.y1 + kMargin};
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
    items_.push_back({key, texture, static_cast<std::uint32_t>(vertices_.size()), 0, quads, {0, 0, 0, 0}});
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
    if (it.count == 0) it.box = Bounds(q, 4);
    else it.box.Add(Bounds(q, 4));
    vertices_.insert(vertices_.end(), q, q + 4);
    it.count += 4;
    ++quads_;
}

void DrawList::AddTriangles(const DrawKey& key, SDL_Texture* texture, const SDL_Vertex* v, int vertexCount) {
    vertexCount -= vertexCount % 3;
    if (vertexCount <= 0) return;
    Item& it = Open(key, texture, false);
    if (it.count == 0) it.box = Bounds(v, vertexCount);
    else it.box.Add(Bounds(v, vertexCount));
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    it.count += static_cast<std::uint32_t>(vertexCount);
    triangles_ += vertexCount / 3;
}

void DrawList::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (indices_.empty()) return;
    // An opaque picture drawn at full alpha covers what is under it whether blended or not: unblended is the
    // same pixels for less work (SDL takes the mode with the call, so it goes back at once).
    const bool unblended = TextureIsOpaque(texture) && std::all_of(batch_.begin(), batch_.end(), [](const SDL_Vertex& v) {
                               return v.color.a == 255;
                           });
    if (unblended) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, texture, batch_.data(), static_cast<int>(batch_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    if (unblended) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    batch_.clear();
    indices_.clear();
}

int DrawList::textureCount() const {
    std::vector<SDL_Texture*> seen;
    for (const Item& it : items_)
        if (std::find(seen.begin(), seen.end(), it.texture) == seen.end()) seen.push_back(it.texture);
    return static_cast<int>(seen.size());
}

void DrawList::Gather(const Item& it) {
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

bool DrawList::SameDrawingAs(const DrawList& other) const {
    if (items_.size() != other.items_.size() || vertices_.size() != other.vertices_.size()) return false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& a = items_[i];
        const Item& b = other.items_[i];
        if (a.texture != b.texture || a.first != b.first || a.count != b.count || a.quads != b.quads ||
            a.key.layer != b.key.layer || a.key.order != b.key.order || a.key.seq != b.key.seq)
            return false;
    }
    // Bit for bit: vertices that compare equal as numbers but differ in bits (0 and -0) count as a change.
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0;
}

void DrawList::CopyDrawingOf(const DrawList& other) {
    vertices_ = other.vertices_;
    items_ = other.items_;
    quads_ = other.quads_;
    triangles_ = other.triangles_;
}

void DrawList::Submit(SDL_Renderer* renderer) {
    drawCalls_ = 0;
    sorted_.resize(items_.size());
    for (std::uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    // Equal keys keep the order they were added in, as a stable sort would; a plain sort with the position as the
    // last word does it without the stable sort's scratch buffer, allocated anew each frame.
    std::sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const DrawKey& ka = items_[a].key;
        const DrawKey& kb = items_[b].key;
        if (ka < kb) return true;
        if (kb < ka) return false;
        return a < b;
    });
    // Batches in drawing order. A drawing may be drawn earlier than its place in the sorted order, at the end of
    // an earlier batch of its texture, when it overlaps no batch after that one: what it covers then looks the
    // same, and what covers it still comes later.
    batches_.clear();
    next_.assign(sorted_.size(), -1);
    for (std::size_t pos = 0; pos < sorted_.size(); ++pos) {
        const Item& it = items_[sorted_[pos]];
        std::size_t join = batches_.size();
        for (std::size_t b = batches_.size(), seen = 0; b-- > 0 && seen < kLookBack; ++seen) {
            if (batches_[b].texture == it.texture) {
                join = b;
                break;
            }
            if (batches_[b].box.Overlaps(it.box)) break;
        }
        const auto at = static_cast<std::int32_t>(pos);
        if (join == batches_.size()) {
            batches_.push_back({it.texture, it.box, at, at});
        } else {
            Batch& b = batches_[join];
            b.box.Add(it.box);
            next_[static_cast<std::size_t>(b.tail)] = at;
            b.tail = at;
        }
    }
    if (!renderer) {
        drawCalls_ = static_cast<int>(batches_.size());
        return;
    }
    for (const Batch& b : batches_) {
        for (std::int32_t p = b.head; p >= 0; p = next_[static_cast<std::size_t>(p)])
            Gather(items_[sorted_[static_cast<std::size_t>(p)]]);
        Flush(renderer, b.texture);
    }
}

}  // namespace fh
