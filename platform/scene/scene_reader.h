#pragma once
// Scene and template files (JSON). A scene file holds {"objects": [...]}, a template file {"root": {...}}; the
// object entries are the same in both. The designer's guide (docs/level-design.md) describes every key.
#include <string>

namespace fh {

class GameObject;
class SceneBuild;

/// Reads a scene file ("scenes/Home.json"): its objects become first-level objects of build. References are
/// recorded, not resolved (build.Resolve() does that once every file of the scene is in). False on any fault.
bool ReadSceneFile(SceneBuild& build, const std::string& file);

/// Reads a template file; its root is the first object it adds to build (named `name` unless the file says
/// otherwise). Null when the file cannot be read at all; other faults are recorded in build.problems.
GameObject* ReadTemplateFile(SceneBuild& build, const std::string& file, const std::string& name);

}  // namespace fh
