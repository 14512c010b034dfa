#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/render/sdl_draw.h"
#include "platform/core/object.h"
#include "platform/render/assets.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_quad.h"

namespace fh {

namespace {
// Names longer than a string holds in place, given back by renderers that went away, for the next renderer
// that shows a long name. Kept for the whole process and never more than kKept of them.
constexpr std::size_t kKept = 256;
std::mutex g_roomLock;
std::vector<std::string>& Room() {
    static auto* room = new std::vector<std::string>();  // outlives renderers destroyed at exit
    return *room;
}
}  // namespace

SpriteRenderer::~SpriteRenderer() {
    if (sprite.capacity() <= std::string().capacity()) return;
    std::lock_guard<std::mutex> lock(g_roomLock);
    std::vector<std::string>& room = Room();
    if (room.capacity() == 0) room.reserve(kKept);
    if (room.size() < kKept) room.push_back(std::move(sprite));
}

void SpriteRenderer::TakeRoom(std::size_t length) {
    std::lock_guard<std::mutex> lock(g_roomLock);
    std::vector<std::string>& room = Room();
    for (std::size_t i = room.size(); i-- > 0;) {
        if (room[i].capacity() < length) continue;
        sprite.swap(room[i]);
        room[i].swap(room.back());
        room.pop_back();  // the short name swapped out holds no heap memory
        return;
    }
}

const SpriteFrame* SpriteRenderer::frame() {
    if (generation_ == SpriteLibrary::Generation() && (frame_ ? frame_->name == sprite : missing_ == sprite))
        return frame_;
    frame_ = sprite.empty() ? nullptr : SpriteLibrary::FindFrame(sprite);
    generation_ = SpriteLibrary::Generation();
    if (frame_) {
        missing_.clear();
    } else {
        missing_ = sprite;
        if (!sprite.empty() && !SpriteLibrary::Empty())
            ReportOnce("SpriteRenderer on '" + ObjectNameOf(this) + "': field sprite names unknown frame '" + sprite + "'");
    }
    return frame_;
}

Vec2 SpriteRenderer::size() {
    const SpriteFrame* f = frame();
    if (!f) return {};
    Vec3 s = transform().lossyScale();
    const float ppu = f->atlas->pixelsPerUnit;
    return {std::fabs(f->w / ppu * s.x), std::fabs(f->h / ppu * s.y)};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    const SpriteFrame* f = frame();
    if (!f || color.a <= 0.f) return;
    const float ppu = f->atlas->pixelsPerUnit;
    const float w = f->w / ppu, h = f->h / ppu;
    const float x0 = -f->pivotX * w, x1 = x0 + w;
    const float y0 = -f->pivotY * h, y1 = y0 + h;

    const Transform& t = transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    const Vec3 s = t.lossyScale();
    // The full 3D turn, seen from the front: a half turn about y lands the right axis on -x, which mirrors.
    const Vec3 right = rot * Vec3{s.x, 0, 0};
    const Vec3 up = rot * Vec3{0, s.y, 0};
    auto corner = [&](float lx, float ly) {
        return Vec2{pos.x + right.x * lx + up.x * ly, pos.y + right.y * lx + up.y * ly};
    };
    const Vec2 tl = corner(x0, y1), tr = corner(x1, y1), br = corner(x1, y0), bl = corner(x0, y0);
    const float minX = std::min({tl.x, tr.x, br.x, bl.x}), maxX = std::max({tl.x, tr.x, br.x, bl.x});
    const float minY = std::min({tl.y, tr.y, br.y, bl.y}), maxY = std::max({tl.y, tr.y, br.y, bl.y});
    if (!ctx.view.Sees(minX, minY, maxX, maxY)) return;

    const TextureInfo* tex = ctx.textures ? ctx.textures->ForAtlas(f->atlas) : nullptr;
    if (!tex) return;
    UvRect uv = FrameUv(*f, *tex);
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    SDL_Vertex q[4];
    MakeQuad(q, PixelPoint(ctx.view, tl.x, tl.y), PixelPoint(ctx.view, tr.x, tr.y), PixelPoint(ctx.view, br.x, br.y),
             PixelPoint(ctx.view, bl.x, bl.y), ToSdlColor(color), uv);
    ctx.list->AddQuad(Key(), tex->texture, q);
}

}  // namespace fh
