// Heap allocations on the frame loop's thread once a level has settled. Every malloc of the process comes
// through the hook below; only the frames under test count. (Not built under AddressSanitizer, which owns
// malloc there.)
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "level/GameClasses.h"
#include "platform/app/engine_classes.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/tally.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/prefs.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"

#include "tests/support/allocation_counter.h"

namespace {
volatile int g_frameUnderTest = -1;  // for a breakpoint's report
}  // namespace

namespace fh::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A headless run's systems around one shipped level, entered as the map's start button enters it.
struct Run {
    Engine engine;
    std::shared_ptr<SceneManager> scenes;

    explicit Run(const std::string& level) {
        Debug::Clear();
        Tally::Clear();
        Random::Seed(0);
        InputSystem::Options input;
        input.controllers = false;
        engine.AddSystem(std::make_shared<InputSystem>(input));
        engine.AddSystem(std::make_shared<PhysicsWorld>());
        engine.AddSystem(std::make_shared<PrefsSystem>(std::make_shared<SettingsStore>()));
        AudioSystem::Options audio;
        audio.openDevice = false;
        engine.AddSystem(std::make_shared<AudioSystem>(audio));
        engine.AddSystem(std::make_shared<UiSystem>());
        scenes = SceneManager::Install(engine, std::string(FH_SOURCE_DIR) + "/assets");
        scenes->SetFinishLoadsEachFrame(true);
        const bool boss = level.rfind("LevelBoss", 0) == 0;
        const int n = std::atoi(level.c_str() + (boss ? 9 : 5));
        Prefs::SetInt("CurrentLevel", boss ? -n : n);
        Prefs::SetInt("Bullet", 3);
        loaded = scenes->LoadSceneNow(level);
    }
    bool loaded = false;
};

struct FrameCount {
    long long allocations;
    std::size_t objects;  // living objects after the frame
    std::size_t active;   // of which active in the hierarchy
};

// Plays the level once to fill what the process keeps once loaded (animator controllers, sprite sheets,
// sounds), then again: `warmup` frames, then `frames` frames counted one by one.
std::vector<FrameCount> CountFrames(const std::string& level, int warmup, int frames) {
    RegisterEngineClasses();
    RegisterGameClasses();
    {
        Run first(level);
        EXPECT_TRUE(first.loaded) << level;
        first.engine.RunFrames(warmup + frames, kFrame);
    }
    Run run(level);
    EXPECT_TRUE(run.loaded) << level;
    run.engine.RunFrames(warmup, kFrame);
    std::vector<FrameCount> out;
    out.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        g_frameUnderTest = i;
        allocations::Start();
        run.engine.Frame(kFrame);
        const long long counted = allocations::Stop();
        std::size_t active = 0;
        for (const GameObject* o : run.engine.AllObjects()) active += o->activeInHierarchy() ? 1 : 0;
        out.push_back({counted, run.engine.objectCount(), active});
    }
    return out;
}

TEST(FrameAllocations, StandingInAShippedLevelAllocatesNothing) {
    for (const char* level : {"Level1", "Level2", "Level3"}) {
        const std::vector<FrameCount> frames = CountFrames(level, 240, 600);
        long long total = 0;
        for (const FrameCount& f : frames) total += f.allocations;
        EXPECT_EQ(total, 0) << level;
    }
}

// A boss keeps sending enemies and shots: each one comes as a new object (destroyed objects stay readable
// until the scene ends, so their room is not reused) or a woken one, and a new object's first states and
// lists may take room once. Once the fight has run a while, every other frame allocates nothing.
TEST(FrameAllocations, ABossArenaAllocatesOnlyWhenObjectsComeOrGo) {
    for (const char* level : {"LevelBoss1", "LevelBoss2", "LevelBoss3"}) {
        const std::vector<FrameCount> frames = CountFrames(level, 2400, 600);
        int quiet = 0;
        for (std::size_t i = 2; i < frames.size(); ++i) {
            auto changed = [&](std::size_t k) {
                return frames[k].objects != frames[k - 1].objects || frames[k].active != frames[k - 1].active;
            };
            const bool cameOrWent = changed(i) || changed(i - 1);
            if (cameOrWent) continue;
            ++quiet;
            EXPECT_EQ(frames[i].allocations, 0) << level << ", frame " << i << " of the counted ones";
        }
        EXPECT_GT(quiet, 300) << level << ": most frames see no object come or go";
    }
}

// Levels that keep spawning: the monkeys' bananas (Level40), the tree monsters' delayed calls and the dropped
// balls (Level33, Level31), the enemies the first boss releases (LevelBoss1), the second boss's bees, bullets,
// sounds and reward coin (LevelBoss2), the third boss's arena, where the boss and its rolling enemies show
// special-attack frames whose names are too long to be held in place (LevelBoss3). A copy's objects, components and lists take
// memory given back when the last play's scene ended, so once the level has been played no frame allocates,
// not even one in which things come or go.
TEST(FrameAllocations, LevelsThatSpawnAllocateNothingOncePlayed) {
    for (const char* level : {"Level40", "Level33", "Level31", "LevelBoss1", "LevelBoss2", "LevelBoss3"}) {
        const std::vector<FrameCount> frames = CountFrames(level, 240, 600);
        long long total = 0;
        int cameOrWent = 0, allocating = 0;
        std::size_t first = frames.size();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            total += frames[i].allocations;
            if (i > 0 && frames[i].objects != frames[i - 1].objects) ++cameOrWent;
            if (frames[i].allocations == 0) continue;
            ++allocating;
            first = std::min(first, i);
        }
        EXPECT_EQ(total, 0) << level << ": " << allocating << " frames allocate, the first of them frame " << first
                            << " of the counted ones";
        EXPECT_GT(cameOrWent, 2) << level << ": objects come and go in the counted frames";
    }
}

}  // namespace
}  // namespace fh::test
