/*
 * Builds an atlas from JSON: rectangles cut from one image, and clips that are ordered lists of
 * pointers to those rectangles. LoadAtlasFile reads the text and ParseAtlas does the rest, frames
 * before clips, because a clip finds its frames by name among those already stored. Null comes
 * back when the file cannot be opened, is not valid JSON or has no "frames" object. Lesser
 * problems add a message and cost a field, frame or clip, so callers must test the pointer, not
 * whether errors is empty.
 */
#include "platform/render/atlas.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fh {

namespace {
using Json = nlohmann::json;

// Keeps the trailing slash so a file name can be appended directly: "a/b/hero.json" gives "a/b/",
// and a bare "hero.json" gives an empty string.
std::string Dir(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// On failure out is left untouched, so a caller's default survives. Fractions are accepted and cut
// off: 12.7 is read as 12.
bool ReadInt(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<int>();
    return true;
}

bool ReadFloat(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}
}  // namespace

std::unique_ptr<Atlas> ParseAtlas(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        errors.push_back("atlas " + file + ": not valid JSON");
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
        errors.push_back("atlas " + file + ": no \"frames\" object");
        return nullptr;
    }
    auto atlas = std::make_unique<Atlas>();
    atlas->file = file;
    if (!doc.contains("image") || !doc["image"].is_string()) {
        errors.push_back("atlas " + file + ": field \"image\" missing or not a string");
    } else {
        std::string img = doc["image"].get<std::string>();
        // A relative image path is taken from the atlas file's own folder, not the asset root:
        // "hero.png" in "a/b/hero.json" becomes "a/b/hero.png".
        atlas->image = (!img.empty() && img.front() == '/') ? img : Dir(file) + img;
    }
    if (doc.contains("pixelsPerUnit") && (!ReadFloat(doc, "pixelsPerUnit", atlas->pixelsPerUnit) ||
                                          atlas->pixelsPerUnit <= 0.f)) {
        errors.push_back("atlas " + file + ": field \"pixelsPerUnit\" must be a positive number; using 32");
        atlas->pixelsPerUnit = 32.f;
    }

    for (const auto& [name, j] : doc["frames"].items()) {
        const std::string where = "atlas " + file + ": frame '" + name + "'";
        if (!j.is_object()) {
            errors.push_back(where + " is not an object");
            continue;
        }
        SpriteFrame f;
        f.name = name;
        // The frame points back at its owner. The Atlas is on the heap, so this address stays
        // valid when the unique_ptr is moved to the caller.
        f.atlas = atlas.get();
        bool ok = true;
        const std::pair<const char*, int*> ints[] = {{"x", &f.x}, {"y", &f.y}, {"w", &f.w}, {"h", &f.h}};
        // The loop goes on after a bad field, so one pass reports all four. The range check below
        // runs only if they were all read.
        for (auto [key, slot] : ints)
            if (!ReadInt(j, key, *slot)) {
                errors.push_back(where + ": field \"" + key + "\" missing or not a number");
                ok = false;
            }
        if (ok && (f.w <= 0 || f.h <= 0 || f.x < 0 || f.y < 0)) {
            errors.push_back(where + ": fields \"w\" and \"h\" must be positive and \"x\", \"y\" not negative");
            ok = false;
        }
        if (j.contains("pivotX") && !ReadFloat(j, "pivotX", f.pivotX))
            errors.push_back(where + ": field \"pivotX\" is not a number; using 0.5");
        if (j.contains("pivotY") && !ReadFloat(j, "pivotY", f.pivotY))
            errors.push_back(where + ": field \"pivotY\" is not a number; using 0.5");
        if (j.contains("slice")) {
            const Json& s = j["slice"];
            bool good = s.is_array() && s.size() == 4;
            // good in the loop condition stops at the first bad number, and keeps s from being
            // indexed when it is not a list of four.
            for (std::size_t i = 0; good && i < 4; ++i) good = s[i].is_number() && s[i].get<int>() >= 0;
            if (good) {
                f.sliced = true;
                for (int i = 0; i < 4; ++i) f.slice[i] = s[i].get<int>();
            } else {
                errors.push_back(where + ": field \"slice\" must be four non-negative numbers [l, t, r, b]");
            }
        }
        // Added this late so that a frame with a bad rectangle still gets its pivot and slice
        // messages. A bad pivot or slice alone does not drop the frame.
        if (ok) atlas->frames.emplace(name, std::move(f));
    }

    if (doc.contains("clips")) {
        if (!doc["clips"].is_object()) errors.push_back("atlas " + file + ": field \"clips\" is not an object");
        else
            for (const auto& [name, j] : doc["clips"].items()) {
                const std::string where = "atlas " + file + ": clip '" + name + "'";
                if (!j.is_object() || !j.contains("frames") || !j["frames"].is_array()) {
                    errors.push_back(where + ": field \"frames\" missing or not a list");
                    continue;
                }
                SpriteClip clip;
                clip.name = name;
                // The reset is needed because ReadFloat has already stored a zero or negative
                // number in clip.fps by the time it is refused.
                if (j.contains("fps") && (!ReadFloat(j, "fps", clip.fps) || clip.fps <= 0.f)) {
                    errors.push_back(where + ": field \"fps\" must be a positive number; using 8");
                    clip.fps = 8.f;
                }
                if (j.contains("loop")) {
                    if (j["loop"].is_boolean()) clip.loop = j["loop"].get<bool>();
                    else errors.push_back(where + ": field \"loop\" is not true or false");
                }
                for (const auto& fr : j["frames"]) {
                    // An entry that is not a string takes the same path as an unknown name. The
                    // rest of the clip is kept: three entries with one unknown leave two frames.
                    auto it = fr.is_string() ? atlas->frames.find(fr.get<std::string>()) : atlas->frames.end();
                    if (it == atlas->frames.end())
                        errors.push_back(where + ": unknown frame " + fr.dump());
                    else
                        clip.frames.push_back(&it->second);
                }
                // Dropping the clip here means a stored clip has at least one frame.
                if (clip.frames.empty()) {
                    errors.push_back(where + ": no usable frames");
                    continue;
                }
                atlas->clips.emplace(name, std::move(clip));
            }
    }
    return atlas;
}

std::unique_ptr<Atlas> LoadAtlasFile(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back("atlas " + path + ": cannot open the file");
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseAtlas(ss.str(), path, errors);
}

}  // namespace fh
