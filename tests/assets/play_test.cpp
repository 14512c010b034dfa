// The shipped levels played headless, as a player meets them: each test loads the real scene (or runs the
// game's own frame loop with an input script) and checks how a play ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sqlite3.h>
#include <nlohmann/json.hpp>
#include <string>

#include "bosses/Boss3.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/ChickenMonsterController.h"
#include "hero/BootStateControl.h"
#include "mechanics/BrigdeController.h"
#include "pickups/BrickController.h"
#include "pickups/CoinItemController.h"
#include "pickups/QuestionController.h"
#include "tests/support/run_game.h"
#include "platform/physics/physics2d.h"
#include "platform/services/device.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "tests/platform/net/test_http_server.h"
#include "tests/platform/scene/scene_test_paths.h"
#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

/// One shipped level loaded into a headless engine with a memory store, clean input and silent audio.
class ShippedLevel : public LevelTest {
protected:
    // The scale is set through a static call and so outlives the fixture; a value left behind by
    // one test would reach the next one in the same process.
    ~ShippedLevel() override { Time::SetTimeScale(1.f); }
    // One frame is stepped between loading and the lookups of the game controller and the hero, so
    // a test starts with both found and the level already running.
    void Load(const std::string& scene) {
        scenes = SceneManager::Install(*engine, GameAssets());
        const bool loaded = scenes->LoadSceneNow(scene);
        std::string log;
        // The engine's log lines are joined before the assertion, so a scene that fails to load
        // prints its reason with the failure.
        for (const auto& l : Debug::Lines()) log += l.text + "\n";
        ASSERT_TRUE(loaded) << log;
        Step();
        game = GameController::Instance();
        hero = FindObjectOfType<PlayerController>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(hero, nullptr);
    }
    // Looks the panel up afresh on every call, which lets conditions handed to StepUntil ask for
    // its state each frame.
    GameObject* Panel(const std::string& name) { return engine->Find("Canvas")->FindChild(name); }
    std::shared_ptr<SceneManager> scenes;
    // Not owned, and null until Load has found it; the home screen test goes round Load and leaves
    // it null.
    PlayerController* hero = nullptr;
};

/// A run of the game executable: the report it writes (its store is TempDir()/name.db).
nlohmann::json Play(const std::string& scene, int frames, const std::string& script, const std::string& name,
                    const std::vector<std::string>& more = {}) {
    // Every file of a run is named after `name`, so two runs compared in one test need different
    // names, as "winhold" and "winstill" have; otherwise the second would write over the first.
    const std::string dir = ::testing::TempDir();
    const std::string input = dir + "/" + name + ".input", report = dir + "/" + name + ".json", store = dir + "/" + name + ".db";
    // The stream is a temporary: it is closed at the end of this statement, so the script is whole
    // on disk before the game reads it.
    std::ofstream(input) << script;
    // A store left by an earlier run goes whole, its journal files too.
    for (const std::string& f : {store, store + "-wal", store + "-shm", store + "-journal"}) std::remove(f.c_str());
    // The seed is the same for every run, which the tests that compare two runs with each other
    // rely on.
    std::vector<std::string> args = {"--headless", "--scene", scene, "--frames", std::to_string(frames), "--seed", "1",
                                     "--input", input, "--store", store};
    args.insert(args.end(), more.begin(), more.end());
    return RunForReport(args, report);
}

// An object missing from the report counts as not shown, so a false result does not prove that the
// object exists. With several objects of one name, one active object is enough.
bool Shown(const nlohmann::json& report, const std::string& name) {
    for (const auto& o : report["objects"])
        if (o["name"] == name && o["active"].get<bool>()) return true;
    return false;
}

