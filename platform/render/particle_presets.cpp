/*
 * Keeps named particle looks read from a JSON file and lays one over a caller's values on request.
 * The first Apply reads the file into a store shared by the whole program, and later calls use
 * what is in memory. SetFile empties that store, so the next Apply reads again. A value of the
 * wrong type is reported and leaves its field alone, while the rest of the preset still applies.
 */
#include "platform/render/particle_presets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/render/assets.h"

namespace fh {

namespace {
using Json = nlohmann::json;

struct Presets {
    std::string file;
    bool loaded = false;
    std::unordered_map<std::string, Json> byName;
};
Presets& Store() {
    static Presets p;
    return p;
}

// Marks the store loaded before touching the file, so a missing or malformed file is tried once
// and not on every Apply; only SetFile makes it try again.
void Load() {
    Presets& p = Store();
    if (p.loaded) return;
    p.loaded = true;
    const std::string path = p.file.empty() ? Assets::Path("particles.json") : p.file;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // no presets: effects use their authored values
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the check
    // below turns into a report.
    Json doc = Json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        ReportOnce("particle presets " + path + ": not a JSON object of named presets");
        return;
    }
    for (const auto& [name, j] : doc.items()) {
        if (!j.is_object()) ReportOnce("particle presets " + path + ": preset '" + name + "' is not an object");
        else p.byName.emplace(name, j);
    }
}

void Problem(const std::string& preset, const std::string& field, const char* want) {
    const Presets& p = Store();
    const std::string path = p.file.empty() ? Assets::Path("particles.json") : p.file;
    ReportOnce("particle presets " + path + ": preset '" + preset + "' field \"" + field + "\" must be " + want);
}
}  // namespace

void ParticlePresets::SetFile(std::string path) {
    Presets& p = Store();
    p.file = std::move(path);
    p.loaded = false;
    p.byName.clear();
}

bool ParticlePresets::Apply(const std::string& name, ParticleLook& look) {
    Load();
    auto it = Store().byName.find(name);
    if (it == Store().byName.end()) return false;
    for (const auto& item : it->second.items()) {
        // Plain references, not a structured binding: clang 14 (the fuzz build) cannot capture those.
        const std::string& key = item.key();
        const auto& v = item.value();
        auto num = [&](float& out) {
            if (v.is_number()) out = v.get<float>();
            else Problem(name, key, "a number");
        };
        if (key == "burstCount") {
            // The type of the JSON number counts: 8 is accepted, but 8.0 is parsed as a float and
            // refused, as is -1.
            if (v.is_number_integer() && v.get<int>() >= 0) look.burstCount = v.get<int>();
            else Problem(name, key, "a whole number, 0 or more");
        } else if (key == "lifetime") num(look.lifetime);
        else if (key == "speed") num(look.speed);
        else if (key == "speedRandom") num(look.speedRandom);
        else if (key == "spread") num(look.spread);
        else if (key == "gravity") num(look.gravity);
        else if (key == "startSize") num(look.startSize);
        else if (key == "endSize") num(look.endSize);
        else if (key == "startColor" || key == "endColor") {
            Color& c = key == "startColor" ? look.startColor : look.endColor;
            // The array test comes first and the loop stops at the first entry that is not a
            // number, so the reads below only see three or four numbers. [1, 0.5, 0] gets alpha 1.
            bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
            for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
            if (ok) c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
            else Problem(name, key, "[r, g, b] or [r, g, b, a] in 0..1");
        } else if (key == "sprite") {
            if (v.is_string()) look.sprite = v.get<std::string>();
            else Problem(name, key, "a sprite or clip name");
        } else if (key == "looping") {
            if (v.is_boolean()) look.looping = v.get<bool>();
            else Problem(name, key, "true or false");
        } else {
            Problem(name, key, "one of the known fields (this one is unknown)");
        }
    }
    // True means the preset was found, even if some of its fields were refused.
    return true;
}

}  // namespace fh
