#pragma once
#include <string>
#include <vector>

namespace fh {

/// Named sorting layers, drawn back to front in the order set here.
class SortingLayers {
public:
    /// Back to front. The default order is Background, Default, Ground, Player, Control, UI.
    static void SetOrder(std::vector<std::string> names);
    static const std::vector<std::string>& Order();
    /// Position of the layer in the order; an unknown name sorts with "Default" (reported once).
    static int IndexOf(const std::string& name);
    static bool Has(const std::string& name);
    static void ResetToDefault();
    /// Changes with every new order, so cached indices know to look again.
    static unsigned Version();
};

}  // namespace fh
