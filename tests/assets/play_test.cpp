// The shipped levels played headless, as a player meets them: each test loads the real scene (or runs the
// game's own frame loop with an input script) and checks how a play ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/runner.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "tests/platform/scene/scene_test_paths.h"
#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

/// One shipped level loaded into a headless engine with a memory store, clean input and silent audio.
class ShippedLevel : public LevelTest {
protected:
    ~ShippedLevel() override { Time::SetTimeScale(1.f); }
    void Load(const std::string& scene) {
        scenes = SceneManager::Install(*engine, GameAssets());
        const bool loaded = scenes->LoadSceneNow(scene);
        std::string log;
        for (const auto& l : Debug::Lines()) log += l.text + "\n";
        ASSERT_TRUE(loaded) << log;
        Step();
        game = GameController::Instance();
        hero = FindObjectOfType<PlayerController>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(hero, nullptr);
    }
    GameObject* Panel(const std::string& name) { return engine->Find("Canvas")->FindChild(name); }
    std::shared_ptr<SceneManager> scenes;
    PlayerController* hero = nullptr;
};

/// A run of the game executable: the report it writes.
nlohmann::json Play(const std::string& scene, int frames, const std::string& script, const std::string& name) {
    const std::string dir = ::testing::TempDir();
    const std::string input = dir + "/" + name + ".input", report = dir + "/" + name + ".json", store = dir + "/" + name + ".db";
    std::ofstream(input) << script;
    std::remove(report.c_str());
    std::remove(store.c_str());
    const int status = RunGame({"--headless", "--scene", scene, "--frames", std::to_string(frames), "--seed", "1", "--input",
                                input, "--store", store, "--report", report});
    EXPECT_EQ(status, 0);
    std::ifstream in(report);
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

bool Shown(const nlohmann::json& report, const std::string& name) {
    for (const auto& o : report["objects"])
        if (o["name"] == name && o["active"].get<bool>()) return true;
    return false;
}

/// A shipped replay and the frame by which it has won (its "# frames:" line).
std::string Replay(const std::string& scene, int* wonBy) {
    std::ifstream in(std::string(FH_SOURCE_DIR) + "/replays/" + scene + ".input");
    std::string text, line;
    *wonBy = 3600;
    while (std::getline(in, line)) {
        if (line.rfind("# frames:", 0) == 0) *wonBy = std::stoi(line.substr(9));
        text += line + "\n";
    }
    return text;
}

nlohmann::json HeroAt(const nlohmann::json& report, int frame) {
    for (const auto& p : report["heroPath"])
        if (p["frame"] == frame) return p;
    ADD_FAILURE() << "no hero sample at frame " << frame;
    return {{"x", 0.f}, {"y", 0.f}};
}

const char* const kLevels[] = {"Level1", "Level2", "Level3", "LevelBoss1", "LevelBoss2", "LevelBoss3"};

// ------------------------------------------------------------------------------------------ game over

class EveryLevel : public ShippedLevel, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryLevel, AHeroKilledByHitsFallsOntoTheGameOverPanel) {
    Load(GetParam());
    for (int hit = 0; hit < 3; ++hit) game->PlayerBleed();
    ASSERT_TRUE(hero->IsDead());
    const int frames = StepUntil([&] { return Panel("Game Over Panel")->activeSelf(); }, 60 * 15);
    EXPECT_LE(frames, 60 * 15) << "the dead hero fell for ever; it is at y " << hero->transform().position().y;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(kLevels));

TEST(ShippedPlay, BossArenasLeftAloneEndOnTheGameOverPanel) {
    // With no input the first two bosses kill the hero; it must land on the panel, not fall for ever.
    for (const char* boss : {"LevelBoss1", "LevelBoss2"}) {
        const nlohmann::json r = Play(boss, 6000, "", std::string("idle") + boss);
        EXPECT_TRUE(Shown(r, "Game Over Panel")) << boss;
    }
}

// ----------------------------------------------------------------------------------------- the win

TEST(ShippedPlay, AfterAWinTheHeroStandsWhateverKeysArePressed) {
    int wonBy = 0;
    const std::string replay = Replay("Level1", &wonBy);
    // Right held, Up tapped, and the keys that walk the win panel's buttons: the hero stays put.
    const std::string keys = std::to_string(wonBy) + " press Right\n" + std::to_string(wonBy + 20) + " tap Up\n" +
                             std::to_string(wonBy + 40) + " tap Left\n" + std::to_string(wonBy + 60) + " tap Space\n";
    const nlohmann::json r = Play("Level1", wonBy + 300, replay + keys, "winhold");
    ASSERT_TRUE(Shown(r, "Win Panel"));
    const nlohmann::json at = HeroAt(r, wonBy), end = HeroAt(r, wonBy + 300);
    EXPECT_LT(std::fabs(end["x"].get<float>() - at["x"].get<float>()), 0.5f);
    EXPECT_LT(std::fabs(end["y"].get<float>() - at["y"].get<float>()), 0.5f);
    const nlohmann::json still = Play("Level1", wonBy + 300, replay, "winstill");
    EXPECT_EQ(r["store"]["Bullet"], still["store"]["Bullet"]) << "Space on the win panel spent no bullet";
}

TEST(ShippedPlay, EnterOnAWinPanelWithNoLevelAfterItLeadsToTheMap) {
    // A boss arena has no next level, nor has the last level shipped: Enter must not strand the player.
    for (const char* scene : {"LevelBoss1", "LevelBoss2", "LevelBoss3", "Level3"}) {
        int wonBy = 0;
        const std::string replay = Replay(scene, &wonBy);
        const nlohmann::json r = Play(scene, wonBy + 400, replay + std::to_string(wonBy + 200) + " tap Enter\n", "enter");
        EXPECT_EQ(r["scene"], "LevelManager") << scene;
        EXPECT_NE(r["store"].value("CurrentLevel", 99), 0) << scene;
        EXPECT_FALSE(Shown(r, "Loading Panel")) << scene;
    }
}

}  // namespace
}  // namespace fh::test