/// A shipped replay and the frame by which it has won (its "# frames:" line).
std::string Replay(const std::string& scene, int* wonBy) {
    // A replay that cannot be opened gives an empty script and leaves the frame count at 3600, so
    // callers that may lack one check for the file first.
    std::ifstream in(std::string(FH_SOURCE_DIR) + "/replays/" + scene + ".input");
    std::string text, line;
    *wonBy = 3600;
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line. The nine characters of "#
        // frames:" are cut off and stoi skips the blanks: "# frames: 1450" gives 1450. If several
        // such lines stand in the file, the last one counts.
        if (line.rfind("# frames:", 0) == 0) *wonBy = std::stoi(line.substr(9));
        // getline drops the line end, so it is put back; callers append key lines of their own
        // straight after this text.
        text += line + "\n";
    }
    return text;
}

// The frame must match a sample exactly, nothing is interpolated. With a sample every 10 frames, a
// replay's winning frame has to be a multiple of ten, and then wonBy + 300 is one too.
nlohmann::json HeroAt(const nlohmann::json& report, int frame) {
    for (const auto& p : report["heroPath"])
        if (p["frame"] == frame) return p;
    // The failure is not fatal, so a sample with zeros goes back and the caller can still read x
    // and y from it.
    ADD_FAILURE() << "no hero sample at frame " << frame;
    return {{"x", 0.f}, {"y", 0.f}};
}

// The parameters of EveryLevel: each name here becomes a test of its own with a freshly loaded
// scene.
const char* const kLevels[] = {"Level1", "Level2", "Level3", "LevelBoss1", "LevelBoss2", "LevelBoss3"};

// ------------------------------------------------------------------------------------------ game over

class EveryLevel : public ShippedLevel, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryLevel, AHeroKilledByHitsFallsOntoTheGameOverPanel) {
    Load(GetParam());
    // The hero starts with three points of blood, so three hits in the same frame, with no step
    // between them, use it up.
    for (int hit = 0; hit < 3; ++hit) game->PlayerBleed();
    ASSERT_TRUE(hero->IsDead());
    // StepUntil's count goes past the limit when the condition did not come true, hence the check
    // with LE below. At 60 frames a second the limit here is 15 seconds.
    const int frames = StepUntil([&] { return Panel("Game Over Panel")->activeSelf(); }, 60 * 15);
    EXPECT_LE(frames, 60 * 15) << "the dead hero fell for ever; it is at y " << hero->transform().position().y;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(kLevels));

TEST(ShippedPlay, BossArenasLeftAloneEndOnTheGameOverPanel) {
    // With no input the first two bosses kill the hero; it must land on the panel, not fall for ever.
    for (const char* boss : {"LevelBoss1", "LevelBoss2"}) {
        // The boss goes into the run's name, so the two runs keep separate reports and stores.
        // 6000 frames are 100 seconds of game time.
        const nlohmann::json r = Play(boss, 6000, "", std::string("idle") + boss);
        EXPECT_TRUE(Shown(r, "Game Over Panel")) << boss;
    }
}

// --------------------------------------------------------------------------------------------- enemies

TEST_F(ShippedLevel, AWalkingMushroomKeepsItsWayWhenItFirstHurtsTheHero) {
    Load("Level1");
    GameObject* mushroom = engine->Find("Map")->FindChild("Objects/Mushroom 1");
    ASSERT_NE(mushroom, nullptr);
    Step(30);
    // The walking direction is measured, not assumed: the sign of the distance covered in six
    // frames decides on which side the hero is put. A distance of zero would give no side, so the
    // test stops there.
    const float x0 = mushroom->transform().position().x;
    Step(6);
    const float way = mushroom->transform().position().x - x0;
    ASSERT_NE(way, 0.f);
    // The hero waits on the ground a little ahead of it.
    hero->transform().SetPosition({mushroom->transform().position().x + (way < 0 ? -1.2f : 1.2f), 2.01f, 0});
    // Speed left from before the move would carry the hero away from the spot where it should
    // wait.
    hero->Body()->SetVelocity({0, 0});
    const Quat facing = mushroom->transform().rotation();
    int turns = 0;
    const int frames = StepUntil([&] {
        // Counted on every frame, because a turn followed by a turn back would leave the same
        // rotation at the end and go unseen by a single check.
        turns += !(mushroom->transform().rotation() == facing);
        return game->Blood() < 3;
    }, 240);
    ASSERT_LE(frames, 240) << "the mushroom never reached the hero";
    // Watches ten more frames after the hit, since the turn may come only once the hero has been
    // hurt.
    for (int i = 0; i < 10; ++i, Step()) turns += !(mushroom->transform().rotation() == facing);
    EXPECT_EQ(turns, 0) << "it turned at the hurt (and back: the ground came back a frame later)";
}

