/*
 * Turns a list of points into a textured or plain strip of triangles. Drawing first converts the
 * points to world space and measures the distance along them, then drops lines outside the view,
 * resolves the material, and builds each segment between the cross-sections at its two ends. The
 * running distance drives width, colour and texture position alike, so they carry on smoothly
 * across joints. The finished strip goes to the draw list in one call.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sdl_draw.h"
#include "platform/core/object.h"
#include "platform/render/assets.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_quad.h"

namespace fh {

namespace {
constexpr int kMaxPieces = 1024;  // a tiled rope longer than this many tiles is stretched over the rest

bool IsPlain(const std::string& m) { return m.empty() || m == "Default" || m == "Default-Line" || m == "plain"; }

// Case-sensitive, and a bare extension with nothing before it does not count.
bool IsImagePath(const std::string& m) {
    auto ends = [&](const char* ext) {
        const std::size_t n = std::char_traits<char>::length(ext);
        return m.size() > n && m.compare(m.size() - n, n, ext) == 0;
    };
    return ends(".png") || ends(".bmp") || ends(".jpg");
}
}  // namespace

void LineRenderer::SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<std::size_t>(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
    return (i >= 0 && i < positionCount()) ? positions[static_cast<std::size_t>(i)] : Vec3{};
}

// False means the picture could not be obtained and the line is not drawn. True with out left
// untouched means plain colour. Sprite frames are tried before image paths, so a frame whose name
// ends in ".png" wins.
bool LineRenderer::ResolveMaterial(DrawContext& ctx, Texturing& out) {
    if (IsPlain(material) || !ctx.textures) return true;
    if (const SpriteFrame* f = SpriteLibrary::FindFrame(material)) {
        const TextureInfo* t = ctx.textures->ForAtlas(f->atlas);
        if (!t) return false;
        UvRect uv = FrameUv(*f, *t);
        out = {t->texture, uv.u0, uv.v0, uv.u1, uv.v1, static_cast<float>(f->w) / static_cast<float>(f->h)};
        return true;
    }
    if (IsImagePath(material)) {
        const TextureInfo* t = ctx.textures->Get(material);
        if (!t) return false;
        out = {t->texture, 0, 0, 1, 1, static_cast<float>(t->w) / static_cast<float>(t->h)};
        return true;
    }
    // An unknown name is reported only once the library has something in it; until then the line
    // is just drawn plain.
    if (!SpriteLibrary::Empty())
        ReportOnce("LineRenderer on '" + ObjectNameOf(this) + "': field material names unknown sprite or image '" + material +
                   "'; drawn in plain colour");
    return true;
}

void LineRenderer::Draw(DrawContext& ctx) {
    const std::size_t n = positions.size();
    if (n < 2) return;
    points_.resize(n);
    along_.resize(n);
    const Transform& t = transform();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 p = useWorldSpace ? positions[i] : t.TransformPoint(positions[i]);
        points_[i] = p.xy();
        // Distance is measured in x and y only; depth does not lengthen the line.
        along_[i] = i == 0 ? 0.f : along_[i - 1] + Vec2::Distance(points_[i - 1], points_[i]);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The full width, not half: crossSection may push a corner out by up to twice the half width
    // at a sharp bend.
    const float pad = std::max(std::fabs(startWidth), std::fabs(endWidth));
    if (!ctx.view.Sees(minX - pad, minY - pad, maxX + pad, maxY + pad)) return;
    const float total = along_[n - 1];
    // All points coincide; going on would divide by zero below.
    if (total <= 0.f) return;

    Texturing tex;
    if (!ResolveMaterial(ctx, tex)) return;
    const bool tile = tex.texture && textureMode == "tile";

    // Cross-section at each point: a joint's normal bisects its two segments, lengthened so the strip keeps
    // its width around the bend (capped so a sharp bend does not spike).
    auto perp = [](Vec2 d) { return Vec2{-d.y, d.x}; };
    auto crossSection = [&](std::size_t i, Vec2& left, Vec2& right) {
        Vec2 dPrev = i > 0 ? (points_[i] - points_[i - 1]).Normalized() : Vec2{};
        Vec2 dNext = i + 1 < n ? (points_[i + 1] - points_[i]).Normalized() : Vec2{};
        Vec2 nrm = (perp(dPrev) + perp(dNext)).Normalized();
        Vec2 ref = i + 1 < n ? perp(dNext) : perp(dPrev);
        // c is the cosine of half the turn. A right-angle bend gives about 0.707, so the offset
        // grows to 1.41 times the half width; the 0.5 floor limits it to twice.
        float c = Vec2::Dot(nrm, ref);
        float half = 0.5f * (startWidth + (endWidth - startWidth) * (along_[i] / total));
        float k = half / std::max(c, 0.5f);
        left = points_[i] + nrm * k;
        right = points_[i] - nrm * k;
    };

    // One strip at a time is built (drawing runs on the main thread), so every line shares one buffer.
    static std::vector<SDL_Vertex> verts;
    verts.clear();
    int pieces = 0;
    Vec2 aL, aR, bL, bR;
    crossSection(0, aL, aR);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        crossSection(i + 1, bL, bR);
        const float s0 = along_[i], s1 = along_[i + 1], segLen = s1 - s0;
        // One tile's length is the average width times the picture's aspect: widths 0.1 and 0.3
        // with aspect 2 give 0.4. The floor keeps the divisions below valid when the widths are
        // zero.
        const float tileLen = std::max(0.5f * (std::fabs(startWidth) + std::fabs(endWidth)) * tex.aspect, 1e-3f);
        auto lerp2 = [](Vec2 p, Vec2 q, float f) { return p + (q - p) * f; };
        // Pieces along this segment: one, or one per tile in tile mode, cut at the tile seams.
        float s = s0;
        // Repeated points give a segment of zero length, which is skipped before anything divides
        // by segLen.
        while (segLen > 0.f && s < s1) {
            float sb = s1, uStart = s / total, uEnd = s1 / total;
            if (tile && pieces < kMaxPieces) {
                // Tiles are counted from the start of the line, so a pattern continues through
                // joints. With tileLen 0.4, a segment from 0.3 to 1.0 is cut at 0.4 and 0.8, and
                // its pieces take u 0.75 to 1, 0 to 1 and 0 to 0.5.
                float k = std::floor(s / tileLen);
                float seam = (k + 1.f) * tileLen;
                // Rounding can put the seam at s itself; without moving on a tile the piece would
                // have no length and the loop might never advance.
                if (seam <= s + 1e-6f) k += 1.f, seam += tileLen;
                sb = std::min(s1, seam);
                uStart = s / tileLen - k;
                uEnd = sb / tileLen - k;
            }
            const float a = (s - s0) / segLen, b = (sb - s0) / segLen;
            Vec2 l0 = lerp2(aL, bL, a), r0 = lerp2(aR, bR, a), l1 = lerp2(aL, bL, b), r1 = lerp2(aR, bR, b);
            SDL_Color c0 = ToSdlColor(LerpColor(startColor, endColor, s / total));
            SDL_Color c1 = ToSdlColor(LerpColor(startColor, endColor, sb / total));
            // Maps the 0..1 position into the frame's own part of the texture, which is why tiles
            // are cut into pieces rather than letting u run past 1.
            float u0 = tex.u0 + (tex.u1 - tex.u0) * uStart, u1 = tex.u0 + (tex.u1 - tex.u0) * uEnd;
            SDL_Vertex vl0{PixelPoint(ctx.view, l0.x, l0.y), c0, {u0, tex.v0}};
            SDL_Vertex vr0{PixelPoint(ctx.view, r0.x, r0.y), c0, {u0, tex.v1}};
            SDL_Vertex vl1{PixelPoint(ctx.view, l1.x, l1.y), c1, {u1, tex.v0}};
            SDL_Vertex vr1{PixelPoint(ctx.view, r1.x, r1.y), c1, {u1, tex.v1}};
            const SDL_Vertex tri[6] = {vl0, vl1, vr1, vl0, vr1, vr0};
            verts.insert(verts.end(), tri, tri + 6);
            ++pieces;
            s = sb;
        }
        // The next segment starts from the very cross-section this one ended on, so no gap opens
        // at the joint.
        aL = bL;
        aR = bR;
    }
    ctx.list->AddTriangles(Key(), tex.texture, verts.data(), static_cast<int>(verts.size()));
}

}  // namespace fh
