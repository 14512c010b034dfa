#pragma once
// Authored field values from data. Every reader (scene files, templates, Tiled properties) goes through here,
// so a field takes the same spellings wherever it is written.
#include <nlohmann/json_fwd.hpp>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fh {

class SceneBuild;
class GameObject;

/// Where a value was written: the file as shown in errors, and the root of that file's tree (templates) that
/// relative paths start from; null in a scene.
struct ValueSource {
    std::string file;
    GameObject* fileRoot = nullptr;
};

inline constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

/// The index of the authored field called name in c, or kNoField.
std::size_t FindField(const Component& c, std::string_view name);

/// Sets authored field `field` of c from a JSON value. Object and component references are recorded in build
/// and pointed at their targets by build.Resolve(). False, with an error naming the file, the object and the
/// field, when the value does not fit.
bool SetFieldFromJson(SceneBuild& build, const ValueSource& src, Component* c, std::size_t field, const nlohmann::json& v);
/// Sets one element of a list field, growing the list when needed (Tiled has no lists: "points[2]").
bool SetListElementFromJson(SceneBuild& build, const ValueSource& src, Component* c, std::size_t field,
                            std::size_t element, const nlohmann::json& v);

// Value spellings shared with the object readers; false with *error set when v does not fit.
bool JsonToVec2(const nlohmann::json& v, Vec2& out, std::string* error);
/// [x, y] (z = 0), [x, y, z] or {"x":, "y":, "z":}.
bool JsonToVec3(const nlohmann::json& v, Vec3& out, std::string* error);
/// A number (degrees about the screen axis), [x, y, z] Euler degrees, or a quaternion [x, y, z, w] /
/// {"x":, "y":, "z":, "w":}.
bool JsonToRotation(const nlohmann::json& v, Quat& out, std::string* error);
/// [r, g, b] or [r, g, b, a] in 0..1, {"r":, "g":, "b":, "a":}, or Tiled's "#RRGGBB" / "#AARRGGBB".
bool JsonToColor(const nlohmann::json& v, Color& out, std::string* error);
/// A number is the mask's bits; a list or a text ("9, 10") names layers.
bool JsonToLayerMask(const nlohmann::json& v, LayerMask& out, std::string* error);

}  // namespace fh
