// The hero and the thin platforms of assets/levels/OneWayYard.tmj: up through the one-way planks and onto them,
// but only a bump under the solid platform beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"
#include "tests/platform/scene/scene_test_paths.h"

namespace fh::test {
namespace {

/// The hero's path (feet y every 10 frames) through a headless run of the yard with this script.
std::vector<std::pair<double, double>> HeroPath(const std::string& script, int frames, const std::string& name) {
    const std::string dir = ::testing::TempDir();
    const std::string input = dir + "/" + name + ".input";
    std::ofstream(input) << script;
    const nlohmann::json r = RunForReport({"--headless", "--scene", "OneWayYard", "--frames", std::to_string(frames),
                                           "--seed", "1", "--assets", GameAssets(), "--input", input},
                                          dir + "/" + name + ".json");
    std::vector<std::pair<double, double>> path;
    for (const auto& p : r["heroPath"]) path.emplace_back(p["x"].get<double>(), p["y"].get<double>());
    return path;
}

double Highest(const std::vector<std::pair<double, double>>& path) {
    double top = -1e9;
    for (const auto& p : path) top = std::max(top, p.second);
    return top;
}

TEST(OneWayYard, TheHeroJumpsUpThroughAThinPlankAndStandsOnIt) {
    const auto path = HeroPath("20 tap Up\n", 150, "oneway_up");  // starts under the planks, their top at y = 5
    ASSERT_FALSE(path.empty());
    EXPECT_GT(Highest(path), 5.5) << "the planks stopped the hero on the way up";
    EXPECT_NEAR(path.back().second, 5.0, 0.02) << "the hero came down onto the planks, not through them";
}

TEST(OneWayYard, UnderTheSolidPlatformTheSameJumpOnlyBumpsTheHead) {
    const auto path = HeroPath("10 press Right\n110 release Right\n130 tap Up\n", 220, "oneway_solid");
    ASSERT_FALSE(path.empty());
    EXPECT_GT(path.back().first, 12.5) << "the hero should stand under the solid platform";
    EXPECT_LT(Highest(path), 3.2);
    EXPECT_NEAR(path.back().second, 2.0, 0.02);
}

}  // namespace
}  // namespace fh::test
