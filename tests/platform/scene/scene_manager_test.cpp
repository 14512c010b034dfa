/*
 * Drives SceneManager through real engine frames to pin down when a scene is read, when it
 * replaces the old one and what happens if it can't be loaded. Loads are asked for between frames,
 * Step runs a frame, and the switch happens at the end of one. A load can be held at 0.9 progress
 * until activation is allowed. The order of events is read from the journal that ProbeMark
 * components share, and frame numbers come from the manager's load history and its listeners.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/scene_manager.h"
#include "tests/platform/scene/probe_components.h"
#include "tests/platform/scene/scene_test_paths.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

class SceneManagerTest : public SceneTest {
protected:
    // The journal is one static list for the whole process, so lines left by an earlier test would
    // spoil the index comparisons.
    void SetUp() override {
        manager = SceneManager::Install(*engine, SceneData());
        ProbeMark::Journal().clear();
    }
    /// Steps frames until cond holds; the reading runs on another thread, so this waits in real time too.
    template <class F> bool StepUntilReal(F cond) {
        // The condition is looked at before each frame, so one that already holds costs no frame.
        // With at least a millisecond per round, the wait gives up after five seconds or more, and
        // the last look below covers the final frame.
        for (int i = 0; i < 5000; ++i) {
            if (cond()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cond();
    }
    // Gives the first place of the line, or the journal's size if it isn't there. A missing line
    // therefore sorts after all the others, so callers compare with size() to tell whether it was
    // written.
    std::size_t JournalIndex(const std::string& line) {
        const auto& j = ProbeMark::Journal();
        return static_cast<std::size_t>(std::find(j.begin(), j.end(), line) - j.begin());
    }
    std::shared_ptr<SceneManager> manager;
};

TEST_F(SceneManagerTest, HeldLoadWaitsAtNinetyPercentThenSwitchesAtTheEndOfAFrame) {
    ASSERT_TRUE(manager->LoadSceneNow("Home"));
    GameObject* keeper = Make("Audio Controller");
    engine->DontDestroyOnLoad(keeper);

    auto op = manager->LoadSceneAsync("Mini");
    op->SetAllowSceneActivation(false);
    ASSERT_TRUE(StepUntilReal([&] { return op->progress() == 0.9f; }));
    // Further frames must not let the held load slip through.
    Step(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(manager->ActiveSceneName(), "Home");
    EXPECT_NE(engine->Find("Home Root"), nullptr);

    op->SetAllowSceneActivation(true);
    // One frame is enough because the reading was finished while the load was held.
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(manager->ActiveSceneName(), "Mini");
    EXPECT_EQ(engine->Find("Home Root"), nullptr);
    EXPECT_TRUE(Alive(keeper));
    ASSERT_NE(engine->Find("Player"), nullptr);
    EXPECT_NE(engine->Find("Ground")->GetComponent<BoxCollider2D>(), nullptr);
    // The old scene ends before the new one awakes; the new one starts before its first update, next frame.
    EXPECT_LT(JournalIndex("Destroy Home Root"), JournalIndex("Awake Player"));
    // An index equal to the size means the line is absent: Player has awoken but not started.
    EXPECT_EQ(JournalIndex("Start Player"), ProbeMark::Journal().size());
    Step();
    EXPECT_LT(JournalIndex("Start Player"), JournalIndex("Update Player"));
    // Proves that the update was written at all. Without this, a missing "Update Player" would
    // still pass the comparison above, since its index would be the journal's size.
    EXPECT_LT(JournalIndex("Update Player"), ProbeMark::Journal().size());
}

// A replay must switch scenes on the same frame on any machine: a frame-locked run reads an asked-for scene
// at the end of the frame, so the loading screen's look at the progress never races a background reader.
TEST_F(SceneManagerTest, AFrameLockedLoadIsReadAtTheEndOfTheFrameWhateverTheMachinesSpeed) {
    manager->SetFinishLoadsEachFrame(true);
    ASSERT_TRUE(manager->LoadSceneNow("Home"));
    auto op = manager->LoadSceneAsync("Mini");
    op->SetAllowSceneActivation(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time enough for a background reader
    EXPECT_LT(op->progress(), 0.9f) << "nothing is read before the frame that asked ends";
    Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(manager->ActiveSceneName(), "Home");
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(manager->ActiveSceneName(), "Mini");
}

TEST_F(SceneManagerTest, SceneNamesMatchWithoutRegardToLetterCase) {
    EXPECT_TRUE(manager->LoadScene("HOME"));
    EXPECT_EQ(manager->ActiveSceneName(), "") << "the switch waits for the end of the frame";
    Step();
    EXPECT_EQ(manager->ActiveSceneName(), "Home");
    auto op = manager->LoadSceneAsync("mInI");
    // The operation carries the scene's own spelling as soon as it is made, before the load is
    // done.
    EXPECT_EQ(op->sceneName(), "Mini");
    ASSERT_TRUE(StepUntilReal([&] { return op->isDone(); }));
    EXPECT_EQ(manager->ActiveSceneName(), "Mini");
}

TEST_F(SceneManagerTest, UnknownOrFaultySceneKeepsTheCurrentOne) {
    struct Case {
        const char* name;
        const char* error;
    };
    // The first scene doesn't exist. The second does, but it names a class that isn't registered,
    // so the error gives the file, the object's path and the class.
    for (const Case& c : {Case{"Nowhere", "unknown scene 'Nowhere'"},
                          Case{"Faulty", "data/scenes/Faulty.json:/Oops:NoSuchController: unknown class"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(manager->LoadSceneNow("Home"));
        // The pointer is kept so that the checks below can tell the same object from a Home that
        // was loaded again.
        GameObject* home = engine->Find("Home Root");
        // Clears the log so that messages from the previous case can't satisfy the checks below.
        Debug::Clear();
        auto op = manager->LoadSceneAsync(c.name);
        ASSERT_TRUE(StepUntilReal([&] { return op->isDone(); }));
        // A failed load counts as done too, so isDone alone doesn't mean that the scene changed.
        EXPECT_TRUE(op->failed());
        ASSERT_FALSE(op->errors().empty());
        EXPECT_NE(op->errors().front().find(c.error), std::string::npos) << op->errors().front();
        EXPECT_TRUE(Debug::Contains(op->errors().front()));
        EXPECT_TRUE(Debug::Contains("Scene '" + std::string(c.name) + "' couldn't be loaded; staying in 'Home'"));
        EXPECT_EQ(manager->ActiveSceneName(), "Home");
        EXPECT_EQ(engine->Find("Home Root"), home);
        // This form of load reports the failure from the call itself, and the frame after it must
        // not switch either.
        EXPECT_FALSE(manager->LoadScene(c.name));
        Step();
        EXPECT_EQ(engine->Find("Home Root"), home);
    }
}

TEST_F(SceneManagerTest, ReportsEverySwitchWithItsFrame) {
    std::vector<std::string> heard;
    manager->OnSceneLoaded([&](const std::string& name) {
        heard.push_back(name + "@" + std::to_string(Time::frameCount()));
        EXPECT_NE(engine->Find("Home Root") ? engine->Find("Home Root") : engine->Find("Player"), nullptr)
            << "listeners run once the new objects are in";
    });
    manager->LoadScene("Home");
    Step(3);
    manager->LoadScene("mini");
    Step();
    // Home is asked for before the first frame and goes in at the end of frame 1. Three steps
    // bring the count to 3, so mini goes in at the end of frame 4.
    EXPECT_EQ(heard, (std::vector<std::string>{"Home@1", "Mini@4"}));
    ASSERT_EQ(manager->LoadHistory().size(), 2u);
    EXPECT_EQ(manager->LoadHistory()[1].scene, "Mini");
    EXPECT_EQ(manager->LoadHistory()[1].frame, 4);
}

TEST_F(SceneManagerTest, AHeldSceneHoldsBackTheLoadsAskedForAfterIt) {
    manager->LoadSceneNow("Home");
    auto first = manager->LoadSceneAsync("Mini");
    first->SetAllowSceneActivation(false);
    auto second = manager->LoadSceneAsync("Home");
    // Holding the first load doesn't stop the second from being read. Both reach 0.9, and the
    // second then waits its turn although its own activation was never held.
    ASSERT_TRUE(StepUntilReal([&] { return first->progress() == 0.9f && second->progress() == 0.9f; }));
    Step(2);
    EXPECT_FALSE(second->isDone());
    first->SetAllowSceneActivation(true);
    // Releasing the first lets both switch within this one frame, in the order they were asked
    // for.
    Step();
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(manager->ActiveSceneName(), "Home");
    // The immediate load of Home counts as well, so the history is Home, Mini, Home. Mini in the
    // middle shows that it really was switched to and not skipped in favour of the later request.
    ASSERT_EQ(manager->LoadHistory().size(), 3u);
    EXPECT_EQ(manager->LoadHistory()[1].scene, "Mini");
}

}  // namespace
}  // namespace fh::test
