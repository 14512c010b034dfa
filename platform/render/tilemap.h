#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/renderer_component.h"

namespace fh {

/// One Tiled tile layer drawn from one tileset image. The object's position is the map's top-left corner;
/// rows run downwards. Only the tiles the camera sees are drawn. Tiled's flip bits are honoured.
class Tilemap : public RendererComponent {
public:
    std::string tileset;      // tileset image, relative to the asset root
    int tileWidth = 32;       // pixels of one tile in the image
    int tileHeight = 32;
    int columns = 1;          // tiles per row of the image
    int firstGid = 1;
    int mapWidth = 0;         // tiles
    int mapHeight = 0;
    float pixelsPerUnit = 32.f;
    Color color = Color::White();
    AUTHORED(Tilemap, tileset, tileWidth, tileHeight, columns, firstGid, mapWidth, mapHeight, pixelsPerUnit, color,
             sortingLayerName, sortingOrder)

    static constexpr std::uint32_t kFlipH = 0x80000000u;
    static constexpr std::uint32_t kFlipV = 0x40000000u;
    static constexpr std::uint32_t kFlipD = 0x20000000u;  // anti-diagonal: swap x and y before the other flips
    static constexpr std::uint32_t kGidMask = 0x0fffffffu;

    /// Sets the whole layer: gids row by row from the top, width x height of them (0 = no tile).
    /// Returns false (and keeps the old layer) when the counts do not match.
    bool Configure(const std::string& tilesetImage, int tileWidthPx, int tileHeightPx, int columns, int firstGid,
                   int width, int height, std::vector<std::uint32_t> gids);
    /// The raw gid (flip bits included) at a cell, 0 outside the map.
    std::uint32_t gid(int x, int y) const;
    /// World size of one tile.
    Vec2 tileSize() const;
    /// Tiles drawn by the last Draw.
    int drawnTiles() const { return drawn_; }

    void Draw(DrawContext& ctx) override;

private:
    std::vector<std::uint32_t> gids_;
    int drawn_ = 0;
};

}  // namespace fh
