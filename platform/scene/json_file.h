#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/scene/asset_root.h"
#include "platform/scene/problems.h"

namespace fh {

/// Reads and parses a JSON file; a missing file or a syntax error becomes one error naming the file (and the
/// line and column of a syntax error).
bool ReadJsonFile(const AssetRoot& root, const std::string& rel, nlohmann::json& out, ProblemList& problems);

/// "string", "int", "float", "bool", "list", "object", "null": how a value reads in an error line.
const char* JsonTypeName(const nlohmann::json& v);

}  // namespace fh
