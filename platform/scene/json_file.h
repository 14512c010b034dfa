#pragma once
#include <nlohmann/json_fwd.hpp>
#include <cstddef>
#include <string>

#include "platform/scene/asset_root.h"
#include "platform/scene/problems.h"

namespace fh {

/// How deep arrays and objects may nest in a scene, template, map or rule file: far past any real file, short
/// of what would exhaust the stack of the readers that walk the tree.
inline constexpr std::size_t kMaxJsonDepth = 128;

/// Parses JSON text; false with a message (naming the line and column of a syntax error, the member being
/// read for a number too large or nesting too deep) on any fault. Never throws.
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string* error);

/// Reads and parses a JSON file; a missing file or any fault of ParseJsonText becomes one error naming the file.
bool ReadJsonFile(const AssetRoot& root, const std::string& rel, nlohmann::json& out, ProblemList& problems);

/// "string", "int", "float", "bool", "list", "object", "null": how a value reads in an error line.
const char* JsonTypeName(const nlohmann::json& v);

}  // namespace fh
