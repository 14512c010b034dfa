#pragma once
// Tiled level maps (JSON .tmj, Tiled 1.8). World units are 32 Tiled pixels; the world origin is the map's
// bottom-left corner, with y up (Tiled counts y down from the top).
#include <string>
#include <vector>

namespace fh {

class SceneBuild;

inline constexpr float kPixelsPerUnit = 32.f;

/// What a map says about itself beyond its objects.
struct TiledMapInfo {
    std::string shell;                       ///< map property "shell": the scene file it plays in ("" = the default)
    int width = 0, height = 0;               ///< in tiles
    int tileWidth = 0, tileHeight = 0;       ///< in pixels
    std::vector<std::string> tilesetFiles;   ///< external tilesets used, from the assets root
    std::vector<std::string> tilesetImages;  ///< images they draw from, from the assets root
    /// Map properties "Class.field" that set a field of the shell's one component of that class (a level's
    /// own camera bounds): name and the value as JSON text.
    std::vector<std::pair<std::string, std::string>> shellFields;
};

/// Builds the map into build under one first-level object named "Map":
///  - each tile layer becomes an object with a Tilemap that draws it and BoxCollider2D boxes over its solid
///    tiles (merged into rectangles; tiles of another tag or physics layer go on a child object);
///  - each object layer becomes an object whose children are its Tiled objects: a template copy by the
///    object's class, or an object with that component class, or a plain marker or trigger zone;
///  - custom properties set tags, layers and authored fields; object-reference properties become references.
/// References are recorded in build, not resolved. False on any fault.
bool ReadTiledMap(SceneBuild& build, const std::string& file, TiledMapInfo* info = nullptr);

/// Applies the map's "Class.field" properties to the shell read into build after the map: each names a class
/// of which the shell holds exactly one component. Errors name the map file and the property.
void ApplyShellFields(SceneBuild& build, const std::string& mapFile, const TiledMapInfo& info,
                      std::size_t firstShellObject);

}  // namespace fh
