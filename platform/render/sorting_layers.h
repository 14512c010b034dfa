#pragma once
#include <string>
#include <vector>

namespace fh {

/// Named sorting layers, drawn back to front in the order set here. The starting order is the assets' own
/// sorting_layers.json (a list of names, back to front), or "Default" alone without one. Each engine keeps
/// its own order.
class SortingLayers {
public:
    /// Back to front.
    static void SetOrder(std::vector<std::string> names);
    static const std::vector<std::string>& Order();
    /// Position of the layer in the order; an unknown name sorts with "Default" (reported once).
    static int IndexOf(const std::string& name);
    static bool Has(const std::string& name);
    /// Back to the starting order, read again from the assets.
    static void ResetToDefault();
    /// Changes with every new order, so cached indices know to look again.
    static unsigned Version();
};

}  // namespace fh
