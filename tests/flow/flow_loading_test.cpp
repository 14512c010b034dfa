/*
 * Tests a loading screen against real scene files in a temporary folder. The fixture writes two
 * tiny scenes, each with one marker object, and Ready installs a scene manager on that folder
 * before it builds the level. The tests then ask for a level by name or through the game and step
 * frames. The marker, the panel and the manager's load history show whether the switch took place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/scene_manager.h"
#include "tests/flow/flow_fixture.h"

namespace fh::test {
namespace {

class LoadingTest : public FlowTest {
protected:
    LoadingTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders, since the destructor deletes the whole tree.
        root = std::filesystem::temp_directory_path() / ("fh_flow_loading_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "scenes");
        // The unnamed stream dies at the end of the statement, which flushes and closes the file
        // before a test can load it.
        std::ofstream(root / "scenes" / "Level7.json") << R"({"objects": [{"name": "Level seven marker"}]})";
        std::ofstream(root / "scenes" / "LevelManager.json") << R"({"objects": [{"name": "Map marker"}]})";
    }
    ~LoadingTest() override { std::filesystem::remove_all(root); }

    void Ready() {
        scenes = SceneManager::Install(*engine, root);
        BuildFlowLevel();
        Step();
    }
    std::filesystem::path root;
    std::shared_ptr<SceneManager> scenes;
};

TEST_F(LoadingTest, TheTextCyclesEveryHalfSecondOfGameTime) {
    Ready();
    UiText* text = loadingScreen->loadingText;
    // Ready has already stepped once, so the text it left counts as frame 1 and the loop starts at
    // 2.
    std::vector<std::pair<int, std::string>> changes{{1, text->text}};
    for (int f = 2; f <= 140; ++f) {
        Step();
        if (text->text != changes.back().second) changes.emplace_back(f, text->text);
    }
    // More than half a second: the 33rd frame of 1/64 s after the last change.
    const std::vector<std::pair<int, std::string>> expect = {
        {1, "LOADING."}, {33, "LOADING.."}, {66, "LOADING..."}, {99, "LOADING."}, {132, "LOADING.."}};
    EXPECT_EQ(changes, expect);

    Time::SetTimeScale(0.f);
    // The last change came at frame 132 and the loop ended at 140. At normal speed the next would
    // come at 165, well within these 64 frames.
    Step(64);
    EXPECT_EQ(text->text, "LOADING..") << "the cycle stands still at time scale 0";
}

TEST_F(LoadingTest, TheLoadingPanelStaysAtLeastASecondAndTheSceneNameIgnoresCase) {
    Ready();
    for (const char* asked : {"level7", "Level7", "LEVEL7"}) {
        engine->ClearScene();
        BuildFlowLevel();
        Step();
        // Taken after the rebuild, so the load of an earlier round can't be mistaken for this one.
        const std::size_t switches = scenes->LoadHistory().size();
        loadingScreen->LoadLevel(asked);
        EXPECT_TRUE(loadingPanel->activeSelf());
        int frames = 0;
        // The limit of 2000 turns a load that never ends into a failed assertion instead of a
        // hang. The first 64 frames run at full speed; after that the 1 ms sleeps give the reader
        // nearly two seconds of real time.
        while (scenes->LoadHistory().size() == switches && frames < 2000) {
            Step();
            ++frames;
            if (frames > 64) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the reader's thread
        }
        ASSERT_EQ(scenes->LoadHistory().size(), switches + 1) << asked;
        EXPECT_GE(frames, 64) << "the panel shows a full second even when the scene is read at once";
        EXPECT_EQ(scenes->ActiveSceneName(), "Level7") << asked;
        EXPECT_NE(engine->Find("Level seven marker"), nullptr);
        EXPECT_EQ(engine->Find("GameController"), nullptr) << "the old scene is gone";
    }
}

TEST_F(LoadingTest, AMissingSceneHidesThePanelAgainAndTheLevelStays) {
    Ready();
    loadingScreen->LoadLevel("Level8");  // there is no such level
    EXPECT_TRUE(loadingPanel->activeSelf());
    Step(63);  // frames of 1/64 s
    EXPECT_TRUE(loadingPanel->activeSelf()) << "the panel still shows its full second";
    // 63 frames are 63/64 s, just short of the second; two more make 65/64 s, just past it.
    Step(2);
    EXPECT_FALSE(loadingPanel->activeSelf()) << "the player gets the level back";
    EXPECT_NE(engine->Find("GameController"), nullptr);
    EXPECT_TRUE(scenes->LoadHistory().empty());
}

TEST_F(LoadingTest, ALevelsButtonsLoadTheirScenesThroughTheLoadingScreen) {
    Ready();
    game->BackToMap();
    ASSERT_LE(StepUntil([&] {
        // Game frames pass far faster than real time, so each check sleeps a little to let the
        // scene be read.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return engine->Find("Map marker") != nullptr;
    }, 2000), 2000);
    EXPECT_EQ(scenes->ActiveSceneName(), "LevelManager");
}

}  // namespace
}  // namespace fh::test
