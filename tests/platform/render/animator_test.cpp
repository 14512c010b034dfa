/*
 * Drives an Animator through whole frames: parameters go in through its setters, Step runs the
 * frame in which transitions are tried, and the tests read back the state's name and the picture
 * name left on the SpriteRenderer. The sprite library and the controller store are static, so the
 * fixture sets them up before each test and clears them after it. Step counts are frames at 60 a
 * second, so at 10 fps one picture lasts six steps. The last two tests do without the fixture and
 * run the game's own controllers, skipping when no atlas is found.
 */
#include "platform/render/animator.h"

#include <filesystem>

#include "platform/render/assets.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/render_fixture.h"

namespace fh::test {
namespace {

// A small machine with every kind of parameter and transition.
const char* kController = R"({
  "parameters": {"speed": "float", "isJump": "bool", "isBleed": "bool", "shoot": "trigger", "isDie": "trigger"},
  "states": {
    "idle":  {"clip": "t/cycle"},
    "run":   {"frames": ["t/green", "t/white"], "fps": 10},
    "jump":  {"frames": ["t/halves"]},
    "fire":  {"clip": "t/once"},
    "hit":   {"frames": ["t/white"]},
    "die":   {"clip": "t/once"}
  },
  "transitions": [
    {"from": "any", "to": "die", "when": ["isDie"]},
    {"from": "any", "to": "hit", "when": ["isBleed"]},
    {"from": "hit", "to": "idle", "when": ["!isBleed"]},
    {"from": "idle", "to": "run", "when": ["speed > 0.01"]},
    {"from": "idle", "to": "jump", "when": ["isJump"]},
    {"from": "idle", "to": "fire", "when": ["shoot"]},
    {"from": "run", "to": "idle", "when": ["speed < 0.01"]},
    {"from": "run", "to": "jump", "when": ["isJump"]},
    {"from": "jump", "to": "idle", "when": ["!isJump"]},
    {"from": "fire", "to": "idle", "exitTime": 1}
  ]})";

