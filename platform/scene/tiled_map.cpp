/*
 * Builds the objects of one Tiled map in a SceneBuild. MapReader::Read checks the header, reads
 * map properties and tilesets, then walks the layers: tile layers become a Tilemap with merged box
 * colliders, object layers become template copies, single components or bare objects. Custom
 * properties are only queued on the way and applied after the last layer, since one may refer to
 * an object further down the map. Pixel positions with y pointing down become world units with y
 * pointing up, the map's lower edge being y = 0. ApplyShellFields is a later step that uses the
 * TiledMapInfo filled here.
 */
#include "platform/scene/tiled_map.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "platform/core/registry.h"
#include "platform/scene/collider_merger.h"
#include "platform/scene/field_setter.h"
#include "platform/scene/json_file.h"
#include "platform/scene/scene_build.h"
#include "platform/scene/template_library.h"
#include "platform/scene/tilemap_bridge.h"

namespace fh {

using nlohmann::json;

namespace {

constexpr std::uint32_t kGidMask = 0x0fffffffu;  // the top four bits are Tiled's flip and rotation flags
// Far past any level, short of sizes whose products overflow an int or exhaust memory.
constexpr int kMaxMapTiles = 100000;
// 16777216 cells, which a map of 4096 x 4096 just reaches.
constexpr long long kMaxMapCells = 1 << 24;
// Together with kMaxMapTiles this bounds a map side at 100000 * 4096 = 409600000 pixels, which
// still fits an int.
constexpr int kMaxTilePixels = 4096;
constexpr int kMaxGroupDepth = 32;  // group layers inside group layers

// A tile is known in the map by its gid and in its tileset by gid - firstGid, the local id used as
// key in both maps below.
struct Tileset {
    int firstGid = 1;
    std::string file;   // external .tsj from the assets root; empty when embedded in the map
    std::string image;  // from the assets root
    // Zero where the file gives no value. A tileCount of 0 switches off the upper bound in
    // TilesetOf.
    int tileWidth = 0, tileHeight = 0, columns = 0, tileCount = 0;
    std::map<int, json> tileProperties;  // local tile id -> Tiled property list
    std::map<int, std::string> tileClasses;  // local tile id -> the class a tile object of it has by default
    std::string label;                   // for messages
};

/// One Tiled object once built, for object-reference properties.
struct Placed {
    GameObject* object = nullptr;
    Vec2 anchor;               // world position
    std::vector<Vec2> points;  // world points of a polyline or polygon
};

/// Properties waiting for every object of the map to exist.
struct PendingProperties {
    GameObject* object = nullptr;
    // Points into the reader's parsed document and not to a copy, so that document must stay
    // unchanged until the properties are applied.
    const json* properties = nullptr;
    std::string where;  // "Tiled object 12", "layer 'Ground'"
    bool tileLayer = false;
    GameObject* pathRoot = nullptr;  // a template copy: relative paths start at it
};

// On a JSON value that is not an object, find yields end(), so a stray number or string in a list
// reads as an entry without keys.
const json* Member(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// The fallback stands in for a missing key and for a value of the wrong type alike, and nothing is
// reported. Callers that care must check the value themselves. Num and Flag work the same way.
std::string Str(const json& o, const char* key, std::string fallback = {}) {
    const json* v = Member(o, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Num(const json& o, const char* key, double fallback = 0) {
    const json* v = Member(o, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

// A whole number read without undefined casts: fallback when absent or not a number, kOutOfRange when it
// is no whole number within a billion either way (1e10, 1e999 read as infinity, NaN).
constexpr int kOutOfRange = std::numeric_limits<int>::min();
// The range is tested on the double because converting one that does not fit an int is undefined
// behaviour. The result kOutOfRange lies below minus one billion, so it cannot be confused with a
// value that passed the test.
int Whole(const json& o, const char* key, int fallback = 0) {
    const json* v = Member(o, key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < -1e9 || d > 1e9) return kOutOfRange;
    return static_cast<int>(d);
}

bool Flag(const json& o, const char* key, bool fallback = false) {
    const json* v = Member(o, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// Collects six bits per character and emits a byte whenever eight are there. For "AQAA" the values
// are 0, 16, 0, 0: after the Q twelve bits are held, 16 >> 4 gives byte 1 and four bits remain;
// the last two characters give bytes 0 and 0.
bool DecodeBase64(const std::string& in, std::vector<unsigned char>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    unsigned buffer = 0;
    int bits = 0;
    for (char c : in) {
        // Padding and line breaks carry no bits. The fewer than eight bits left over at the end
        // are dropped.
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        int v = value(c);
        if (v < 0) return false;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xffu));
        }
    }
    return true;
}

class MapReader {
public:
    // Members are initialised in the order they are declared, so fileRel is filled before src
    // reads it; file has been moved from by then. Swapping the two declarations would make src
    // read an unconstructed string.
    MapReader(SceneBuild& b, std::string file) : build(b), fileRel(std::move(file)), src{b.root.Display(fileRel), nullptr} {}

    // The checks that end in Fail come before anything is built. From ReadMapProperties on, faults
    // are recorded and reading continues, and the result is false if the error count grew.
    bool Read(TiledMapInfo* info) {
        const std::size_t before = build.problems.errorCount();
        if (!ReadJsonFile(build.root, fileRel, doc, build.problems)) return false;
        if (!doc.is_object() || Str(doc, "type") != "map") return Fail("not a Tiled map (no \"type\": \"map\")");
        if (Str(doc, "orientation", "orthogonal") != "orthogonal")
            return Fail("only orthogonal maps are supported (Map > Map Properties > Orientation)");
        if (Flag(doc, "infinite")) return Fail("infinite maps are not supported: untick Map Properties > Infinite");
        mapWidth = Whole(doc, "width");
        mapHeight = Whole(doc, "height");
        tileWidth = Whole(doc, "tilewidth");
        tileHeight = Whole(doc, "tileheight");
        // Tested before the sign, since kOutOfRange is negative and would otherwise be reported as
        // a size that is not positive.
        for (const auto& [field, value] : {std::pair<const char*, int>{"width", mapWidth}, {"height", mapHeight},
                                           {"tilewidth", tileWidth}, {"tileheight", tileHeight}})
            if (value == kOutOfRange) return Fail(std::string(field) + " is out of range");
        if (mapWidth <= 0 || mapHeight <= 0 || tileWidth <= 0 || tileHeight <= 0)
            return Fail("the map needs a positive width, height, tilewidth and tileheight");
        // Sizes are checked before any arithmetic on them, so no product below can overflow.
        if (mapWidth > kMaxMapTiles || mapHeight > kMaxMapTiles ||
            static_cast<long long>(mapWidth) * mapHeight > kMaxMapCells)
            return Fail("width " + std::to_string(mapWidth) + " x height " + std::to_string(mapHeight) +
                        " is too large: at most " + std::to_string(kMaxMapTiles) + " tiles a side and " +
                        std::to_string(kMaxMapCells) + " in all");
        if (tileWidth > kMaxTilePixels || tileHeight > kMaxTilePixels)
            return Fail("tilewidth and tileheight must be at most " + std::to_string(kMaxTilePixels) + " pixels");
        // The map's height in world units, which World and so each position below depends on.
        mapTopUnits = static_cast<float>(mapHeight * tileHeight) / kPixelsPerUnit;

        ReadMapProperties(info);
        // Must come before the layers, which look up their tiles and tile objects in the tilesets.
        ReadTilesets();
        GameObject* root = build.NewObject("Map", nullptr);
        if (const json* layers = Member(doc, "layers"); layers && layers->is_array())
            for (const json& layer : *layers) ReadLayer(layer, root, 0, 0, 0);
        // Runs once the whole layer tree is built, so byId holds the objects of later layers too
        // and a tile layer has its colliders.
        for (const PendingProperties& p : pending) ApplyProperties(p);

        // Filled even when errors were recorded above; only the early returns leave info
        // untouched.
        if (info) {
            info->width = mapWidth;
            info->height = mapHeight;
            info->tileWidth = tileWidth;
            info->tileHeight = tileHeight;
            for (const Tileset& t : tilesets) {
                if (!t.file.empty()) info->tilesetFiles.push_back(t.file);
                if (!t.image.empty()) info->tilesetImages.push_back(t.image);
            }
        }
        return build.problems.errorCount() == before;
    }

private:
    bool Fail(const std::string& message) {
        build.problems.Error(src.file, "", "", message);
        return false;
    }

    // Flips the y axis: pixel y 0 is the top of the map at mapTopUnits, and on a map 10 tiles of
    // 16 pixels high, pixel y 160 lands on 0.
    Vec2 World(double px, double py) const {
        return {static_cast<float>(px / kPixelsPerUnit), mapTopUnits - static_cast<float>(py / kPixelsPerUnit)};
    }

    void ReadMapProperties(TiledMapInfo* info) {
        const json* props = Member(doc, "properties");
        if (!props || !props->is_array()) return;
        for (const json& p : *props) {
            const std::string name = Str(p, "name");
            if (name == "shell") {
                if (!p.contains("value") || !p["value"].is_string()) build.problems.Error(src.file, "", "shell", "expected string");
                else if (info) info->shell = p["value"].get<std::string>();
            } else if (name == "idea") {
                // The designer's one-line summary of the level, read by the level catalogue; the game ignores it.
                if (!p.contains("value") || !p["value"].is_string()) build.problems.Error(src.file, "", "idea", "expected string");
            } else if (name.find('.') != std::string::npos && name.front() != '.' && name.back() != '.') {
                // The shell's components are not at hand here, so the value is kept as JSON text:
                // a property "Hud.lives" of 3 is stored as "Hud.lives" and "3", and a string keeps
                // its quotes. ApplyShellFields parses it back. The tests above guarantee a
                // character on either side of the name's dots as a whole.
                if (info && p.contains("value")) info->shellFields.emplace_back(name, p["value"].dump());
            } else {
                build.problems.Error(src.file, "", name,
                                     "unknown map property (the map reads \"shell\", \"idea\" and \"Class.field\" for the shell)");
            }
        }
    }

    void ReadTilesets() {
        const json* list = Member(doc, "tilesets");
        if (!list || !list->is_array()) return;
        for (const json& ref : *list) {
            Tileset t;
            t.firstGid = Whole(ref, "firstgid", 1);
            const json* data = &ref;
            // Lives for one turn of the loop. What the tileset needs from it is therefore copied
            // into t, tile properties included.
            json external;
            if (const json* source = Member(ref, "source"); source && source->is_string()) {
                t.file = AssetRoot::Beside(fileRel, source->get<std::string>());
                t.label = build.root.Display(t.file);
                if (!ReadJsonFile(build.root, t.file, external, build.problems)) continue;
                data = &external;
            } else {
                t.label = "tileset '" + Str(ref, "name") + "' in " + src.file;
            }
            const std::string image = Str(*data, "image");
            // An image path is relative to the file that names it: the external tileset if there
            // is one, otherwise the map.
            if (!image.empty()) t.image = AssetRoot::Beside(t.file.empty() ? fileRel : t.file, image);
            t.tileWidth = Whole(*data, "tilewidth");
            t.tileHeight = Whole(*data, "tileheight");
            t.columns = Whole(*data, "columns");
            t.tileCount = Whole(*data, "tilecount");
            if (Num(*data, "margin") != 0 || Num(*data, "spacing") != 0)
                build.problems.Error(t.label, "", "", "tilesets with margin or spacing are not supported");
            if (const json* tiles = Member(*data, "tiles"); tiles && tiles->is_array())
                for (const json& tile : *tiles) {
                    if (const json* props = Member(tile, "properties"); props && props->is_array())
                        t.tileProperties[Whole(tile, "id")] = *props;
                    std::string cls = Str(tile, "class");
                    if (cls.empty()) cls = Str(tile, "type");  // Tiled 1.8 keeps a tile's class as "type"
                    if (!cls.empty()) t.tileClasses[Whole(tile, "id")] = cls;
                }
            tilesets.push_back(std::move(t));
        }
        // TilesetOf relies on this order: the last tileset that starts at or before a gid is the
        // one with the highest start.
        std::sort(tilesets.begin(), tilesets.end(), [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    }

    // Expects a gid without its flag bits. With tilesets starting at 1 (100 tiles) and at 201, gid
    // 201 is tile 0 of the second, while gid 150 first finds the first tileset and is then refused
    // because 150 >= 1 + 100. A negative firstGid turns into a huge unsigned number, above what
    // kGidMask lets through, so it matches nothing.
    const Tileset* TilesetOf(std::uint32_t gid) const {
        const Tileset* found = nullptr;
        for (const Tileset& t : tilesets)
            if (static_cast<std::uint32_t>(t.firstGid) <= gid) found = &t;
        if (found && found->tileCount > 0 &&
            static_cast<long long>(gid) >= static_cast<long long>(found->firstGid) + found->tileCount)
            return nullptr;
        return found;
    }

    // The offsets are passed by value and add up on the way down, so a layer gets the sum of its
    // own offset and those of the groups around it, without affecting its siblings.
    void ReadLayer(const json& layer, GameObject* parent, double offX, double offY, int depth) {
        const std::string type = Str(layer, "type");
        const std::string name = Str(layer, "name", "Layer");
        offX += Num(layer, "offsetx");
        offY += Num(layer, "offsety");
        if (type == "tilelayer") {
            ReadTileLayer(layer, parent, name, offX, offY);
        } else if (type == "objectgroup") {
            GameObject* obj = build.NewObject(name, parent);
            // The offset is already the total from the map's origin, hence the world position and
            // not a local one: a local one would count the offsets of the enclosing groups twice.
            // y is negated because Tiled's grows downwards.
            obj->transform().SetPosition(Vec3{static_cast<float>(offX / kPixelsPerUnit), static_cast<float>(-offY / kPixelsPerUnit), 0});
            AddPending(obj, layer, "layer '" + name + "'", false);
            if (const json* objects = Member(layer, "objects"); objects && objects->is_array())
                for (const json& o : *objects) ReadObject(o, obj, offX, offY);
        } else if (type == "group") {
            // Bounds the recursion. Top-level layers have depth 0, so 32 nested groups are read,
            // and a group inside the last of them is refused with all it holds.
            if (depth >= kMaxGroupDepth) {
                build.problems.Error(src.file, ObjectPath(parent), name,
                                     "group layers nest deeper than " + std::to_string(kMaxGroupDepth) + " levels");
                return;
            }
            GameObject* obj = build.NewObject(name, parent);
            obj->transform().SetPosition(Vec3{static_cast<float>(offX / kPixelsPerUnit), static_cast<float>(-offY / kPixelsPerUnit), 0});
            AddPending(obj, layer, "group '" + name + "'", false);
            if (const json* layers = Member(layer, "layers"); layers && layers->is_array())
                for (const json& l : *layers) ReadLayer(l, obj, offX, offY, depth + 1);
        } else if (type == "imagelayer") {
            build.problems.Note(src.file + ": image layer '" + name + "' is for the editor only and is not loaded");
        } else {
            build.problems.Error(src.file, ObjectPath(parent), name, "unknown layer type '" + type + "'");
        }
    }

    // Queues nothing for an owner without properties. The owner must be part of doc, since only
    // the address of its list is kept.
    void AddPending(GameObject* obj, const json& owner, std::string where, bool tileLayer, GameObject* pathRoot = nullptr) {
        if (const json* props = Member(owner, "properties"); props && props->is_array() && !props->empty())
            pending.push_back({obj, props, std::move(where), tileLayer, pathRoot});
    }

    // Appends one raw gid per cell, row by row and with the flag bits still in, from a plain
    // number list or from uncompressed base64. On success the list has exactly mapWidth *
    // mapHeight entries, which the column and row arithmetic of the caller relies on.
    bool LayerData(const json& layer, const std::string& where, std::vector<std::uint32_t>& gids) {
        const json* data = Member(layer, "data");
        const std::size_t count = static_cast<std::size_t>(mapWidth) * static_cast<std::size_t>(mapHeight);
        if (Num(layer, "width") != mapWidth || Num(layer, "height") != mapHeight) {
            build.problems.Error(src.file, where, "", "a tile layer must be the size of the map");
            return false;
        }
        if (data && data->is_array()) {
            for (const json& g : *data) {
                if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<long long>() >= 0)) {
                    build.problems.Error(src.file, where, "data", "tile data holds a non-number");
                    return false;
                }
                // Read as 64-bit unsigned because a flag in the top bit puts a gid beyond int:
                // 0x80000001 is 2147483649.
                gids.push_back(static_cast<std::uint32_t>(g.get<std::uint64_t>()));
            }
        } else if (data && data->is_string() && Str(layer, "encoding") == "base64") {
            if (!Str(layer, "compression").empty()) {
                build.problems.Error(src.file, where, "data",
                                     "compressed tile data is not supported: set Map Properties > Tile Layer Format to CSV");
                return false;
            }
            std::vector<unsigned char> bytes;
            if (!DecodeBase64(data->get<std::string>(), bytes)) {
                build.problems.Error(src.file, where, "data", "tile data is not valid base64");
                return false;
            }
            // Four bytes make a gid, lowest first: 1, 2, 0, 0 is 1 + 2 * 256 = 513. The last byte
            // is widened to unsigned before the shift, since a value of 128 or more shifted by 24
            // would not fit an int.
            for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
                gids.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (static_cast<std::uint32_t>(bytes[i + 3]) << 24));
        } else {
            build.problems.Error(src.file, where, "data", "tile layer has no tile data");
            return false;
        }
        if (gids.size() != count) {
            build.problems.Error(src.file, where, "data",
                                 std::to_string(gids.size()) + " tiles for a " + std::to_string(mapWidth) + " x " +
                                     std::to_string(mapHeight) + " map");
            return false;
        }
        return true;
    }

    /// The layer's own solid-tile settings, from its properties.
    struct SolidKind {
        std::string tag = "Untagged";
        int layer = 0;
        bool collides = true;
        bool oneWay = false;  // solid from above only (thin platforms)
        // collides is left out because only kinds that collide are ever gathered and compared. Two
        // kinds count as equal when neither is less than the other.
        bool operator<(const SolidKind& o) const { return std::tie(tag, layer, oneWay) < std::tie(o.tag, o.layer, o.oneWay); }
    };

    // Overwrites only the settings that are present, so the caller decides the defaults by what it
    // passes in: plain defaults for a layer, the layer's own settings for a tile. Other property
    // names are passed over here without a message.
    bool ReadSolidProps(const json* props, SolidKind& kind, const std::string& file, const std::string& where) {
        if (!props || !props->is_array()) return true;
        bool ok = true;
        for (const json& p : *props) {
            const std::string name = Str(p, "name");
            const json* v = Member(p, "value");
            if (!v) continue;
            if (name == "tag") {
                if (v->is_string()) kind.tag = v->get<std::string>();
                else ok = false, build.problems.Error(file, where, "tag", "expected string, got " + std::string(JsonTypeName(*v)));
            } else if (name == "layer") {
                if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 31) kind.layer = v->get<int>();
                else ok = false, build.problems.Error(file, where, "layer", "expected a physics layer 0 to 31, got " + v->dump());
            } else if (name == "collides") {
                if (v->is_boolean()) kind.collides = v->get<bool>();
                else ok = false, build.problems.Error(file, where, "collides", "expected bool, got " + std::string(JsonTypeName(*v)));
            } else if (name == "oneway") {
                if (v->is_boolean()) kind.oneWay = v->get<bool>();
                else ok = false, build.problems.Error(file, where, "oneway", "expected bool, got " + std::string(JsonTypeName(*v)));
            }
        }
        return ok;
    }

    void ReadTileLayer(const json& layer, GameObject* parent, const std::string& name, double offX, double offY) {
        GameObject* obj = build.NewObject(name, parent);
        const std::string where = ObjectPath(obj);
        // A Tilemap is drawn from its object's position: the layer's top-left corner.
        Vec2 topLeft = World(offX, offY);
        obj->transform().SetPosition(Vec3{topLeft.x, topLeft.y, 0});
        std::vector<std::uint32_t> gids;
        // The layer's object stays in the build without art or colliders when its data is faulty,
        // and its properties are not queued.
        if (!LayerData(layer, where, gids)) return;

        SolidKind own;
        ReadSolidProps(Member(layer, "properties"), own, src.file, where);
        // These two are done with here, which is why ApplyProperties skips them for tile layers.
        obj->SetTag(own.tag);
        obj->SetLayer(own.layer);

        // Art: one tileset per layer.
        const Tileset* used = nullptr;
        // The index into kinds of each cell's collider kind, or -1 for a cell that is empty or
        // does not collide. MergeTiles groups the cells by this number.
        std::vector<int> cells(gids.size(), -1);
        std::vector<SolidKind> kinds;
        // Besides saving work, this reports a faulty property once per layer and not once for each
        // cell that shows the tile.
        std::map<std::pair<const Tileset*, int>, int> kindOfTile;  // cached per tile
        bool faulty = false;
        for (std::size_t i = 0; i < gids.size(); ++i) {
            const std::uint32_t gid = gids[i] & kGidMask;
            if (gid == 0) continue;
            const Tileset* ts = TilesetOf(gid);
            // On a map 10 tiles wide, i = 25 is column 5, row 2.
            const int col = static_cast<int>(i % static_cast<std::size_t>(mapWidth)), row = static_cast<int>(i / static_cast<std::size_t>(mapWidth));
            if (!ts) {
                build.problems.Error(src.file, where, "data",
                                     "tile " + std::to_string(gid) + " at column " + std::to_string(col) + ", row " +
                                         std::to_string(row) + " belongs to no tileset");
                faulty = true;
                // One message is enough: the same mistake usually repeats over many cells.
                break;
            }
            if (used && ts != used) {
                build.problems.Error(src.file, where, "data",
                                     "a tile layer draws from one tileset; this one uses " + used->label + " and " + ts->label);
                faulty = true;
                break;
            }
            used = ts;
            const int local = static_cast<int>(gid) - ts->firstGid;
            auto key = std::make_pair(ts, local);
            auto known = kindOfTile.find(key);
            int k;
            if (known != kindOfTile.end()) {
                k = known->second;
            } else {
                // Starts from the layer's settings, so a tile's properties override them one by
                // one: a tile that only sets "tag" keeps the layer's physics layer and its one-way
                // setting.
                SolidKind tk = own;
                auto tp = ts->tileProperties.find(local);
                if (tp != ts->tileProperties.end())
                    ReadSolidProps(&tp->second, tk, ts->label, "tile " + std::to_string(local));
                k = -1;
                if (tk.collides) {
                    auto same = std::find_if(kinds.begin(), kinds.end(), [&](const SolidKind& s) { return !(s < tk) && !(tk < s); });
                    // For a new kind, same is end(), so k equals the current size, and that is the
                    // index push_back fills next.
                    k = static_cast<int>(same - kinds.begin());
                    if (same == kinds.end()) kinds.push_back(tk);
                }
                kindOfTile[key] = k;
            }
            cells[i] = k;
        }
        if (faulty) return;

        // A layer of empty cells has no tileset and gets no Tilemap, which is no fault.
        if (used) {
            if (used->tileWidth != tileWidth || used->tileHeight != tileHeight || used->columns <= 0 || used->image.empty()) {
                build.problems.Error(src.file, where, "", "tileset " + used->label + " must be one image of " +
                                                              std::to_string(tileWidth) + " x " + std::to_string(tileHeight) + " tiles");
                return;
            }
            // The gids go in unmasked, unlike in the loop above, so the flip and rotation bits
            // reach the Tilemap.
            TileLayerArt art{used->image, used->tileWidth, used->tileHeight, used->columns, used->firstGid, mapWidth, mapHeight, gids};
            if (!AddTilemap(obj, std::move(art))) build.problems.Error(src.file, where, "Tilemap", "the tile data was refused");
        }

        // Checked once before the child objects are made, since Create below is used without a
        // test for null.
        if (!kinds.empty() && !ComponentRegistry::Has("BoxCollider2D")) {
            build.problems.Error(src.file, where, "BoxCollider2D", "unknown class: solid tiles need the physics library linked");
            return;
        }
        // Tiles of the layer's own kind collide on the layer object; other kinds on a child each.
        std::vector<GameObject*> holders(kinds.size(), nullptr);
        // holders runs parallel to kinds, so a merged rectangle's group picks its object directly.
        // On a layer with default settings, a kind with tag "Hazard" on physics layer 8 gets a
        // child named "Hazard tiles, layer 8"; one that differs only in being one-way is named
        // "Untagged one-way tiles".
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (kinds[k].tag == own.tag && kinds[k].layer == own.layer && kinds[k].oneWay == own.oneWay) {
                holders[k] = obj;
                continue;
            }
            std::string childName = kinds[k].tag + (kinds[k].oneWay != own.oneWay ? (kinds[k].oneWay ? " one-way tiles" : " solid tiles") : " tiles");
            if (kinds[k].layer != own.layer) childName += ", layer " + std::to_string(kinds[k].layer);
            holders[k] = build.NewObject(childName, obj);
            holders[k]->SetTag(kinds[k].tag);
            holders[k]->SetLayer(kinds[k].layer);
        }
        const float tw = static_cast<float>(tileWidth) / kPixelsPerUnit, th = static_cast<float>(tileHeight) / kPixelsPerUnit;
        // One box per merged rectangle, measured from the layer's top-left corner with y downwards
        // negative. A rectangle at column 2, row 1, three tiles wide and one high has its centre
        // at 3.5 * tw, -1.5 * th and the size 3 * tw by th. The child objects are given no
        // position of their own, so the same numbers are used for them.
        for (const TileRect& r : MergeTiles(mapWidth, mapHeight, cells)) {
            Component* box = holders[static_cast<std::size_t>(r.group)]->AddComponent(ComponentRegistry::Create("BoxCollider2D"));
            SetNamed(box, "offset", json::array({(r.col + r.width * 0.5f) * tw, -(r.row + r.height * 0.5f) * th}));
            SetNamed(box, "size", json::array({r.width * tw, r.height * th}));
            if (kinds[static_cast<std::size_t>(r.group)].oneWay) SetNamed(box, "oneWay", true);
        }
        AddPending(obj, layer, "layer '" + name + "'", true);
    }

    // Sets a field by name through the same JSON conversion as authored values. A class without
    // the field is reported and left as it is.
    void SetNamed(Component* c, const char* field, const json& v) {
        std::size_t f = FindField(*c, field);
        if (f == kNoField) {
            build.problems.Error(src.file, ObjectPath(c->gameObject()), std::string(c->ClassName()) + "." + field,
                                 "the class has no such field");
            return;
        }
        SetFieldFromJson(build, src, c, f, v);
    }

    // Places one Tiled object in this order: find its class, work out its anchor, make the game
    // object, move and turn it, size its collider, record it by id and queue its properties.
    void ReadObject(const json& o, GameObject* layerObj, double offX, double offY) {
        const int id = Whole(o, "id");
        const std::string where = "Tiled object " + std::to_string(id);
        std::string cls = Str(o, "class");
        if (cls.empty()) cls = Str(o, "type");  // Tiled 1.8 keeps an object's class as "type"
        std::string name = Str(o, "name");
        if (o.contains("template")) {
            build.problems.Error(src.file, ObjectPath(layerObj) + "/" + name, "template",
                                 "Tiled object templates (.tx) are not read; detach it (" + where + ")");
            return;
        }
        // Tiled gives positions relative to the layer, so the summed layer offsets are added
        // before the conversion to world units.
        const double x = Num(o, "x") + offX, y = Num(o, "y") + offY;
        const double w = Num(o, "width"), h = Num(o, "height"), rot = Num(o, "rotation");
        const bool point = Flag(o, "point"), ellipse = Flag(o, "ellipse");
        const bool tile = o.contains("gid");
        // A tile object from the template palette (assets/levels/objects.tsj) is a copy of its tile's class.
        if (tile && cls.empty() && Member(o, "gid")->is_number_unsigned()) {
            // The flag bits must go before the lookup, or a flipped tile object would find no
            // tileset.
            const std::uint32_t gid = Member(o, "gid")->get<std::uint32_t>() & kGidMask;
            if (const Tileset* ts = TilesetOf(gid)) {
                auto it = ts->tileClasses.find(static_cast<int>(gid) - ts->firstGid);
                if (it != ts->tileClasses.end()) cls = it->second;
            }
        }
        const json* poly = Member(o, "polyline");
        if (!poly) poly = Member(o, "polygon");
        // A shape with a drawn size. Points, polylines, polygons and shapes without width or
        // height are anchored at (x, y) itself instead of at a centre.
        const bool area = !point && !poly && w > 0 && h > 0;

        // Tiled turns a shape clockwise about its (x, y): the top-left corner, or the bottom-left for a tile.
        double cx = x, cy = y;
        // Turns the vector from the pivot to the centre and adds it to the pivot. For x = y = 100
        // and a size of 32 x 16 the centre is (116, 108), or (116, 92) for a tile, whose pivot is
        // at the bottom. Turned by 90 degrees the rectangle's centre is (100 - 8, 100 + 16) = (92,
        // 116).
        if (area) {
            const double hx = w * 0.5, hy = tile ? -h * 0.5 : h * 0.5;
            const double rad = rot * 3.14159265358979323846 / 180.0;
            cx = x + hx * std::cos(rad) - hy * std::sin(rad);
            cy = y + hx * std::sin(rad) + hy * std::cos(rad);
        }
        Placed placed;
        placed.anchor = World(cx, cy);
        if (poly && poly->is_array())
            for (const json& p : *poly) placed.points.push_back(World(x + Num(p, "x"), y + Num(p, "y")));

        GameObject* obj = nullptr;
        bool copy = false;
        // A template file wins over a component class of the same name. A class that is neither is
        // an error, while an object with no class at all becomes a bare object named after its id.
        if (!cls.empty() && build.root.Exists(TemplateLibrary::FileFor(cls))) {
            std::string why;
            const Template* t = build.templates.ForCopy(cls, build.problems, &why);
            if (!t) {
                build.problems.Error(src.file, ObjectPath(layerObj) + "/" + (name.empty() ? cls : name), "class", why + " (" + where + ")");
                return;
            }
            obj = build.CopyTemplate(*t, layerObj);
            copy = true;
        } else if (!cls.empty() && ComponentRegistry::Has(cls)) {
            obj = build.NewObject(cls, layerObj);
            obj->AddComponent(ComponentRegistry::Create(cls));
        } else if (!cls.empty()) {
            build.problems.Error(src.file, ObjectPath(layerObj) + "/" + (name.empty() ? cls : name), "class",
                                 "no template " + build.root.Display(TemplateLibrary::FileFor(cls)) +
                                     " and no component class '" + cls + "' (" + where + ")");
            return;
        } else {
            obj = build.NewObject("Object " + std::to_string(id), layerObj);
        }
        if (!name.empty()) obj->SetName(name);
        if (obj->name().find('/') != std::string::npos)
            build.problems.Error(src.file, ObjectPath(obj), "name", "an object name may not hold '/' (" + where + ")");
        // Only x and y come from the map; the depth a template gives its root is kept.
        const float z = obj->transform().position().z;
        obj->transform().SetPosition(Vec3{placed.anchor.x, placed.anchor.y, z});
        // Tiled's angle is clockwise, the world's counter-clockwise, hence the minus sign. The
        // turn is multiplied in front of the rotation a copy already has, so a template's own
        // rotation is kept and turned along.
        if (rot != 0) obj->transform().SetLocalRotation(Quat::Euler(0, 0, static_cast<float>(-rot)) * obj->transform().localRotation());

        // The drawn size sizes the object's collider; a bare rectangle or ellipse is a trigger zone. A tile
        // object's size is its picture's, not its collider's.
        if (area && !tile) {
            const float wu = static_cast<float>(w / kPixelsPerUnit), hu = static_cast<float>(h / kPixelsPerUnit);
            Component* box = obj->GetComponentByClass("BoxCollider2D");
            Component* circle = obj->GetComponentByClass("CircleCollider2D");
            // Only an object without any collider gets a zone; a template copy keeps the colliders
            // its template chose, even if that is none. The new collider is stored in box or
            // circle so that the code below sizes it like an existing one.
            if (!copy && !box && !circle) {
                const char* zone = ellipse ? "CircleCollider2D" : "BoxCollider2D";
                if (!ComponentRegistry::Has(zone)) {
                    build.problems.Error(src.file, ObjectPath(obj), zone, "unknown class: a trigger zone needs the physics library (" + where + ")");
                } else {
                    Component* c = obj->AddComponent(ComponentRegistry::Create(zone));
                    SetNamed(c, "isTrigger", true);
                    (ellipse ? circle : box) = c;
                }
            }
            // A drawn rectangle sizes only a box and a drawn ellipse only a circle; where the two
            // do not match, the collider keeps its size. The offset becomes zero because the
            // object stands at the centre of the drawn shape.
            if (box && !ellipse) {
                SetNamed(box, "offset", json::array({0, 0}));
                SetNamed(box, "size", json::array({wu, hu}));
            }
            if (circle && ellipse) {
                SetNamed(circle, "offset", json::array({0, 0}));
                // The shorter side decides, so the circle stays inside the drawn ellipse: 4 x 2
                // units give a radius of 1.
                SetNamed(circle, "radius", std::min(wu, hu) * 0.5f);
            }
        }
        placed.object = obj;
        // An object without a positive id cannot be the target of an object property. If an id
        // occurs twice, an error is recorded and the later object takes the place in byId.
        if (id > 0) {
            if (byId.count(id)) build.problems.Error(src.file, ObjectPath(obj), "id", "two objects share " + where);
            byId[id] = placed;
        }
        AddPending(obj, o, where, false, copy ? obj : nullptr);
    }

    // ------------------------------------------------------------------------------------ properties

    /// The components a property name addresses: "Class.field" or a bare "field" that one component has.
    std::vector<Component*> Targets(const PendingProperties& p, const std::string& cls, const std::string& field,
                                    std::string& error) {
        std::vector<Component*> out;
        // The object itself at index 0, followed by everything below it, parents before children.
        // Loops that start at 1 therefore look only below the object.
        std::vector<const GameObject*> tree;
        auto walk = [&](auto&& self, const GameObject* o) -> void {
            tree.push_back(o);
            for (Transform* ch : o->transform().children()) self(self, ch->gameObject());
        };
        walk(walk, p.object);
        if (!cls.empty()) {
            for (const auto& c : p.object->components())
                if (cls == c->ClassName()) out.push_back(c.get());
            // A tile layer sets every collider it made; an object, its own component or the one copy below it.
            if (p.tileLayer || out.empty()) {
                std::vector<Component*> below;
                for (std::size_t i = 1; i < tree.size(); ++i)
                    for (const auto& c : tree[i]->components())
                        if (cls == c->ClassName()) below.push_back(c.get());
                if (p.tileLayer) out.insert(out.end(), below.begin(), below.end());
                else if (below.size() == 1) out = below;
                else if (below.size() > 1) error = "several " + cls + " below this object; set it in the template";
            }
            if (out.empty() && error.empty()) error = "no " + cls + " on this object";
            // An object that carries several components of the class itself has the first one set.
            // Only a tile layer sets several at once.
            if (!out.empty() && !p.tileLayer) out.resize(1);
            // Testing the first is enough, since the targets here share one class.
            if (!out.empty() && FindField(*out.front(), field) == kNoField) {
                error = "unknown field (" + cls + " has no '" + field + "')";
                out.clear();
            }
            return out;
        }
        // A bare field name: the one component that has it (on a tile layer, every component of the one class).
        std::string owners;
        // A bare name is looked for on the object alone, not on its children; reaching a component
        // of a child takes the "Class.field" form. A tile layer searches its children too, as some
        // of its colliders sit there.
        const std::size_t scope = p.tileLayer ? tree.size() : 1;
        for (std::size_t i = 0; i < scope; ++i)
            for (const auto& c : tree[i]->components())
                if (FindField(*c, field) != kNoField) {
                    // Keeps a class from being listed again for each of its colliders: a tile
                    // layer with three boxes gives owners "BoxCollider2D". A comma in owners thus
                    // means that a second class has the field, which makes the bare name
                    // ambiguous.
                    bool sameClass = !out.empty() && std::string(out.front()->ClassName()) == c->ClassName();
                    if (out.empty() || !sameClass) owners += (owners.empty() ? "" : ", ") + std::string(c->ClassName());
                    out.push_back(c.get());
                }
        const bool oneClass = owners.find(',') == std::string::npos;
        if (out.empty()) error = "unknown property: no component of this object has a field '" + field + "'";
        else if (!oneClass || (out.size() > 1 && !p.tileLayer))
            error = "ambiguous: write Class." + field + " (" + owners + " have it)", out.clear();
        return out;
    }

    // Each property is handled on its own: a faulty one is reported and the rest of the list is
    // still applied. An entry without a value is skipped silently.
    void ApplyProperties(const PendingProperties& p) {
        for (const json& prop : *p.properties) {
            const std::string name = Str(prop, "name");
            const std::string type = Str(prop, "type", "string");
            const json* value = Member(prop, "value");
            if (!value) continue;
            const std::string objPath = ObjectPath(p.object);
            if (name == "tag" || name == "layer" || name == "collides") {
                if (p.tileLayer) continue;  // read with the tiles
                if (name == "collides") {
                    build.problems.Error(src.file, objPath, name, "only tile layers and tiles read \"collides\" (" + p.where + ")");
                } else if (name == "tag") {
                    if (value->is_string()) p.object->SetTag(value->get<std::string>());
                    else build.problems.Error(src.file, objPath, name, "expected string, got " + std::string(JsonTypeName(*value)));
                } else if (value->is_number_integer() && value->get<long long>() >= 0 && value->get<long long>() <= 31) {
                    p.object->SetLayer(value->get<int>());
                } else {
                    build.problems.Error(src.file, objPath, name, "expected a physics layer 0 to 31, got " + value->dump());
                }
                continue;
            }
            if (name == "active") {
                if (value->is_boolean()) p.object->SetActive(value->get<bool>());
                else build.problems.Error(src.file, objPath, name, "expected bool, got " + std::string(JsonTypeName(*value)));
                continue;
            }
            // "Class.field", "field", either with "[n]" for one list element.
            std::string key = name;
            long element = -1;
            // For "points[2]" the bracket is at 6 and the length is 9, so one digit is cut out,
            // element becomes 2 and key "points". At most six digits are taken, which keeps
            // std::stol within range and the index below a million.
            if (!key.empty() && key.back() == ']') {
                std::size_t open = key.rfind('[');
                const std::string digits = open == std::string::npos ? "" : key.substr(open + 1, key.size() - open - 2);
                if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 6) {
                    build.problems.Error(src.file, objPath, name, "a list index is written field[0], field[1], ...");
                    continue;
                }
                element = std::stol(digits);
                key = key.substr(0, open);
            }
            // "Mover.speed" gives class Mover and field speed. Without a dot the class stays
            // empty, which makes Targets search by field name.
            std::size_t dot = key.find('.');
            const std::string cls = dot == std::string::npos ? "" : key.substr(0, dot);
            const std::string field = dot == std::string::npos ? key : key.substr(dot + 1);
            std::string error;
            std::vector<Component*> targets = Targets(p, cls, field, error);
            if (targets.empty()) {
                build.problems.Error(src.file, objPath, name, error + " (" + p.where + ")");
                continue;
            }
            for (Component* c : targets) SetProperty(c, FindField(*c, field), element, type, *value, p);
        }
    }

    // Turns a Tiled value into JSON that the field setters understand. Object, file and colour
    // values need a translation first; others are passed on as they are. An element of -1 means
    // the whole field.
    void SetProperty(Component* c, std::size_t field, long element, const std::string& type, const json& value,
                     const PendingProperties& p) {
        const FieldInfo& f = c->Fields()[field];
        // Built from the property's own root, not from src: in a template copy, relative paths
        // start at the copy.
        const ValueSource from{src.file, p.pathRoot};
        auto set = [&](const json& v) {
            if (element >= 0) SetListElementFromJson(build, from, c, field, static_cast<std::size_t>(element), v);
            else SetFieldFromJson(build, from, c, field, v);
        };
        const std::string label = SceneBuild::FieldLabel(c, field, element);
        if (type == "object") {
            // A value that is no integer becomes -1, which finds no object and ends in the error
            // below.
            const long long id = value.is_number_integer() ? value.get<long long>() : -1;
            if (id == 0) return set(json());  // Tiled writes 0 for "none"
            // The upper bound is tested before the cast, so a large id cannot wrap round to that
            // of another object.
            auto it = id > 0 && id <= 0x7fffffff ? byId.find(static_cast<int>(id)) : byId.end();
            if (it == byId.end()) {
                build.problems.Error(src.file, ObjectPath(c->gameObject()), label,
                                     "refers to object " + std::to_string(id) + ", which the map does not have (" + p.where + ")");
                return;
            }
            const Placed& target = it->second;
            const bool wholeList = f.isList && element < 0;
            const FieldKind k = f.type.kind;
            // The target object is known, but the reference is still handed to the build as a
            // pending one, like references written as paths. References already recorded for a
            // single field are dropped first, so the map's choice replaces them.
            if (k == FieldKind::Object || k == FieldKind::ComponentRef) {
                if (wholeList) {
                    build.problems.Error(src.file, ObjectPath(c->gameObject()), label,
                                         "a list of references is set one element at a time: " + std::string(f.name) + "[0], " +
                                             f.name + "[1], ...");
                    return;
                }
                if (element >= 0) {
                    set(json());  // grows the list; the reference below fills the element
                } else {
                    build.DropReferences(c, field);
                }
                PendingReference r;
                r.component = c;
                r.field = field;
                r.element = element;
                r.target = target.object;
                r.path = "object " + std::to_string(id);
                r.file = src.file;
                build.AddReference(std::move(r));
                return;
            }
            if (k == FieldKind::Vec2 || k == FieldKind::Vec3) {
                // A marker's place; a polyline gives a list its points.
                if (wholeList) {
                    // A polyline with three points gives a list of three [x, y] pairs; an object
                    // without points gives a list holding just its anchor.
                    json pts = json::array();
                    if (target.points.empty()) pts.push_back({target.anchor.x, target.anchor.y});
                    for (Vec2 q : target.points) pts.push_back({q.x, q.y});
                    return set(pts);
                }
                return set(json::array({target.anchor.x, target.anchor.y}));
            }
            build.problems.Error(src.file, ObjectPath(c->gameObject()), label,
                                 "an object reference cannot set a " + std::string(FieldKindName(f.type.kind)) + " field");
            return;
        }
        if (type == "file" && value.is_string()) {
            const std::string path = value.get<std::string>();
            // The path is relative to the map's folder and is rewritten to start at the assets
            // root. An empty one becomes a JSON null.
            return set(path.empty() ? json() : json(AssetRoot::Beside(fileRel, path)));
        }
        // The field keeps the value it already has.
        if (type == "color" && value.is_string() && value.get<std::string>().empty()) return;  // Tiled's unset colour
        set(value);
    }

    SceneBuild& build;
    std::string fileRel;
    ValueSource src;
    // Lives as long as the reader because pending holds pointers into it; it must not be changed
    // after the first layer has been read.
    json doc;
    int mapWidth = 0, mapHeight = 0, tileWidth = 0, tileHeight = 0;
    float mapTopUnits = 0;
    std::vector<Tileset> tilesets;
    std::map<int, Placed> byId;
    std::vector<PendingProperties> pending;
};

}  // namespace

// The reader, and with it the parsed map, is gone on return. What outlasts it is the objects in
// build, the references recorded there and info.
bool ReadTiledMap(SceneBuild& build, const std::string& file, TiledMapInfo* info) {
    MapReader reader(build, file);
    return reader.Read(info);
}

// Sets the "Class.field" map properties on the shell's components. The shell must already be in
// build, its objects starting at index firstShellObject; those before it are not searched, so a
// map object with the same component class does not count.
void ApplyShellFields(SceneBuild& build, const std::string& mapFile, const TiledMapInfo& info,
                      std::size_t firstShellObject) {
    for (const auto& [name, text] : info.shellFields) {
        // ReadMapProperties only stores names with a dot that is neither first nor last, so both
        // find calls succeed. The first dot splits the name.
        const std::string cls = name.substr(0, name.find('.'));
        const std::string field = name.substr(name.find('.') + 1);
        std::vector<Component*> found;
        for (std::size_t i = firstShellObject; i < build.objects.size(); ++i)
            for (const auto& c : build.objects[i]->components())
                if (cls == c->ClassName()) found.push_back(c.get());
        // The name has no way to say which of several components is meant, so two are refused just
        // like none.
        if (found.size() != 1) {
            build.problems.Error(mapFile, "", name,
                                 "the shell holds " + std::to_string(found.size()) + " " + cls + " components, not one");
            continue;
        }
        const std::size_t index = FindField(*found.front(), field);
        if (index == kNoField) {
            build.problems.Error(mapFile, "", name, cls + " has no authored field '" + field + "'");
            continue;
        }
        // The text was written by dump(), so parsing it gives back the value the map held. The
        // null root fits a value that belongs to no template copy.
        SetFieldFromJson(build, ValueSource{mapFile, nullptr}, found.front(), index, json::parse(text));
    }
}

}  // namespace fh
