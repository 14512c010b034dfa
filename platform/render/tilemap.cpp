/*
 * Holds a grid of tile ids and draws the part of it inside the view as textured quads. Configure
 * checks and replaces the layer as a whole; Draw turns the view's edges into a range of cells,
 * cuts each tile's picture out of the tileset and adds the quads to the draw list under one key.
 * Rows count downwards while world y grows upwards, so row numbers come from subtracting from the
 * origin's y.
 */
#include "platform/render/tilemap.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sdl_draw.h"
#include "platform/core/object.h"
#include "platform/render/assets.h"
#include "platform/render/sprite_quad.h"

namespace fh {

bool Tilemap::Configure(const std::string& tilesetImage, int tileWidthPx, int tileHeightPx, int columns_,
                        int firstGid_, int width, int height, std::vector<std::uint32_t> gids) {
    // The signs are tested before the product, so no negative size reaches the unsigned casts. A 3
    // x 2 layer needs exactly 6 gids; 0 x 0 with an empty list passes and draws nothing. Zero
    // columns are refused because Draw divides by them.
    if (tileWidthPx <= 0 || tileHeightPx <= 0 || columns_ <= 0 || width < 0 || height < 0 ||
        gids.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        ReportOnce("Tilemap on '" + ObjectNameOf(this) + "': Configure got " + std::to_string(gids.size()) + " tiles for a " +
                   std::to_string(width) + " x " + std::to_string(height) + " layer (tile " +
                   std::to_string(tileWidthPx) + " x " + std::to_string(tileHeightPx) + ", " +
                   std::to_string(columns_) + " columns); layer left unchanged");
        return false;
    }
    tileset = tilesetImage;
    tileWidth = tileWidthPx;
    tileHeight = tileHeightPx;
    columns = columns_;
    firstGid = firstGid_;
    mapWidth = width;
    mapHeight = height;
    gids_ = std::move(gids);
    return true;
}

std::uint32_t Tilemap::gid(int x, int y) const {
    // Cells lie row after row: in a map 10 wide, cell (3, 2) is entry 2 * 10 + 3 = 23. The empty
    // test covers a map whose sizes are set but whose gids are not.
    if (x < 0 || y < 0 || x >= mapWidth || y >= mapHeight || gids_.empty()) return 0;
    return gids_[static_cast<std::size_t>(y) * static_cast<std::size_t>(mapWidth) + static_cast<std::size_t>(x)];
}

Vec2 Tilemap::tileSize() const {
    // Zero or a negative value falls back to 32, which keeps the division defined.
    const float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 32.f;
    return {tileWidth / ppu, tileHeight / ppu};
}

void Tilemap::Draw(DrawContext& ctx) {
    // Reset ahead of the early returns, so a layer out of view reports 0 tiles.
    drawn_ = 0;
    if (gids_.empty() || mapWidth <= 0 || mapHeight <= 0) return;
    const Vec2 ts = tileSize();
    const Vec3 origin = transform().position();
    const View& v = ctx.view;
    // Visible cells only: a level is hundreds of tiles wide and the camera sees a few dozen columns.
    const int x0 = std::max(0, static_cast<int>(std::floor((v.left() - origin.x) / ts.x)));
    // With tiles one unit wide and the origin at 0, a right edge at 7.3 ends at column 7. An edge
    // at -0.5 floors to -1, where a bare cast would give 0, so a map wholly to the right of the
    // view yields an empty range.
    const int x1 = std::min(mapWidth - 1, static_cast<int>(std::floor((v.right() - origin.x) / ts.x)));
    // With the origin at y 10, one-unit tiles and a view from 8 down to 3, rows 2 to 7 are drawn.
    const int y0 = std::max(0, static_cast<int>(std::floor((origin.y - v.top()) / ts.y)));
    const int y1 = std::min(mapHeight - 1, static_cast<int>(std::floor((origin.y - v.bottom()) / ts.y)));
    if (x0 > x1 || y0 > y1) return;
    const TextureInfo* tex = ctx.textures ? ctx.textures->Get(tileset) : nullptr;
    if (!tex) return;
    const float iw = 1.f / static_cast<float>(tex->w), ih = 1.f / static_cast<float>(tex->h);
    const SDL_Color c = ToSdlColor(color);
    const DrawKey key = Key();
    // Converted once for the layer; each tile is then placed by stepping from the map's top-left
    // pixel.
    const float pxW = ts.x * v.pixelsPerUnit, pxH = ts.y * v.pixelsPerUnit;
    const SDL_FPoint topLeft = PixelPoint(v, origin.x, origin.y);

    for (int y = y0; y <= y1; ++y) {
        const std::uint32_t* row = gids_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(mapWidth);
        const float py0 = topLeft.y + y * pxH, py1 = py0 + pxH;
        for (int x = x0; x <= x1; ++x) {
            const std::uint32_t raw = row[x];
            // 0x80000005 is tile 5 with kFlipH set: the id is compared without its flag bits, and
            // raw keeps them for the flips below.
            const std::uint32_t id = raw & kGidMask;
            if (id == 0 || id < static_cast<std::uint32_t>(firstGid)) continue;
            // With firstGid 1, 8 columns and 32-pixel tiles, id 11 becomes local 10: column 2, row
            // 1, so pixel (64, 32) of the image.
            const int local = static_cast<int>(id) - firstGid;
            const int tx = (local % columns) * tileWidth, ty = (local / columns) * tileHeight;
            if (tx + tileWidth > tex->w || ty + tileHeight > tex->h) continue;  // gid beyond this tileset
            // Texture corners for the screen corners TL, TR, BR, BL; flips permute them.
            SDL_FPoint uv[4] = {{tx * iw, ty * ih},
                                {(tx + tileWidth) * iw, ty * ih},
                                {(tx + tileWidth) * iw, (ty + tileHeight) * ih},
                                {tx * iw, (ty + tileHeight) * ih}};
            // The diagonal swap has to come before the other two, since the result depends on the
            // order. With kFlipD and kFlipH the corners go from TL, TR, BR, BL to TL, BL, BR, TR
            // and then BL, TL, TR, BR: a quarter turn clockwise.
            if (raw & kFlipD) std::swap(uv[1], uv[3]);  // transpose: TR <-> BL
            if (raw & kFlipH) std::swap(uv[0], uv[1]), std::swap(uv[3], uv[2]);
            if (raw & kFlipV) std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
            const float px0 = topLeft.x + x * pxW, px1 = px0 + pxW;
            SDL_Vertex q[4] = {{{px0, py0}, c, uv[0]}, {{px1, py0}, c, uv[1]}, {{px1, py1}, c, uv[2]},
                               {{px0, py1}, c, uv[3]}};
            ctx.list->AddQuad(key, tex->texture, q);
            ++drawn_;
        }
    }
}

}  // namespace fh
