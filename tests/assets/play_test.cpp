// The shipped levels played headless, as a player meets them: each test loads the real scene (or runs the
// game's own frame loop with an input script) and checks how a play ends.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fh::test
