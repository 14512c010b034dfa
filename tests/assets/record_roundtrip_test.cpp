// A windowed play recorded with --record plays back headless to the same end, frame for frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"
#include "tests/platform/scene/scene_test_paths.h"

namespace fh::test {
namespace {


TEST(Record, AWindowedPlayRecordedPlaysBackHeadlessToTheSamePositions) {
    // The window needs no screen: SDL's dummy driver. The run is paced at 60 frames a second, so keep it short.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dir = ::testing::TempDir();
    const std::string script = dir + "/played.input", recording = dir + "/recorded.input";
    const std::string windowed = dir + "/windowed.json", headless = dir + "/headless.json";
    // The "player": runs right, jumps the first mushroom, fires, stops.
    std::ofstream(script) << "10 press Right\n75 tap Up\n90 tap Space\n100 press Space\n104 release Space\n115 release Right\n";
    for (const std::string& f : {recording, windowed, headless}) std::remove(f.c_str());

    ASSERT_EQ(RunFernhop({"--scene", "Level1", "--frames", "130", "--assets", GameAssets(), "--input", script, "--record",
                       recording, "--report", windowed}),
              0);
    std::ifstream in(recording);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "# scene: Level1");
    ASSERT_EQ(RunFernhop({"--headless", "--scene", "Level1", "--frames", "130", "--seed", "1", "--assets", GameAssets(), "--input",
                       recording, "--report", headless}),
              0);

    const nlohmann::json a = ReadJson(windowed), b = ReadJson(headless);
    ASSERT_TRUE(a.contains("objects") && b.contains("objects"));
    ASSERT_EQ(a["objects"].size(), b["objects"].size());
    for (std::size_t i = 0; i < a["objects"].size(); ++i) {
        const auto& x = a["objects"][i];
        const auto& y = b["objects"][i];
        EXPECT_EQ(x["name"], y["name"]);
        EXPECT_EQ(x["position"], y["position"]) << x["name"];
        EXPECT_EQ(x["active"], y["active"]) << x["name"];
    }
    EXPECT_EQ(a["store"], b["store"]);
    for (const auto& o : a["objects"])
        if (o["name"] == "Player") { EXPECT_GT(o["position"][0].get<double>(), 8.0) << "the play went somewhere"; }
}

}  // namespace
}  // namespace fh::test