class AnimatorTest : public SceneTest {
protected:
    AnimatorTest() {
        ResetReports();
        WriteTestArt(dir);
        SpriteLibrary::SetDirectory(dir.path.string());
        dir.Write("test.ctrl.json", kController);
        AnimatorControllers::Clear();
    }
    ~AnimatorTest() override {
        // The engine belongs to the base class, so left alone it would outlive dir; it goes first,
        // while the art and the library its objects use are still there.
        engine.reset();
        SpriteLibrary::SetDirectory("");
        AnimatorControllers::Clear();
    }
    // sprite follows the latest call, so a test that makes two animators sees only the second
    // one's pictures. The renderer is added before the controller is set because the entry state
    // shows its picture at once.
    Animator* MakeAnimated(const std::string& controller) {
        GameObject* o = Make("animated");
        sprite = o->AddComponent<SpriteRenderer>();
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    TempDir dir;
    SpriteRenderer* sprite = nullptr;
};

// Each case gets a fresh object: one frame settles what before set up, and a single frame after
// then must be enough for the transition. In "stopping returns to idle", speed 3 gives run in the
// first frame, and speed 0 is below 0.01, so the second gives idle.
TEST_F(AnimatorTest, TransitionsFollowParameters) {
    using Set = std::function<void(Animator*)>;
    struct Case {
        const char* what;
        Set before;   // state set up first (one frame runs after it)
        Set then;     // the change under test
        const char* expected;
    };
    const Case cases[] = {
        {"speed above 0.01 runs", nullptr, [](Animator* a) { a->SetFloat("speed", 0.5f); }, "run"},
        {"speed of exactly 0.01 stays idle", nullptr, [](Animator* a) { a->SetFloat("speed", 0.01f); }, "idle"},
        {"stopping returns to idle", [](Animator* a) { a->SetFloat("speed", 3); }, [](Animator* a) { a->SetFloat("speed", 0); }, "idle"},
        {"isJump from a run", [](Animator* a) { a->SetFloat("speed", 3); }, [](Animator* a) { a->SetBool("isJump", true); }, "jump"},
        {"landing", [](Animator* a) { a->SetBool("isJump", true); }, [](Animator* a) { a->SetBool("isJump", false); }, "idle"},
        {"any-state hit wins over the current state", [](Animator* a) { a->SetFloat("speed", 3); },
         [](Animator* a) { a->SetBool("isBleed", true); }, "hit"},
        {"a trigger on a bool-typed name still fires", nullptr, [](Animator* a) { a->SetTrigger("isBleed"); }, "hit"},
        {"SetBool on a trigger fires it too", nullptr, [](Animator* a) { a->SetBool("isDie", true); }, "die"},
        {"unknown names are ignored", nullptr, [](Animator* a) {
             a->SetFloat("nope", 9), a->SetBool("nope", true), a->SetTrigger("nope");
         }, "idle"},
        {"a float set as a bool is ignored", nullptr, [](Animator* a) { a->SetBool("speed", true); }, "idle"},
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimated(dir.File("test.ctrl.json"));
        ASSERT_TRUE(a->hasController());
        // A nullptr in the table makes an empty std::function, which throws when called; such a
        // case just spends its first frame in idle.
        if (c.before) c.before(a);
        Step();
        c.then(a);
        Step();
        EXPECT_EQ(a->currentState(), c.expected) << c.what;
        engine->DestroyImmediate(a->gameObject());
    }
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(Debug::Lines().empty()) << "unknown parameter names are silent: " << Debug::Lines().front().text;
}

// The way back from fire has an exit time of 1, one full play of the clip: 0.3 s is 18 frames, and
// the bound of 21 leaves three to spare.
TEST_F(AnimatorTest, TriggerIsUsedUpByTheTransitionThatTakesIt) {
    Animator* a = MakeAnimated(dir.File("test.ctrl.json"));
    a->SetTrigger("shoot");
    Step();
    EXPECT_EQ(a->currentState(), "fire");
    EXPECT_FALSE(a->GetBool("shoot")) << "consumed";
    // fire plays its three frames (0.3 s) once, then goes back to idle and stays there.
    EXPECT_LE(StepUntil([&] { return a->currentState() == "idle"; }, 40), 21);
    Step(30);
    EXPECT_EQ(a->currentState(), "idle");

    // A trigger nobody takes waits; ResetTrigger withdraws it.
    a->SetBool("isJump", true);
    Step();
    // jump has no transition on shoot: its own waits for isJump to go, and the any-state ones for
    // isDie or isBleed. The trigger therefore stays set through all five frames.
    a->SetTrigger("shoot");
    Step(5);
    EXPECT_EQ(a->currentState(), "jump");
    EXPECT_TRUE(a->GetBool("shoot"));
    // Withdrawn before isJump is cleared, since idle would take shoot once entered. Three frames
    // are enough for jump to idle and idle to fire, so ending in idle shows the trigger is gone.
    a->ResetTrigger("shoot");
    a->SetBool("isJump", false);
    Step(3);
    EXPECT_EQ(a->currentState(), "idle");
}

// Transitions are tried again only after a parameter or the state changed (or where an exit time waits): a
// state entered, by a transition or by Play, must still try its own at the next frame.
TEST_F(AnimatorTest, AStateEnteredTriesItsTransitionsWithoutANewParameter) {
    Animator* a = MakeAnimated(dir.File("test.ctrl.json"));
    a->SetFloat("speed", 3);
    a->SetBool("isJump", true);
    Step();
    EXPECT_EQ(a->currentState(), "run") << "idle goes to run first, in file order";
    Step();
    EXPECT_EQ(a->currentState(), "jump") << "then run goes on to jump, with nothing set in between";

    a->SetBool("isBleed", true);
    Step(3);
    EXPECT_EQ(a->currentState(), "hit");
    a->SetBool("isBleed", true);  // set again as it was: no change, and hit stays
    // No parameter has changed since hit was entered, so only the jump by Play can make the
    // machine try again.
    a->Play("idle");
    Step();
    EXPECT_EQ(a->currentState(), "hit") << "a state jumped to with Play meets the any-state transition again";
    a->SetBool("isBleed", false);
    Step();
    EXPECT_EQ(a->currentState(), "idle");
    Step();
    EXPECT_EQ(a->currentState(), "run") << "speed is still 3";
    Step();
    EXPECT_EQ(a->currentState(), "jump") << "and isJump still set";
}

TEST_F(AnimatorTest, FramesLoopOrHoldTheLastOne) {
    Animator* a = MakeAnimated(dir.File("test.ctrl.json"));
    EXPECT_EQ(sprite->sprite, "t/white") << "the entry state shows at once";
    Step(6);  // 0.1 s at 10 fps: the second frame
    EXPECT_EQ(sprite->sprite, "t/green");
    Step(12);  // 0.3 s: a looping clip wraps to its first frame
    EXPECT_EQ(sprite->sprite, "t/white");

    a->SetTrigger("isDie");  // "die" plays t/once, which does not loop
    // A second is well past the clip's 0.3 s, and die has no transition out; a looping clip would
    // by now be back on an earlier picture.
    Step(60);
    EXPECT_EQ(a->currentState(), "die");
    EXPECT_EQ(a->frameIndex(), 2);
    EXPECT_EQ(sprite->sprite, "t/halves") << "a non-looping clip stays on its last frame";

    // Paused time holds the pose.
    a->SetFloat("speed", 3);
    // With speed at 3, run has no reason to fall back to idle. It starts on t/green; were time
    // running, 30 frames would be 0.5 s, five pictures on at 10 fps, and in a loop of two that
    // lands on t/white.
    a->Play("run");
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(sprite->sprite, "t/green");
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, BadControllersAreReportedWithTheirFile) {
    Animator* missing = MakeAnimated("no_such_controller");
    EXPECT_FALSE(missing->hasController());
    const std::string path = AnimatorControllers::PathFor("no_such_controller");
    EXPECT_TRUE(Debug::Contains("Animator on 'animated': field controller 'no_such_controller': animator controller " +
                                path + ": file not found"));
    missing->SetFloat("speed", 1);  // harmless without a controller
    Step();

    dir.Write("bad.json", R"({"parameters": {"speed": "float", "x": "colour"},
        "states": {"idle": {"clip": "t/cycle"}, "run": {"clip": "t/nope"}},
        "transitions": [{"from": "idle", "to": "run", "when": ["speed > 0.1"]},
                        {"from": "idle", "to": "runn", "when": ["speed > 0.1"]},
                        {"from": "run", "to": "idle", "when": ["speed"]},
                        {"from": "run", "to": "idle"}]})");
    // The messages count transitions from 0: number 0 is the one good entry, and 1, 2 and 3 are
    // those with an unknown state, a bare float and no condition.
    const std::string bad = dir.File("bad.json");
    Animator* partial = MakeAnimated(bad);
    ASSERT_TRUE(partial->hasController()) << "the usable part still runs";
    for (const char* line : {": parameter 'x' must be \"float\", \"bool\" or \"trigger\"",
                             ": transition 1: field \"to\" names unknown state 'runn'",
                             ": transition 2: condition \"speed\": float 'speed' needs a comparison (> or <)",
                             ": transition 3: has neither conditions nor an exit time, so it would fire every frame"})
        EXPECT_TRUE(Debug::Contains("animator controller " + bad + line)) << line;
    partial->SetFloat("speed", 1);
    Step();
    EXPECT_EQ(partial->currentState(), "run");
    EXPECT_TRUE(Debug::Contains("animator controller " + bad + ": state 'run' names unknown clip 't/nope'"));
}