TEST_F(ShippedLevel, ABeeThatReachesTheHeroFromTheSideStingsAndOneLandedOnDies) {
    Load("EnemyYard");
    Step(30);
    // The template comes from the level's own bee home, so the test releases the same bee that the
    // home would.
    const Template* beeTemplate =
        engine->Find("Map")->FindChild("Objects/BeeHome")->GetComponent<BeeHomeControl>()->beeMonster;
    ASSERT_NE(beeTemplate, nullptr);
    const Vec3 feet = hero->transform().position();
    {
        // From the side, at the height of the hero's feet, as a bee home on the ground releases it.
        GameObject* bee = engine->Instantiate(beeTemplate, feet + Vec3{2.5f, 0, 0}, Quat::Identity());
        auto* control = bee->GetComponent<BeeMonsterControl>();
        // Waits for either outcome, the sting or the bee's death, so that the two checks below can
        // tell which came first.
        const int frames = StepUntil([&] { return game->Blood() < 3 || control->IsDie(); }, 60 * 30);
        ASSERT_LE(frames, 60 * 30) << "the bee never reached the hero";
        EXPECT_EQ(game->Blood(), 2) << "it should sting";
        EXPECT_FALSE(control->IsDie()) << "it died on the hero instead of stinging";
        // Removed so that it cannot sting again while the hero recovers and spoil the second half.
        Destroy(bee);
    }
    Step(120);  // the hero's hurt state runs out
    {
        // Landed on from above: the hero falls onto a bee below it.
        GameObject* bee = engine->Instantiate(beeTemplate, feet + Vec3{0, 0, 0}, Quat::Identity());
        auto* control = bee->GetComponent<BeeMonsterControl>();
        // The bee sits where the hero stood, and the hero is lifted 2.5 units above it with a
        // downward speed, so that contact comes from above.
        hero->transform().SetPosition(feet + Vec3{0, 2.5f, 0});
        hero->Body()->SetVelocity({0, -6});
        // Read afresh because the first half has already cost a point: the comparison is with 2,
        // not with the full 3.
        const int blood = game->Blood();
        StepUntil([&] { return game->Blood() < blood || control->IsDie(); }, 120);
        EXPECT_TRUE(control->IsDie()) << "a bee landed on should die";
        EXPECT_EQ(game->Blood(), blood);
    }
}

TEST_F(ShippedLevel, TheThirdBossHoldsItsLiftUpToTheCeiling) {
    Load("LevelBoss3");
    auto* boss = FindObjectOfType<Boss3>();
    ASSERT_NE(boss, nullptr);
    float top = -1e9f, drop = 0;
    int special = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        Step();
        // Each lift is judged by itself: outside the special state the peak is forgotten, or the
        // normal way down between two lifts would count as a drop.
        if (!boss->isSpecial) {
            top = -1e9f;
            continue;
        }
        ++special;
        const float y = boss->transform().position().y;
        top = std::max(top, y);
        // The largest fall below the peak so far. Heights of 2, 5 and 4.8 give a peak of 5 and a
        // drop of 0.2, which is within the limit.
        drop = std::max(drop, top - y);
    }
    // Without this check a run with no lift at all would pass, as the drop would stay 0.
    EXPECT_GT(special, 0) << "no special state came";
    EXPECT_LT(drop, 0.5f) << "the boss fell back " << drop << " units during its lift";
}

