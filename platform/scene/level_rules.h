#pragma once
// What a scene must hold, as data (assets/levels/rules.json), so later work adds a line rather than code.
#include <string>
#include <vector>

#include "platform/scene/asset_root.h"
#include "platform/scene/problems.h"

namespace fh {

struct LoadedScene;

/// One rule: which scenes it binds, and one thing they must hold.
struct SceneRule {
    std::string scenes = "levels";  ///< "all", "levels" (every map), "numbered" (Level<n>), "boss" (LevelBoss<k>), or a scene name
    std::string className;          ///< components of this class: count, or min / max
    std::string objectName;         ///< objects with this name: count, or min / max
    std::string field;              ///< "Class.field": set on every component of the class
    std::string check;              ///< a layout check ("start-on-ground" of `objectName`, "inside-map", "no-solid-overlap")
    std::string exceptTag;          ///< with check: objects with this tag are spared
    std::string floorZone;          ///< a tag: a trigger zone so tagged spans the map's width below its lowest ground
    int min = 1, max = -1;          ///< max -1: no upper bound
    std::string why;                ///< shown with a failure
};

/// Reads the rule table; faults in it become problems.
std::vector<SceneRule> ReadSceneRules(const AssetRoot& root, const std::string& file, ProblemList& problems);

/// True when the rule binds the scene (isLevel: the scene is played from a level map).
bool RuleApplies(const SceneRule& rule, const std::string& sceneName, bool isLevel);

/// Checks a loaded scene against the rules; failures name `file` (the level's map or the scene file). A rule
/// on a class that is not registered yet is skipped with a note.
void CheckSceneRules(const std::vector<SceneRule>& rules, const LoadedScene& scene, bool isLevel, const std::string& file,
                     ProblemList& problems);

}  // namespace fh
