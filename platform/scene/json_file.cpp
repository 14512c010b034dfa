#include "platform/scene/json_file.h"

#include <nlohmann/json.hpp>

namespace fh {

bool ReadJsonFile(const AssetRoot& root, const std::string& rel, nlohmann::json& out, ProblemList& problems) {
    std::string error;
    auto text = root.ReadText(rel, &error);
    if (!text) {
        problems.Error(root.Display(rel), "", "", error);
        return false;
    }
    try {
        out = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string what = e.what();
        std::size_t cut = what.find("] ");
        problems.Error(root.Display(rel), "", "", cut == std::string::npos ? what : what.substr(cut + 2));
        return false;
    }
    return true;
}

const char* JsonTypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "int";
        case nlohmann::json::value_t::number_float: return "float";
        case nlohmann::json::value_t::boolean: return "bool";
        case nlohmann::json::value_t::array: return "list";
        case nlohmann::json::value_t::object: return "object";
        case nlohmann::json::value_t::null: return "null";
        default: return "value";
    }
}

}  // namespace fh
