/*
 * Turns names relative to one data folder into file system paths, display names, file text and
 * sorted listings. The constructor settles the root and its label, and the file queries build
 * their paths through Full. They use error codes, so a missing file or folder gives false, no
 * value or an empty list.
 */
#include "platform/scene/asset_root.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fh {

namespace fs = std::filesystem;

AssetRoot::AssetRoot(fs::path root) : root_(std::move(root)) {
    fs::path p = root_.lexically_normal();
    if (!p.empty() && !p.has_filename()) p = p.parent_path();  // "assets/" names the folder "assets"
    label_ = p.filename().string();
    // A root of "." is labelled by its whole path. An empty root leaves the label empty, and
    // Display then adds no prefix.
    if (label_.empty() || label_ == ".") label_ = p.string();
}

fs::path AssetRoot::Full(std::string_view rel) const { return root_ / fs::path(std::string(rel)); }

std::string AssetRoot::Display(std::string_view rel) const {
    return label_.empty() ? std::string(rel) : label_ + "/" + std::string(rel);
}

std::string AssetRoot::Beside(std::string_view fromRel, std::string_view written) {
    fs::path base = fs::path(std::string(fromRel)).parent_path();
    // The path is worked out as text, without looking at the disk: "../tiles/a.png" written in
    // "levels/Level1.tmj" becomes "tiles/a.png".
    return (base / fs::path(std::string(written))).lexically_normal().generic_string();
}

bool AssetRoot::Exists(std::string_view rel) const {
    std::error_code ec;
    return fs::is_regular_file(Full(rel), ec);
}

std::optional<std::string> AssetRoot::ReadText(std::string_view rel, std::string* error) const {
    std::error_code ec;
    fs::path full = Full(rel);
    if (!fs::is_regular_file(full, ec)) {
        if (error) *error = "file not found";
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> AssetRoot::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = Full(folder);
    if (!fs::is_directory(dir, ec)) return out;
    // An error while walking ends the loop, and the files found so far are still returned.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        if (name.front() == '.') continue;  // editor and round-trip scratch files
        out.push_back(fs::relative(it->path(), root_, ec).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace fh
