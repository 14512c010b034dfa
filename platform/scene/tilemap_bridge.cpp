#include "platform/scene/tilemap_bridge.h"

#include "platform/core/object.h"
#include "platform/render/tilemap.h"

namespace fh {

Component* AddTilemap(GameObject* obj, TileLayerArt art) {
    // Checked here as well: Configure reports through its object, and this one is not attached yet.
    if (art.tileWidth <= 0 || art.tileHeight <= 0 || art.columns <= 0 || art.width < 0 || art.height < 0 ||
        art.gids.size() != static_cast<std::size_t>(art.width) * static_cast<std::size_t>(art.height))
        return nullptr;
    auto map = std::make_unique<Tilemap>();
    if (!map->Configure(art.image, art.tileWidth, art.tileHeight, art.columns, art.firstGid, art.width, art.height,
                        std::move(art.gids)))
        return nullptr;
    return obj->AddComponent(std::move(map));
}

}  // namespace fh
