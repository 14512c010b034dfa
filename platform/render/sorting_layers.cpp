#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/render/assets.h"

namespace fh {

namespace {

// The game names its layers, back to front, in sorting_layers.json beside its other assets; without that file
// everything draws on "Default".
std::vector<std::string> DefaultOrder() {
    const std::string path = Assets::Path("sorting_layers.json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return {"Default"};
    std::stringstream ss;
    ss << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
    std::vector<std::string> names;
    if (doc.is_array())
        for (const auto& j : doc) {
            if (!j.is_string()) {
                names.clear();
                break;
            }
            names.push_back(j.get<std::string>());
        }
    if (names.empty()) {
        ReportOnce("sorting layers " + path + ": must be a list of layer names, back to front; drawing on 'Default'");
        return {"Default"};
    }
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.push_back("Default");
    return names;
}

// Versions count over every engine, so a renderer's cached index never matches another engine's order.
unsigned g_version = 1;

// The current engine's layer order.
struct LayerOrder {
    std::vector<std::string> names = DefaultOrder();
    unsigned version = ++g_version;
};

LayerOrder& Layers() { return CurrentState<LayerOrder>(); }
std::vector<std::string>& Names() { return Layers().names; }

}  // namespace

void SortingLayers::SetOrder(std::vector<std::string> names) {
    Layers().names = std::move(names);
    Layers().version = ++g_version;
}
unsigned SortingLayers::Version() { return Layers().version; }
const std::vector<std::string>& SortingLayers::Order() { return Names(); }
void SortingLayers::ResetToDefault() {
    Layers().names = DefaultOrder();
    Layers().version = ++g_version;
}

bool SortingLayers::Has(const std::string& name) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& n = Names();
    // Most objects sit on a handful of layers: a linear scan of six names beats hashing.
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    if (!name.empty()) ReportOnce("Sorting layer '" + name + "' is not in the layer order; drawn with 'Default'.");
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == "Default") return static_cast<int>(i);
    return 0;
}

}  // namespace fh
