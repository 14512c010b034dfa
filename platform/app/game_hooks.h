#pragma once
#include <functional>
#include <string>

namespace fh {

/// What the runner asks of the game it runs: where a run starts, whom the report follows, and what starting a
/// scene straight from the command line sets up. The defaults run the engine's own demo and follow no one.
struct GameHooks {
    /// Puts back what a scene start changed; called when that scene fails to load.
    using Undo = std::function<void()>;

    /// The scene a run starts in when no --scene is given.
    std::string firstScene = "Demo";
    /// The scenes --help suggests for --scene.
    std::string sceneHelp = "Demo";
    /// The object whose path a run's report samples (none when empty).
    std::string heroName;
    /// Called before a scene the game has loads from the command line; may return an undo (or nothing).
    std::function<Undo(const std::string& scene)> startScene;
};

}  // namespace fh