TEST(ShippedPlay, PickupsOnTheThirdArenasFloorPinNoRollingEnemy) {
    // Left alone, the arena's first rolling enemy meets a bullet item on the floor near frame 780.
    auto rollerX = [](const nlohmann::json& r) {
        // Takes the first rolling enemy in the report; both runs must list the same one first for
        // the two positions to be comparable.
        for (const auto& o : r["objects"])
            if (o["name"] == "RollEnemy(Clone)") return o["position"][0].get<float>();
        ADD_FAILURE() << "no rolling enemy";
        return 0.f;
    };
    // A report holds only the objects at the end of its run, so the same play is run twice, 100
    // frames apart, to see whether the enemy moved in between. Either direction counts.
    const float at1000 = rollerX(Play("LevelBoss3", 1000, "", "roll1000"));
    const float at1100 = rollerX(Play("LevelBoss3", 1100, "", "roll1100"));
    EXPECT_GT(std::fabs(at1100 - at1000), 0.5f) << "the rolling enemy stands pinned at x " << at1000;
}

// ---------------------------------------------------------------------------------------------- mechanics

TEST_F(ShippedLevel, TheSinkingBridgesRideZoneIsNoGroundAboveItsDeck) {
    Load("MechanicsYard");
    GameObject* bridge = nullptr;
    for (GameObject* o : engine->AllObjects())
        if (o->GetComponent<BrigdeController>()) bridge = o;
    ASSERT_NE(bridge, nullptr);
    Step();
    // The deck's upper face lies 0.1875 above the bridge's origin, and the circle is centred on
    // that edge.
    const Vec2 deckTop = bridge->transform().position().xy() + Vec2{0, 0.1875f};
    const LayerMask ground = LayerMask::Of(8);
    EXPECT_NE(Physics2D::OverlapCircle(deckTop, 0.1f, ground), nullptr) << "the deck is ground";
    // Centred 0.5 above the deck with a radius of 0.1, the circle reaches down to 0.4 above it.
    // The deck itself cannot touch it, so a hit would have to come from another collider on the
    // ground layer.
    EXPECT_EQ(Physics2D::OverlapCircle(deckTop + Vec2{0, 0.5f}, 0.1f, ground), nullptr)
        << "feet half a unit over the deck read as grounded";
}

// ------------------------------------------------------------------------------------------------ music

TEST_F(ShippedLevel, ALevelLoadedFirstPlaysItsMusic) {
    Load("Level1");
    // Either track will do, but exactly one start: silence adds up to 0, and both tracks or a
    // second start to more than 1.
    EXPECT_EQ(Played("music_level_a", false) + Played("music_level_b", false), 1)
        << "the level controller started before the audio controller registered";
}

// ---------------------------------------------------------------------------------------------- pickups

TEST_F(ShippedLevel, CoinsSparkleAndTheBootShowsOnTheHero) {
    Load("Level1");
    GameObject* objects = engine->Find("Map")->FindChild("Objects");
    GameObject* coin = nullptr;
    for (int i = 0; i < objects->childCount() && !coin; ++i)
        if (objects->GetChild(i)->GetComponent<CoinItemController>()) coin = objects->GetChild(i);
    ASSERT_NE(coin, nullptr);
    // The coin is taken by contact, with the hero's origin, its feet, placed a little below the
    // coin so that the body covers it.
    hero->transform().SetPosition(coin->transform().position() - Vec3{0, 0.45f, 0});
    Step(3);
    int sparkles = 0;
    // Each comparison adds 0 or 1, so this counts the sparkles in the whole scene; a second one
    // from the same coin would fail the test too.
    for (GameObject* o : engine->AllObjects()) sparkles += o->name() == "CoinSparkle(Clone)";
    EXPECT_EQ(sparkles, 1) << "a coin taken plays its own sparkle";

    GameObject* boot = engine->Find("Boot");
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(boot->GetComponent<BootStateControl>(), nullptr);
    auto* sprite = boot->GetComponent<SpriteRenderer>();
    Step(5);
    EXPECT_EQ(sprite->sortingLayerName, "Default") << "no boot, no look";
    // Gives the hero the boot directly by the item's object name, with no pickup in the scene. The
    // check before it makes sure that the sorting layer changes because of this call.
    hero->HasItem("ItemBoot(Clone)");
    Step(5);
    EXPECT_EQ(sprite->sortingLayerName, "Player") << "the boot shows over the hero";
    EXPECT_LT((boot->transform().position() - hero->transform().position()).Length(), 0.2f);
}

