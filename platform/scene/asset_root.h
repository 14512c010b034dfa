#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

/// The game's data folder. Files are named by '/'-separated paths from it ("levels/Level1.tmj"), and shown to
/// people with the folder's own name in front ("assets/levels/Level1.tmj") so a line points at the file.
class AssetRoot {
public:
    explicit AssetRoot(std::filesystem::path root);

    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path Full(std::string_view rel) const;
    std::string Display(std::string_view rel) const;
    /// A path written inside file `fromRel` (relative to that file's folder), as a path from the root.
    static std::string Beside(std::string_view fromRel, std::string_view written);
    bool Exists(std::string_view rel) const;
    /// The file's text, or nothing with *error set ("cannot open file").
    std::optional<std::string> ReadText(std::string_view rel, std::string* error) const;
    /// Files under folder (and its sub-folders) whose names end in extension, sorted, as paths from the root.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

private:
    std::filesystem::path root_;
    std::string label_;
};

}  // namespace fh
