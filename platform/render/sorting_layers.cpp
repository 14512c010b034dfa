#include "platform/render/sorting_layers.h"

#include <algorithm>

#include "platform/render/assets.h"

namespace fh {

namespace {
std::vector<std::string> DefaultOrder() { return {"Background", "Default", "Ground", "Player", "Control", "UI"}; }
unsigned g_version = 1;
std::vector<std::string>& Names() {
    static std::vector<std::string> names = DefaultOrder();
    return names;
}
}  // namespace

void SortingLayers::SetOrder(std::vector<std::string> names) {
    Names() = std::move(names);
    ++g_version;
}
unsigned SortingLayers::Version() { return g_version; }
const std::vector<std::string>& SortingLayers::Order() { return Names(); }
void SortingLayers::ResetToDefault() {
    Names() = DefaultOrder();
    ++g_version;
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
