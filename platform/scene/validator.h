#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace fh {

/// The outcome of checking every scene, template and level map in an assets folder.
struct ValidationReport {
    std::vector<std::string> problems;  ///< "file:object:field: message", each once, in the order found
    std::vector<std::string> notes;     ///< remarks that are not faults (rules skipped for classes not built yet)
    int scenes = 0, templates = 0, maps = 0;
};

/// Loads every template (templates/), every scene file (scenes/, shells as part of their levels) and every
/// level map (levels/*.tmj, in its shell), resolves every reference, checks that tileset images exist and
/// checks each scene against the rule table levels/rules.json.
ValidationReport ValidateAssets(const std::filesystem::path& assetsRoot);

/// The problems alone.
std::vector<std::string> ValidateAll(const std::string& assetsRoot);

/// `fernhop --validate`: prints notes, problems and a summary line to out. Returns the exit status: 0 when
/// clean, 1 when there are problems, 2 when assetsRoot is not a folder.
int RunValidate(const std::string& assetsRoot, std::ostream& out);

}  // namespace fh
