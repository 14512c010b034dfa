#pragma once
#include <optional>
#include <string>

#include "platform/app/game_hooks.h"

namespace fh {

/// The game's hooks for the runner: a run starts on "Home", the report follows the object named "Player", and
/// a level started from the command line finds the store as the map's start button leaves it.
GameHooks GameStartHooks();

/// The level number of "Level7" or "LevelBoss2" (negative for a boss, any case), if the number fits an int.
std::optional<int> LevelNumberOfScene(const std::string& scene);

}  // namespace fh