TEST_F(AnimatorTest, ClipNameAloneJustPlaysIt) {
    Animator* a = MakeAnimated("t/cycle");
    ASSERT_TRUE(a->hasController());
    Step(6);
    EXPECT_EQ(sprite->sprite, "t/green");
}

// The game's own controllers, against the game's own atlases.
TEST(ShippedControllers, LoadCleanlyAndNameKnownClips) {
    SpriteLibrary::SetDirectory("");
    AnimatorControllers::Clear();
    // The log is emptied before the controllers load, because the end of the test turns each line
    // left in it into a failure.
    Debug::Clear();
    ResetReports();
    if (SpriteLibrary::Empty()) GTEST_SKIP() << "no atlases in " << Assets::Path("sprites");
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(Assets::Path("anim"))) {
        if (e.path().extension() != ".json") continue;
        ++count;
        std::string error;
        auto c = AnimatorControllers::Get(e.path().string(), &error);
        ASSERT_TRUE(c) << error;
        for (const AnimState& s : c->states)
            EXPECT_NE(SpriteLibrary::FindClip(s.clip), nullptr) << e.path() << " state " << s.name << " clip " << s.clip;
    }
    // Without this, a folder with no .json in it would pass, the loop having checked nothing.
    EXPECT_GT(count, 0);
    for (const auto& l : Debug::Lines()) ADD_FAILURE() << l.text;
}

TEST(ShippedControllers, HeroPosesFollowItsParameters) {
    SpriteLibrary::SetDirectory("");
    AnimatorControllers::Clear();
    if (SpriteLibrary::Empty()) GTEST_SKIP() << "no atlases";
    Engine engine;
    GameObject* hero = engine.CreateObject("hero");
    hero->AddComponent<SpriteRenderer>();
    auto* a = hero->AddComponent<Animator>();
    ASSERT_TRUE(a->SetController("hero"));
    struct Step {
        float speed;
        bool ground, cling, fire, bleed;
        const char* state;
    };
    // The hero writes "isJump" = standing on the ground.
    const Step steps[] = {{0, true, false, false, false, "idle"},  {5, true, false, false, false, "run"},
                          {5, false, false, false, false, "jump"}, {5, false, true, false, false, "cling"},
                          {5, true, false, false, false, "idle"},  {5, true, false, true, false, "fire"},
                          {5, true, false, true, true, "hit"},     {0, true, false, false, false, "idle"}};
    // The rows are one continuous run, not separate cases: each starts from the state the last one
    // left. Speed 5 on the ground gives run from idle in the second row, but only idle from cling
    // in the fifth, so reordering rows changes the expected states.
    for (const Step& s : steps) {
        a->SetFloat("speed", s.speed);
        a->SetBool("isJump", s.ground);
        a->SetBool("isCling", s.cling);
        a->SetBool("isFire", s.fire);
        a->SetBool("isBleed", s.bleed);
        engine.RunFrames(1);
        EXPECT_EQ(a->currentState(), s.state);
    }
}

}  // namespace
}  // namespace fh::test