// ---------------------------------------------------------------------------------------------- blocks

TEST_F(ShippedLevel, BlocksBreakOnAHeadBumpOnlyAndCanBeStoodOnAndWalkedAgainst) {
    Load("Level1");
    GameObject* objects = engine->Find("Map")->FindChild("Objects");
    for (const char* name : {"Brick 1", "Question 1"}) {
        GameObject* block = objects->FindChild(name);
        ASSERT_NE(block, nullptr) << name;
        // Whether the block still lives is asked first, since a broken block may already be
        // destroyed and must not be asked for its components. After that it is either a brick or a
        // question block.
        auto broken = [&] {
            if (!Alive(block)) return true;
            if (auto* b = block->GetComponent<BrickController>()) return b->IsBroken();
            return block->GetComponent<QuestionController>()->IsBroken();
        };
        const Vec3 at = block->transform().position();
        // Landed on: the hero drops onto its top and stands there.
        hero->transform().SetPosition(at + Vec3{0, 1.5f, 0});
        hero->Body()->SetVelocity({0, 0});
        Step(60);
        EXPECT_FALSE(broken()) << name << " broke under the hero's feet";
        // The block's origin is its centre and the hero's is its feet, so standing on top means
        // half a unit above the block.
        EXPECT_NEAR(hero->transform().position().y, at.y + 0.5f, 0.05f) << name << ": the hero does not stand on it";
        // Walked against: a copy on the ground, the hero running into its side.
        GameObject* wall = engine->Instantiate(block, Vec3{at.x - 6, 2.5f, 0}, Quat::Identity());
        // The copy's centre at 2.5 puts its lower edge at 2.0, level with the ground on which the
        // hero starts, two units to the left. It cannot pass underneath.
        hero->transform().SetPosition({at.x - 8, 2.01f, 0});
        Press(Key::Right);
        Step(60);
        Release(Key::Right);
        Step(10);
        if (auto* b = wall->GetComponent<BrickController>()) {
            EXPECT_FALSE(b->IsBroken()) << name << " broke when walked into";
        }
        if (auto* q = wall->GetComponent<QuestionController>()) {
            EXPECT_FALSE(q->IsBroken()) << name << " broke when walked into";
        }
        // The copy stands at at.x - 6 and its left face half a unit before that, so a hero stopped
        // by it stays below at.x - 6.5.
        EXPECT_LT(hero->transform().position().x, at.x - 6.5f) << name << ": the hero walked through it";
        // Struck from below: a jump from the ground under it.
        hero->transform().SetPosition({at.x, 2.01f, 0});
        hero->Body()->SetVelocity({0, 0});
        Step(30);
        Press(Key::Up);
        // Up is held for a single frame, a tap; the 40 frames after it leave time for the rise and
        // the bump.
        Step();
        Release(Key::Up);
        Step(40);
        EXPECT_TRUE(broken()) << name << " did not break on a head bump";
    }
}

// --------------------------------------------------------------------------------------- the continue

TEST_F(ShippedLevel, AContinuedHeroJumpsAsHighAsBefore) {
    // Written before the level loads, so the coins are already in the store when the game needs
    // them for the continue.
    Prefs::SetInt("Coin", 150);
    Load("Level1");
    auto apex = [&] {
        // Being grounded is not enough: the hero must also have come to rest vertically, or a jump
        // begun during a landing would spoil the measure.
        StepUntil([&] { return hero->IsGround() && std::fabs(hero->Body()->velocity().y) < 1e-3f; }, 240);
        const float ground = hero->transform().position().y;
        Press(Key::Up);
        Step();
        Release(Key::Up);
        float top = ground;
        for (int i = 0; i < 120; ++i, Step()) top = std::max(top, hero->transform().position().y);
        // Measured from where the jump began, so the two results compare even if the hero
        // continues at another height.
        return top - ground;
    };
    const float first = apex();
    // Makes sure that a real jump took place; two jumps that both failed would otherwise agree at
    // 0 and pass.
    EXPECT_GT(first, 4.f);
    // With a checkpoint unlocked, the same three hits lead to the continue panel and not to the
    // game over panel.
    game->CheckPointUnlock();
    for (int hit = 0; hit < 3; ++hit) game->PlayerBleed();
    ASSERT_LE(StepUntil([&] { return Panel("Continue Panel")->activeSelf(); }, 60 * 15), 60 * 15);
    game->UseCoin();
    StepUntil([&] { return !hero->IsDead(); }, 120);
    EXPECT_NEAR(apex(), first, 0.05f) << "the death's heavier fall outlived the continue";
}

