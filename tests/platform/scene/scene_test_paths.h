#pragma once
#include <string>

namespace fh::test {

/// The small asset folder the scene tests read (scenes/, templates/, levels/).
inline std::string SceneData() { return std::string(FH_SOURCE_DIR) + "/tests/platform/scene/data"; }
/// Deliberately broken files, one fault each.
inline std::string BrokenData() { return std::string(FH_SOURCE_DIR) + "/tests/platform/scene/broken"; }
/// The game's own assets.
inline std::string GameAssets() { return std::string(FH_SOURCE_DIR) + "/assets"; }

}  // namespace fh::test
