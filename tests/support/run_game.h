#pragma once
// A run of the game executable from a test: the runner with the game's hooks, as main.cpp starts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/GameStart.h"
#include "platform/app/runner.h"

namespace fh::test {

inline int RunFernhop(const std::vector<std::string>& args) { return RunGame(args, GameStartHooks()); }

/// A JSON file's document; an empty object when there is no file.
inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

/// Runs the game with args and the report written to `report` (removed first, so an earlier run's never counts);
/// returns the report, empty when the run wrote none. A run that does not end with status 0 fails the test.
inline nlohmann::json RunForReport(std::vector<std::string> args, const std::string& report) {
    std::remove(report.c_str());
    args.insert(args.end(), {"--report", report});
    EXPECT_EQ(RunFernhop(args), 0) << "the run ends with status 0";
    return ReadJson(report);
}

}  // namespace fh::test