TEST_F(ShippedLevel, AHeroShowingAHitStillFinishesAtTheEndFlag) {
    Load("Level1");
    GameObject* flag = engine->Find("Target");
    ASSERT_NE(flag, nullptr);
    const Vec3 at = flag->transform().position();
    hero->transform().SetPosition({at.x - 3.f, at.y + 1.f, 0});
    StepUntil([&] { return hero->IsGround(); }, 120);
    ASSERT_FALSE(Panel("Win Panel")->activeSelf());
    hero->Bleed(1);  // struck from behind: thrown towards the flag
    // The case only means something while the hero still shows the hit, so the tag is checked
    // before it reaches the flag.
    ASSERT_TRUE(hero->gameObject()->CompareTag("Bleed"));
    const int frames = StepUntil([&] { return Panel("Win Panel")->activeSelf(); }, 60 * 5);
    EXPECT_LE(frames, 60 * 5) << "thrown through the flag while blinking, the level never ended; hero at x "
                              << hero->transform().position().x << ", flag at " << at.x;
}

// ----------------------------------------------------------------------------------------- the pause

TEST_F(ShippedLevel, ThePausePanelHoldsEveryEnemyStillAndSpendsNoBullet) {
    Prefs::SetInt("Bullet", 5);
    Load("EnemyYard");
    // Wake what waits for the hero: the ambush monster, a bee and a chicken's bullet next to it.
    GameObject* objects = engine->Find("Map")->FindChild("Objects");
    objects->FindChild("AmbushMonster")->SetActive(true);
    // Everything is placed relative to the hero: the bee three units to the right and one up, the
    // bullet four units beyond it.
    const Vec3 near = hero->transform().position() + Vec3{3, 1, 0};
    engine->Instantiate(objects->FindChild("BeeHome")->GetComponent<BeeHomeControl>()->beeMonster, near, Quat::Identity());
    engine->Instantiate(objects->FindChild("Chicken")->GetComponent<ChickenMonsterController>()->bullet, near + Vec3{4, 0, 0},
                        Quat::Identity());
    Step(30);
    Press(Key::Escape);
    Step();
    Release(Key::Escape);
    Step();
    ASSERT_TRUE(Panel("Pause Panel")->activeSelf());
    const Quat facing = hero->transform().rotation();
    std::vector<std::pair<GameObject*, std::pair<Vec3, Vec3>>> before;
    for (GameObject* o : engine->AllObjects())
        if (o->GetComponent<Rigidbody2D>() || o->name().find("(Clone)") != std::string::npos || o->parent() == objects)
            before.push_back({o, {o->transform().position(), o->transform().localScale()}});
    // Read only once the panel is open, so the comparison covers just the presses behind it.
    const int bullets = Prefs::GetInt("Bullet");
    for (int frame = 0; frame < 120; ++frame) {
        // Takes the keys in turn, so the 120 frames give 40 presses each of Space, Left and Up.
        const Key k = frame % 3 == 0 ? Key::Space : frame % 3 == 1 ? Key::Left : Key::Up;
        Press(k);
        Step();
        Release(k);
    }
    EXPECT_EQ(Prefs::GetInt("Bullet"), bullets) << "Space behind the pause panel fired";
    EXPECT_EQ(hero->transform().rotation().y, facing.y) << "the arrows turned the hero";
    for (const auto& [o, at] : before) {
        // Objects that went away in the meantime are skipped before their pointers are used.
        if (!Alive(o)) continue;
        EXPECT_LT((o->transform().position() - at.first).Length(), 1e-5f) << o->name() << " moved while paused";
        EXPECT_LT((o->transform().localScale() - at.second).Length(), 1e-5f) << o->name() << " changed size while paused";
    }
}

