/*
 * Checks the engine's frame loop and object life: callback order, fixed steps, activation,
 * destruction, scene changes, and copying from templates. Most tests build objects through the
 * SceneTest helpers, step frames of frameDt seconds, and then compare either counters on a Probe
 * or the shared journal its callbacks write to. The journal is global, so the EngineTest
 * constructor empties it before each test, and some tests empty it again to look at a single
 * frame. The last two tests use the component registry and the random source without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/registry.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

// Records the order of its callbacks in one shared journal.
std::vector<std::string> g_journal;

class Probe : public Component {
    AUTHORED(Probe, label)
public:
    std::string label = "p";
    int updates = 0, fixed = 0;
    void Awake() override { g_journal.push_back(label + ".Awake"); }
    void OnEnable() override { g_journal.push_back(label + ".OnEnable"); }
    void Start() override { g_journal.push_back(label + ".Start"); }
    void FixedUpdate() override {
        // Only the first call is journaled, so the journal shows the order without growing each
        // frame, while the counter keeps the full number. Update does the same.
        if (fixed++ == 0) g_journal.push_back(label + ".FixedUpdate");
    }
    void Update() override {
        if (updates++ == 0) g_journal.push_back(label + ".Update");
    }
    void OnDisable() override { g_journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_journal.push_back(label + ".OnDestroy"); }
};

class EngineTest : public SceneTest {
protected:
    EngineTest() { g_journal.clear(); }
};

TEST_F(EngineTest, CallbackOrderAwakeEnableStartFixedUpdate) {
    auto* p = MakeWith<Probe>("a");
    // Both callbacks have run before any frame is stepped. Start waits for the first frame.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    frameDt = 0.02;  // one fixed step in the first frame
    Step(2);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update"}));
    EXPECT_EQ(p->updates, 2);
    // One fixed step for each of the two frames, though the journal shows only the first.
    EXPECT_EQ(p->fixed, 2);
}

// The frame loop walks only the components that override a pass: one that gets its pass from an authored
// base class in between, or only late, is still called, in creation order with the others.
class LateOnly : public Component {
    AUTHORED(LateOnly)
public:
    void LateUpdate() override { g_journal.push_back(name() + ".LateUpdate"); }
};
// Overrides nothing itself, so its passes have to be found through Probe.
class ProbeHeir : public Probe {
    AUTHORED_DERIVED(ProbeHeir, Probe)
};

TEST_F(EngineTest, PassesInheritedOrOverriddenAloneAreStillCalledInOrder) {
    // Equality, not a bit test: a pass the class does not override must be missing from the mask.
    EXPECT_EQ(ProbeHeir().Phases(), Component::kFixedUpdate | Component::kUpdate);
    EXPECT_EQ(LateOnly().Phases(), Component::kLateUpdate);
    auto* late1 = MakeWith<LateOnly>("late1");
    auto* heir = MakeWith<ProbeHeir>("heir");
    // Set after creation, so Awake and OnEnable were journaled under the default label. The clear
    // below discards those entries.
    heir->label = "heir";
    MakeWith<LateOnly>("late2");
    frameDt = 0.02;
    Step();
    // The first frame journals the heir's Start and first updates. With them gone, the next frame
    // can leave only LateUpdate entries, and the heir is checked through its counters instead.
    g_journal.clear();
    Step();
    EXPECT_EQ(heir->updates, 2);
    EXPECT_EQ(heir->fixed, 2);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"late1.LateUpdate", "late2.LateUpdate"}));
    late1->SetEnabled(false);
    g_journal.clear();
    Step();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"late2.LateUpdate"}));
}

TEST_F(EngineTest, FixedStepsRunFiftyTimesASecondAndNotAtTimeScaleZero) {
    auto* p = MakeWith<Probe>("a");
    Step(60);
    // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s.
    EXPECT_EQ(p->fixed, 50);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::SetTimeScale(0);
    // Frames still pass at time scale zero, but they add no time, so no fixed step comes due.
    Step(30);
    EXPECT_EQ(p->fixed, 50);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    Time::SetTimeScale(1);
    frameDt = 0.02;
    Step(10);
    // Ten frames of 0.02 s add one step each, taking 50 to 60. Nothing was saved up during the
    // pause.
    EXPECT_EQ(p->fixed, 60);
}

// 50 steps against 60 frames: which frames carry a step must not depend on when the scene was switched.
TEST_F(EngineTest, ANewSceneStepsOnTheSameFramesWhateverFrameItCameIn) {
    // Returns how many fixed steps each of the next 12 frames ran for a new probe. Over 12 frames
    // the time comes to 0.2 s, or ten steps, so some frames must go without one.
    auto stepsPerFrame = [&] {
        auto* p = MakeWith<Probe>("a");
        std::vector<int> pattern;
        for (int i = 0; i < 12; ++i) {
            const int before = p->fixed;
            Step();
            pattern.push_back(p->fixed - before);
        }
        return pattern;
    };
    // The reference pattern also starts from a cleared scene, so it is taken under the same
    // conditions as the later ones.
    engine->ClearScene();
    const std::vector<int> fresh = stepsPerFrame();
    // Five steps fall on every six frames, so the pattern repeats after six and these lengths
    // cover each possible offset.
    for (int played = 1; played <= 6; ++played) {
        engine->ClearScene();
        MakeWith<Probe>("old scene");
        Step(played);
        engine->ClearScene();
        EXPECT_EQ(stepsPerFrame(), fresh) << "after " << played << " frames of the old scene";
    }
}

TEST_F(EngineTest, ObjectCreatedInactiveStartsWhenFirstActivated) {
    GameObject* pool = Make("bullet");
    pool->SetActive(false);
    auto* p = pool->AddComponent<Probe>();
    Step(3);
    EXPECT_EQ(p->updates, 0);
    // Awake runs even though the object is inactive; OnEnable and Start wait for the first
    // activation.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"p.Awake"}));
    pool->SetActive(true);
    Step();
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(g_journal[1], "p.OnEnable");
    EXPECT_EQ(g_journal[2], "p.Start");
}

TEST_F(EngineTest, ActiveInHierarchyFollowsParentsAndSearchesSeeActiveOnly) {
    GameObject* panel = Make("Panel");
    GameObject* star = Make("Star", {}, panel);
    star->SetTag("Item");
    star->AddComponent<Probe>();
    EXPECT_EQ(engine->Find("Star"), star);
    EXPECT_EQ(engine->FindWithTag("Item"), star);
    EXPECT_NE(engine->FindObjectOfType<Probe>(), nullptr);
    panel->SetActive(false);
    // Switching the parent off leaves the child's own flag alone. The searches go by the state of
    // the whole hierarchy, so they no longer find it.
    EXPECT_TRUE(star->activeSelf());
    EXPECT_FALSE(star->activeInHierarchy());
    EXPECT_EQ(engine->Find("Star"), nullptr);
    EXPECT_EQ(engine->FindWithTag("Item"), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<Probe>(), nullptr);
    // The child's component is disabled through its parent, without a SetActive call on the child
    // itself.
    EXPECT_EQ(g_journal.back(), "p.OnDisable");
}

TEST_F(EngineTest, DestroyNowHappensAtEndOfFrameAndDelayedAfterScaledTime) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    engine->Destroy(a);
    EXPECT_FALSE(a->destroyed()) << "still there until the end of the frame";
    Step();
    EXPECT_TRUE(a->destroyed());
    EXPECT_EQ(engine->Find("a"), nullptr);

    engine->Destroy(b, 0.1f);  // 0.1 s at 1/60: gone at the end of frame 6
    // The result is the number of frames it took: six frames of 1/60 s make up the 0.1 s.
    EXPECT_EQ(StepUntil([&] { return b->destroyed(); }, 20), 6);

    GameObject* c = Make("c");
    engine->Destroy(c, 0.05f);
    Time::SetTimeScale(0);
    Step(20);
    EXPECT_FALSE(c->destroyed()) << "delayed destruction stands still while paused";
    Time::SetTimeScale(1);
    // Three frames of 1/60 s make up the 0.05 s. The twenty paused frames counted for nothing.
    Step(3);
    EXPECT_TRUE(c->destroyed());
}

TEST_F(EngineTest, DestroyingAComponentRemovesOnlyIt) {
    GameObject* o = Make("o");
    auto* p = o->AddComponent<Probe>();
    engine->Destroy(p);
    Step();
    EXPECT_FALSE(o->destroyed());
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    // The component was still attached during this frame, as removal comes at its end, yet a
    // component waiting to be destroyed gets no Update.
    EXPECT_EQ(p->updates, 0);
}

TEST_F(EngineTest, SurvivorOutlivesSceneClear) {
    GameObject* audio = Make("Audio");
    GameObject* level = Make("Level");
    engine->DontDestroyOnLoad(audio);
    engine->ClearScene();
    // No frame is stepped in between: ClearScene takes the ordinary object away at once and leaves
    // the marked one, at the same address.
    EXPECT_EQ(engine->Find("Level"), nullptr);
    EXPECT_EQ(engine->Find("Audio"), audio);
    (void)level;
}

// ----------------------------------------------------------------------------- templates and fields

class Holder : public Component {
    AUTHORED(Holder, count, speed, target, friendProbe, points, mask)
public:
    int count = 0;
    float speed = 0;
    GameObject* target = nullptr;
    Probe* friendProbe = nullptr;
    std::vector<Vec3> points;
    LayerMask mask;
};
namespace {
class HolderClass : public ::testing::Environment {
public:
    // Registers the class by name so that ComponentRegistry::Create can build it.
    void SetUp() override { ComponentRegistry::Add<Holder>("Holder"); }
};
// The call runs while globals are initialized, before the tests start, and GoogleTest takes
// ownership of the object. The pointer exists only to give the call a place, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const kHolderClass = ::testing::AddGlobalTestEnvironment(new HolderClass);
}  // namespace

TEST_F(EngineTest, SpawnCopiesAuthoredFieldsNamesCloneAndRemapsInnerReferences) {
    Template tpl("Enemy");
    GameObject* eye = tpl.CreateChild("Eye");
    auto* probe = eye->AddComponent<Probe>();
    probe->label = "eye";
    GameObject* outside = Make("Outside");
    auto* h = tpl.root()->AddComponent<Holder>();
    h->count = 3;
    h->speed = 1.5f;
    h->target = outside;
    h->friendProbe = probe;
    h->points = {{1, 2, 0}, {3, 4, 0}};
    h->mask = LayerMask::Of(9);

    GameObject* copy = engine->Instantiate(&tpl, {4, 5, 0}, Quat::Identity());
    // Only the root of a copy gets the suffix; children keep their names, so lookups by path work
    // in copies too.
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    EXPECT_EQ(copy->FindChild("Eye")->name(), "Eye");
    auto* hc = copy->GetComponent<Holder>();
    EXPECT_EQ(hc->count, 3);
    EXPECT_EQ(hc->speed, 1.5f);
    EXPECT_EQ(hc->target, outside) << "a reference out of the template stays";
    EXPECT_EQ(hc->friendProbe, copy->FindChild("Eye")->GetComponent<Probe>()) << "a reference inside points at the copy";
    EXPECT_EQ(hc->points.size(), 2u);
    EXPECT_TRUE(hc->mask.Contains(9));
    EXPECT_EQ(copy->transform().position(), (Vec3{4, 5, 0}));

    h->count = 7;  // a change to the template holds for later copies
    EXPECT_EQ(engine->Instantiate(&tpl)->GetComponent<Holder>()->count, 7);
    // The earlier copy holds its own values and keeps the 3 it was made with.
    EXPECT_EQ(hc->count, 3);
}

// A tree three deep whose references cross from one branch into another, under names too long to keep inside
// an object: each copy points into itself, and renaming one copy leaves the others their shared name.
TEST_F(EngineTest, SpawnCopiesADeepTreeWithLongNamesAndCrossBranchReferences) {
    Template tpl("QuestionFragmentNumberOne");
    GameObject* arm = tpl.CreateChild("LeftArmOfTheFragment");
    GameObject* hand = tpl.CreateChild("Hand", arm);
    GameObject* leg = tpl.CreateChild("Leg");
    hand->AddComponent<Probe>()->label = "hand";
    auto* h = leg->AddComponent<Holder>();
    h->target = hand;
    h->friendProbe = hand->GetComponent<Probe>();

    GameObject* a = engine->Instantiate(&tpl);
    GameObject* b = engine->Instantiate(&tpl);
    // Two copies are checked so that a reference leading into the template, or into the other
    // copy, would be noticed.
    for (GameObject* copy : {a, b}) {
        EXPECT_EQ(copy->name(), "QuestionFragmentNumberOne(Clone)");
        GameObject* copiedHand = copy->FindChild("LeftArmOfTheFragment/Hand");
        ASSERT_NE(copiedHand, nullptr);
        EXPECT_EQ(copiedHand->parent()->parent(), copy);
        auto* held = copy->FindChild("Leg")->GetComponent<Holder>();
        // The reference runs from the Leg branch to the Hand under the arm, so it can be
        // redirected whatever order the branches are copied in.
        EXPECT_EQ(held->target, copiedHand);
        EXPECT_EQ(held->friendProbe, copiedHand->GetComponent<Probe>());
    }
    a->SetName("Renamed");
    EXPECT_EQ(a->name(), "Renamed");
    EXPECT_EQ(b->name(), "QuestionFragmentNumberOne(Clone)");
    EXPECT_EQ(engine->Find("QuestionFragmentNumberOne(Clone)"), b);
    EXPECT_EQ(engine->Find("Renamed"), a);
}

TEST(ComponentRegistry, CreatesByClassNameAndListsFields) {
    auto c = ComponentRegistry::Create("Holder");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->ClassName(), "Holder");
    const FieldList& f = c->Fields();
    // Fields come in the order of the AUTHORED list, which the indexes below rely on: 0 is count,
    // 2 target, 3 friendProbe and 4 points.
    ASSERT_EQ(f.size(), 6u);
    EXPECT_STREQ(f[0].name, "count");
    EXPECT_EQ(f[0].kind(), FieldKind::Int);
    EXPECT_EQ(f[2].kind(), FieldKind::Object);
    EXPECT_EQ(f[3].kind(), FieldKind::ComponentRef);
    EXPECT_STREQ(f[3].type.componentClass, "Probe");
    EXPECT_EQ(f[4].kind(), FieldKind::List);
    // For a list, kind() says List while type.kind gives the kind of its elements.
    EXPECT_EQ(f[4].type.kind, FieldKind::Vec3);
    EXPECT_EQ(ComponentRegistry::Create("NoSuchThing"), nullptr);
}

TEST(RandomSource, SeededAndInRange) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 2));
    Random::Seed(42);
    // The same seed must give the same sequence again, draw for draw.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 2), first[i]);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int v = Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        // The integer range leaves out its upper end, so v is -1, 0 or 1, and adding 1 turns it
        // into an index from 0 to 2.
        ++seen[v + 1];
    }
    // An even spread gives about 1000 each. The bound leaves far more room than chance needs, and
    // the fixed seed keeps the result repeatable.
    for (int n : seen) EXPECT_GT(n, 850);
    // An empty integer range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        float f = Random::Range(7.f, 14.f);
        ASSERT_GE(f, 7.f);
        // Unlike the integer version, the float version may reach its upper end.
        ASSERT_LE(f, 14.f);
        // The small excess over 1 allows for rounding in the length.
        ASSERT_LE(Random::insideUnitSphere().Length(), 1.0001f);
    }
}

}  // namespace
}  // namespace fh::test
