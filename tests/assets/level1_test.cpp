/*
 * Checks the shipped first level from three sides: loaded into an engine inside the test,
 * validated with the rest of the assets, and played by a scripted headless run that leaves a JSON
 * report. The fixture loads the scene before each of its tests, and several tests then parse the
 * map file themselves and compare the live objects with it, so moving things in the map does not
 * break them. A last check holds the README's controls section to a list of words.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "mechanics/HelpController.h"
#include "tests/support/run_game.h"
#include "platform/render/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/tilemap.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/validator.h"
#include "tests/platform/scene/scene_test_paths.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

class Level1Test : public SceneTest {
protected:
    void SetUp() override {
        engine->AddSystem(std::make_shared<PhysicsWorld>());
        manager = SceneManager::Install(*engine, GameAssets());
        // The name is given in lower case, yet the first test expects the active scene to be
        // called Level1, so the lookup has to ignore case. A failure here is fatal, and gtest then
        // skips the test's body. The last debug line is read only if there is one, as back() on an
        // empty list is undefined.
        ASSERT_TRUE(manager->LoadSceneNow("level1")) << ::testing::PrintToString(Debug::Lines().empty() ? "" : Debug::Lines().back().text);
    }
    std::shared_ptr<SceneManager> manager;
};

// The shipped level changes as designers work on it: these checks read the map itself for what to expect.
nlohmann::json ReadLevel1() {
    std::ifstream in(GameAssets() + "/levels/Level1.tmj");
    // A file that did not open makes parse throw, which fails the calling test instead of handing
    // it an empty map.
    return nlohmann::json::parse(in);
}

TEST_F(Level1Test, GroundTilesBecomeFewMergedBoxesCoveringExactlyTheSolidTiles) {
    EXPECT_EQ(manager->ActiveSceneName(), "Level1");
    GameObject* ground = engine->Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag(), "wall");
    EXPECT_EQ(ground->layer(), 8);
    ASSERT_NE(ground->GetComponent<Tilemap>(), nullptr);
    EXPECT_EQ(ground->GetComponent<Tilemap>()->tileset, "sprites/tiles_world1.png");
    // In Tiled's data 0 marks an empty cell. The ids are read as long long because Tiled keeps its
    // flip flags in the top bits, which overflow a 32-bit int.
    int solid = 0;
    const nlohmann::json map = ReadLevel1();
    for (const auto& layer : map["layers"])
        if (layer["name"] == "Ground")
            for (const auto& gid : layer["data"]) solid += gid.get<long long>() != 0 ? 1 : 0;
    // A tile is one world unit square, so areas compare directly with the tile count: a box of 10
    // by 2 adds 20.
    float area = 0;
    int boxes = 0;
    for (auto* b : ground->GetComponents<BoxCollider2D>()) {
        area += b->size.x * b->size.y;
        ++boxes;
    }
    EXPECT_FLOAT_EQ(area, static_cast<float>(solid)) << "the boxes cover the solid tiles, no more, no less";
    // Asks for at least 8 tiles to a box on average: 400 solid tiles allow 50 boxes at most.
    EXPECT_LE(boxes * 8, solid) << boxes << " boxes for " << solid << " tiles: rows and runs are merged";
    EXPECT_TRUE(engine->Find("Decor")->GetComponents<BoxCollider2D>().empty());
}

TEST_F(Level1Test, StartPointEndFlagAndHeroAreWhereTheMapPutsThem) {
    const nlohmann::json map = ReadLevel1();
    // The height in tiles is also the world y of the map's top edge, from which Tiled counts down.
    const float top = map["height"].get<float>();
    auto at = [&](const std::string& name) {
        for (const auto& layer : map["layers"])
            if (layer["type"] == "objectgroup")
                for (const auto& o : layer["objects"])
                    if (o["name"] == name) {
                        // A rectangle hangs from its top-left corner, a tile object (a palette picture) stands
                        // on its bottom-left one; either is placed at its middle.
                        const float w = o.value("width", 0.0f), h = o.value("height", 0.0f);
                        // In a map 20 tiles high, a 32 pixel high object at y 544 has its middle
                        // at 20 - 560 / 32 = 2.5 as a rectangle, but at 20 - 528 / 32 = 3.5 as a
                        // tile object. A point has no height, so it lands on 3 either way.
                        const float down = o.contains("gid") ? -h / 2 : h / 2;
                        return Vec3{(o["x"].get<float>() + w / 2) / 32.f, top - (o["y"].get<float>() + down) / 32.f, 0};
                    }
        // ASSERT macros return nothing, so they cannot be used in a lambda that returns a Vec3;
        // the failure is recorded and the test goes on.
        ADD_FAILURE() << "no object " << name << " in the map";
        return Vec3{};
    };
    EXPECT_EQ(engine->Find("StartPoint")->transform().position(), at("StartPoint"));
    // Compared before the test steps a frame, so the hero has not moved yet.
    EXPECT_EQ(engine->Find("Player")->transform().position(), at("StartPoint"));
    GameObject* target = engine->Find("Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->transform().position(), at("Target"));
    EXPECT_TRUE(target->GetComponent<BoxCollider2D>()->isTrigger);
    GameObject* pit = engine->Find("Pit");
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->tag(), "Game Over");
    EXPECT_EQ(pit->transform().position(), at("Pit"));
}

TEST_F(Level1Test, ABoxDroppedOnTheGroundComesToRestOnItAndOneOverThePitFalls) {
    const Vec3 start = engine->Find("StartPoint")->transform().position();  // the hero's feet, on the ground
    engine->DestroyImmediate(engine->Find("Player"));  // the crate drops where the hero stands
    // The crate keeps the collider's default size of one unit, so its underside starts one unit
    // above the ground.
    GameObject* crate = Make("Crate", start + Vec3{0, 1.5f, 0});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>();
    GameObject* faller = Make("Faller", engine->Find("Pit")->transform().position() + Vec3{0, 6, 0});
    faller->AddComponent<Rigidbody2D>();
    faller->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    Step(180);
    EXPECT_NEAR(crate->transform().position().y, start.y + 0.5f, 0.05f);  // half a box above the ground
    // The map's bottom edge is at y 0, so below -2 nothing has caught the box.
    EXPECT_LT(faller->transform().position().y, -2.f);
}

TEST(ShippedAssets, ValidateWithoutProblems) {
    ValidationReport r = ValidateAssets(GameAssets());
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    // Without these minimums a folder in which nothing was found would pass as having no problems.
    EXPECT_GE(r.maps, 1);
    EXPECT_GE(r.templates, 1);
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

TEST(Level1Run, ReportTracesTheHerosPathAsAScriptWalksAndJumps) {
    const std::string dir = ::testing::TempDir();
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the run reads it. Right is never released, so the hero walks on through the jump.
    std::ofstream(dir + "/walk.input") << "10 press Right\n60 tap Up\n";
    const nlohmann::json r = RunForReport(
        {"--headless", "--scene", "Level1", "--frames", "120", "--input", dir + "/walk.input", "--store", dir + "/walk.db"},
        dir + "/walk.json");
    const auto& path = r["heroPath"];
    // Fatal, because the checks below index samples 0 and 11, taken at frames 10 and 120.
    ASSERT_EQ(path.size(), 12u) << "one sample every 10 frames";
    EXPECT_EQ(path[0]["frame"], 10);
    EXPECT_GT(path[11]["x"].get<float>(), path[0]["x"].get<float>() + 3.f) << "it walked right";
    float top = 0;
    for (const auto& p : path) top = std::max(top, p["y"].get<float>());
    EXPECT_GT(top, path[0]["y"].get<float>() + 2.f) << "it jumped";
}

// The first level teaches the controls: a sign per move, each showing its buttons and keys while the hero is near;
// the hero starts by the first one.
TEST_F(Level1Test, HintSignsTeachMovingJumpingAndFiring) {
    // Gives the signs a few frames to react to the hero before their pictures' state is read.
    Step(5);
    struct Case {
        const char* sign;
        const char* picture;
        bool shownAtStart;
    };
    // Starts far left of the level so that the first sign passes the order check.
    float lastX = -1e9f;
    for (const Case c : {Case{"Move sign", "hint/move", true}, Case{"Jump sign", "hint/jump", false},
                         Case{"Fire sign", "hint/fire", false}}) {
        GameObject* sign = engine->Find(c.sign);
        ASSERT_NE(sign, nullptr) << c.sign;
        auto* help = sign->GetComponent<HelpController>();
        ASSERT_NE(help, nullptr) << c.sign;
        ASSERT_NE(help->help, nullptr) << c.sign;
        auto* picture = help->help->GetComponent<SpriteRenderer>();
        ASSERT_NE(picture, nullptr) << c.sign;
        EXPECT_EQ(picture->sprite, c.picture) << c.sign;
        EXPECT_EQ(help->help->activeSelf(), c.shownAtStart) << c.sign;
        EXPECT_GT(sign->transform().position().x, lastX) << "the signs come in the order the moves are needed";
        lastX = sign->transform().position().x;
    }
}

// The README's controls table names every key, controller button and touch button the game reads.
TEST(Readme, ListsTheControls) {
    std::ifstream in(std::string(FH_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const auto at = all.find("## Controls");
    ASSERT_NE(at, std::string::npos) << "no Controls section";
    // The section ends at the next second-level heading; a ### heading does not match and stays
    // inside. If no heading follows, find gives npos and substr stops at the end of the text.
    const std::string section = all.substr(at, all.find("\n## ", at + 1) - at);
    // The spaces around A and X keep those letters from matching inside other words.
    for (const char* word : {"Left", "Right", "Up arrow", "Space", "Escape", "Enter", "F11", "D-pad", "left stick",
                             " A ", " X ", "Start", "Jump button", "Fire button", "pause button", "hint signs"})
        EXPECT_NE(section.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace fh::test
