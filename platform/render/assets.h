#pragma once
// Where the game's data files live. Relative paths are taken from the asset root.
#include <string>

namespace fh {

class Component;

class Assets {
public:
    /// The asset folder: $FH_ASSETS when set, else the source tree's assets/ folder.
    static const std::string& Root();
    static void SetRoot(std::string dir);
    /// An absolute path stays as it is; anything else is joined to the root.
    static std::string Path(const std::string& relative);
};

/// Writes an engine error to the debug log once per distinct text, so per-frame problems do not flood it.
void ReportOnce(const std::string& text);
/// The name of the component's object for messages ("?" while it is not attached to one).
std::string ObjectNameOf(const Component* c);
/// Forgets which errors were already reported (tests).
void ResetReports();

}  // namespace fh
