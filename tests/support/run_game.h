#pragma once
// A run of the game executable from a test: the runner with the game's hooks, as main.cpp starts it.
#include <string>
#include <vector>

#include "level/GameStart.h"
#include "platform/app/runner.h"

namespace fh::test {

inline int RunFernhop(const std::vector<std::string>& args) { return RunGame(args, GameStartHooks()); }

}  // namespace fh::test
