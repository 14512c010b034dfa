#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fh {

class Component;
class GameObject;

/// What a Tiled tile layer draws: one tileset image and the layer's gids, row by row from the top.
struct TileLayerArt {
    std::string image;  ///< from the assets root
    int tileWidth = 32, tileHeight = 32, columns = 1, firstGid = 1;
    int width = 0, height = 0;
    std::vector<std::uint32_t> gids;
};

/// Adds a Tilemap that draws art to obj (placed at the layer's top-left corner); null when it refuses the data.
Component* AddTilemap(GameObject* obj, TileLayerArt art);

}  // namespace fh
