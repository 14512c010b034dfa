#pragma once
// Checks of a level's layout as placed in its map, before anything moves: where the hero starts, whether the
// placed objects lie inside the map, and whether solid things were put inside each other. Rule table entries
// name them with "check" (assets/levels/rules.json).
#include <string>

#include "platform/scene/problems.h"

namespace fh {

struct LoadedScene;

/// The checks a rule may name.
bool IsLayoutCheck(const std::string& check);

/// Runs one check on a loaded level. `object` names the object a check is about ("start-on-ground": the start
/// point); `exceptTag` spares objects with that tag ("inside-map": zones meant to lie under the map). Failures
/// name `file` and the object at fault.
void RunLayoutCheck(const std::string& check, const LoadedScene& scene, const std::string& object,
                    const std::string& exceptTag, const std::string& file, const std::string& because,
                    ProblemList& problems);

}  // namespace fh