// ----------------------------------------------------------------------------------------- the win

TEST(ShippedPlay, AfterAWinTheHeroStandsWhateverKeysArePressed) {
    // Filled in by Replay. For a replay won by frame 1400, Right goes down at 1400, Up is tapped
    // at 1420, Left at 1440 and Space at 1460, and the run ends at 1700 with Right still held.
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
    // The same run without the extra keys is the measure for the bullets, since the replay itself
    // may fire or collect some on its way.
    const nlohmann::json still = Play("Level1", wonBy + 300, replay, "winstill");
    EXPECT_EQ(r["store"]["Bullet"], still["store"]["Bullet"]) << "Space on the win panel spent no bullet";
}

TEST(ShippedPlay, EnterOnAWinPanelWithNoLevelAfterItLeadsToTheMap) {
    // A boss arena has no next level, nor has the last numbered level shipped: Enter must not strand the player.
    int last = 1;
    while (std::filesystem::exists(GameAssets() + "/levels/Level" + std::to_string(last + 1) + ".tmj")) ++last;
    // The search above stops at the first missing number, so the shipped levels must be numbered
    // without gaps for this to be the last one.
    const std::string lastLevel = "Level" + std::to_string(last);
    for (const std::string& scene : {std::string("LevelBoss1"), std::string("LevelBoss2"), std::string("LevelBoss3"), lastLevel}) {
        if (last % 15 == 0 && scene == lastLevel) continue;  // its next level is a boss arena
        // A scene with no replay is left out without a failure, as there is no way to win it here.
        if (!std::filesystem::exists(std::string(FH_SOURCE_DIR) + "/replays/" + scene + ".input")) continue;
        int wonBy = 0;
        const std::string replay = Replay(scene, &wonBy);
        // Enter comes 200 frames after the win, when the panel has had time to open, and another
        // 200 frames are left for the map to load.
        const nlohmann::json r =
            Play(scene, wonBy + 400, replay + std::to_string(wonBy + 200) + " tap Enter\n", std::string("enter") + scene);
        EXPECT_EQ(r["scene"], "LevelManager") << scene;
        // A missing entry reads as 99 and passes; only a stored 0 fails.
        EXPECT_NE(r["store"].value("CurrentLevel", 99), 0) << scene;
        EXPECT_FALSE(Shown(r, "Loading Panel")) << scene;
    }
}

// ------------------------------------------------------------------------------------------- home screen

TEST_F(ShippedLevel, TheUpdateNoticeHoldsTheKeyboardAsItHoldsTouches) {
    // Load is not used here: it insists on a game controller and a hero in the scene.
    scenes = SceneManager::Install(*engine, GameAssets());
    ASSERT_TRUE(scenes->LoadSceneNow("Home"));
    Step(2);
    GameObject* notice = engine->Find("Canvas")->FindChild("Update Panel");
    notice->SetActive(true);  // as a newer version's notice shows it
    auto* loading = FindObjectOfType<LoadingScreen>();
    for (int press = 0; press < 2; ++press) {
        Press(Key::Enter);
        Step();
        Release(Key::Enter);
        Step();
        // Only both together are wrong. An Enter that closes the notice is fine, and so is a later
        // one that opens the map once the notice is gone.
        EXPECT_FALSE(notice->activeSelf() && loading->RequestedLevel() == "LevelManager")
            << "the map opened behind the update notice";
    }
}

// ---------------------------------------------------------------------------------------------- tools

TEST(ShippedPlay, TheStorePageCameraSavesAPictureEveryTwoSecondsOfTheRunsFrame) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "cmh_run";
    // Pictures from an earlier run would be counted as well, so the folder starts empty.
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "scenes");
    std::ofstream(dir / "assets" / "scenes" / "Shots.json")
        << R"({"objects": [{"name": "Camera", "components": [{"class": "Cmh", "folder": "shots", "snap": true}]}]})";
    // 5 s of game time: pictures at 2 s and 4 s, taken from the offscreen frame.
    const int status = RunFernhop({"--headless", "--assets", (dir / "assets").string(), "--scene", "Shots", "--frames", "300",
                                "--store", (dir / "store.db").string(), "--screenshot", (dir / "last.png").string()});
    EXPECT_EQ(status, 0);
    std::vector<std::string> shots;
    // The game's data folder is the store's.
    if (fs::is_directory(dir / "shots"))
        for (const auto& e : fs::directory_iterator(dir / "shots")) shots.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, and the checks below go by position.
    std::sort(shots.begin(), shots.end());
    // Pictures come 121 frames apart, at 121 and 242; a third would fall on 363, beyond the 300
    // frames of the run.
    ASSERT_EQ(shots.size(), 2u) << "no screen reached the camera";
    // Every two seconds plus up to a frame: the overshoot is dropped each time.
    EXPECT_EQ(shots[0], "0121 shot.png");
    EXPECT_EQ(shots[1], "0242 shot.png");
    EXPECT_GT(fs::file_size(dir / "shots" / shots[0]), 0u);
}

// ------------------------------------------------------------------------------------------ leaderboards

TEST(ShippedPlay, WinningTheFirstLevelFromHomeKeepsBothLeaderboardBests) {
    TestHttpServer probe;  // the connectivity probe answers here, on this machine
    const std::string dir = ::testing::TempDir();
    nlohmann::json config;
    {
        std::ifstream in(std::string(FH_SOURCE_DIR) + "/config/fernhop.json");
        config = nlohmann::json::parse(in);
    }
    // Only the probe's address is changed; everything else, the board ids used below included,
    // stays as in the shipped settings.
    config["web"]["probeUrl"] = probe.Url("/hello");
    std::ofstream(dir + "/boards-settings.json") << config.dump();
    std::ifstream in(std::string(FH_SOURCE_DIR) + "/replays/MenuToLevel1.input");
    // The extra parentheses around the first argument are needed: without them the line would
    // declare a function instead of a string.
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // As long as the script's own "# frames:" line says: the first level's length is the designers'.
    const auto at = script.find("# frames:");
    ASSERT_NE(at, std::string::npos) << "MenuToLevel1.input names no frame count";
    const int frames = std::stoi(script.substr(at + 9));
    // The name "boards" also fixes where the store lies: boards.db in the temporary folder, which
    // is opened again below.
    const nlohmann::json r = Play("Home", frames, script, "boards", {"--config", dir + "/boards-settings.json"});
    ASSERT_EQ(r["store"].value("Level2", 0), 1) << "the replay did not win level 1";
    // Shows that the run really used the changed settings and reached the server on this machine.
    EXPECT_GE(probe.Requests("/hello"), 1);

    sqlite3* db = nullptr;
    // Opened for reading only, after the run has written its report, so the check cannot alter
    // what the game saved.
    ASSERT_EQ(sqlite3_open_v2((dir + "/boards.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::map<std::string, long long> best;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT board, best FROM leaderboard", -1, &q, nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW)
            best[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = sqlite3_column_int64(q, 1);
    // If the query could not be prepared, the statement is still null, which sqlite3_finalize
    // accepts; the map then stays empty and the checks below fail.
    sqlite3_finalize(q);
    sqlite3_close(db);
    EXPECT_EQ(best[config["leaderboards"]["levelId"].get<std::string>()], 1) << "the level board";
    // A missing board reads as 0 from the map and a missing star count as -1, so two absent values
    // do not pass for equal ones.
    EXPECT_EQ(best[config["leaderboards"]["starId"].get<std::string>()], r["store"].value("StarsAchievement", -1))
        << "the star board";
    // Rules out agreement at zero: the win must have earned at least one star.
    EXPECT_GE(r["store"].value("StarsAchievement", 0), 1);
}

}  // namespace
}  // namespace fh::test
