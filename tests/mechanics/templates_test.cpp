// The mechanics' templates: each loads cleanly with its class and art, and the physics set-ups work as placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mechanics/AxeController.h"
#include "mechanics/RopeChainController.h"
#include "mechanics/SpringController.h"
#include "mechanics/SpringJointController.h"
#include "platform/physics/joint2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

// Load reads a template by name and Place puts a copy of it into the running engine. The shared
// problem list collects what goes wrong over all the loads of one test.
class MechanicsTemplatesTest : public LevelTest {
protected:
    // The path is built from FH_SOURCE_DIR, so the library reads the source tree's assets and does
    // not depend on the directory the tests are started from.
    MechanicsTemplatesTest() : library(AssetRoot(std::string(FH_SOURCE_DIR) + "/assets")) {}

    // A failed load is recorded as a non-fatal failure together with the library's reason, and
    // null is returned. Callers therefore have to check the result before using it.
    const Template* Load(const std::string& name) {
        std::string why;
        const Template* t = library.ForCopy(name, problems, &why);
        EXPECT_NE(t, nullptr) << name << ": " << why;
        return t;
    }
    // Passes a failed load on as null, so each caller asserts on the result before it looks for
    // children.
    GameObject* Place(const std::string& name, Vec3 at) {
        const Template* t = Load(name);
        return t ? engine->Instantiate(t, at, Quat::Identity()) : nullptr;
    }

    TemplateLibrary library;
    ProblemList problems;
};

TEST_F(MechanicsTemplatesTest, EveryMechanicsTemplateLoadsWithItsClassAndArt) {
    struct Case {
        const char* name;
        const char* cls;
    };
    const Case cases[] = {
        {"PlatformUpDown", "Translate"},     {"PlatformSideways", "TranslateControl"},
        {"SwingingPlatform", "BridgeControl"}, {"ChainPlatform", "RopeChainController"},
        {"SinkingBridge", "BrigdeController"}, {"FadingBridge", "RedBridgeController"},
        {"Spring", "SpringController"},       {"Crusher", "RamieController"},
        {"Rocker", "RotateControl"},          {"StretchPlatform", "ScaleControl"},
        {"BobbingBullet", "BulletTranslate"}, {"Rope", "RopeController"},
        {"HangingWeight", "SpringJointController"}, {"Axe", "AxeController"},
        {"Saw", "SawController"},             {"HintSign", "HelpController"},
    };
    for (const Case& c : cases) {
        const Template* t = Load(c.name);
        if (!t) continue;
        // The class may sit on any object of the template, not just its root: the axe's
        // controller, for one, is on its Blade child. One match is enough.
        bool found = false;
        for (const auto& obj : t->objects()) {
            found = found || obj->GetComponentByClass(c.cls) != nullptr;
            // The frame check runs for each object that has a sprite, so a missing picture on a
            // child is caught as well.
            if (auto* sprite = obj->GetComponent<SpriteRenderer>()) {
                EXPECT_NE(SpriteLibrary::FindFrame(sprite->sprite), nullptr) << c.name << ": frame " << sprite->sprite;
            }
        }
        EXPECT_TRUE(found) << c.name << " carries " << c.cls;
    }
    // Reported after the loop, so that one run lists the errors of all the templates instead of
    // stopping at the first bad one.
    for (const std::string& line : problems.ErrorLines()) ADD_FAILURE() << line;
}

TEST_F(MechanicsTemplatesTest, PlacedAxeSwingsOnItsRodAndDrawsItsChain) {
    BuildLevel();
    GameObject* axe = Place("Axe", {10, 6, 0});
    ASSERT_NE(axe, nullptr);
    GameObject* blade = axe->FindChild("Blade");
    ASSERT_NE(blade, nullptr);
    // Starts far to the right of the axe at x = 10, so the first sample replaces it.
    float leftmost = 99;
    for (int i = 0; i < 90; ++i) {
        Step();
        leftmost = std::min(leftmost, blade->transform().position().x);
    }
    EXPECT_TRUE(blade->GetComponent<DistanceJoint2D>()->connected());
    EXPECT_LT(leftmost, 8.3f) << "swung through to the hook's left";
    const Vec3 hook = axe->FindChild("Hook")->transform().position();
    // The joint has to hold the blade 3 units from the hook even after 90 steps of swinging; the
    // 0.05 leaves room for small solver errors.
    EXPECT_NEAR(Vec3::Distance(blade->transform().position(), hook), 3.f, 0.05f);
    LineRenderer* chain = blade->GetComponent<AxeController>()->Line();
    ASSERT_NE(chain, nullptr);
    // Compared exactly: the first point of the drawn chain has to be the hook's own position.
    EXPECT_EQ(chain->GetPosition(0), hook);
}

TEST_F(MechanicsTemplatesTest, PlacedWeightBobsOnItsSpringBelowTheHook) {
    BuildLevel();
    GameObject* weight = Place("HangingWeight", {-10, 8, 0});
    ASSERT_NE(weight, nullptr);
    GameObject* w = weight->FindChild("Weight");
    // Both start beyond the heights expected here, so the first sample sets them.
    float lo = 99, hi = -99;
    for (int i = 0; i < 180; ++i) {
        Step();
        lo = std::min(lo, w->transform().position().y);
        hi = std::max(hi, w->transform().position().y);
    }
    EXPECT_LT(lo, 5.f) << "stretched below its rest length by the weight";
    // Together the bounds keep the lowest point between 4 and 5, for a set-up placed at y = 8. A
    // spring that is too soft fails here, and one that does not stretch fails the check above.
    EXPECT_GT(lo, 4.f);
    EXPECT_LE(hi, 5.01f);
    EXPECT_NE(w->GetComponent<SpringJointController>()->Line(), nullptr);
}

// A weight is a solid moving thing: the hero landing on it stands on it and can jump off it.
TEST_F(MechanicsTemplatesTest, HeroStandsOnAHangingWeightAndJumpsOffIt) {
    BuildLevel();
    GameObject* weight = Place("HangingWeight", {-10, 8, 0});
    ASSERT_NE(weight, nullptr);
    GameObject* w = weight->FindChild("Weight");
    // The weight bobs after it is placed, so its position is read only after these steps; a top
    // worked out earlier would be out of date.
    Step(120);
    const Vec3 top = w->transform().position() + Vec3{0, 0.5f, 0};
    heroObject->transform().SetPosition(top);
    // The hero was moved through its transform, not its body, so the physics world is synced
    // before the next step looks for ground.
    physics->SyncTransforms();
    ASSERT_LE(StepUntil([&] { return hero->IsGround(); }, 30), 30) << "the weight is ground under the hero's feet";
    EXPECT_GT(heroObject->transform().position().y, top.y - 1.f) << "it holds the hero up";
    // The key is held for exactly one step. The speed is then compared exactly with 13, which
    // further steps under gravity would change.
    Press(Key::Up);
    Step();
    Release(Key::Up);
    EXPECT_EQ(heroBody->velocity().y, 13.f) << "a ground jump off the weight";
}

TEST_F(MechanicsTemplatesTest, PlacedSpringThrowsTheHero) {
    LevelOptions o;
    // The hero starts at the spring's x and 0.05 above its origin, so it is on the spring from the
    // beginning. Passing 5 then means a rise of almost 4 units.
    o.heroStart = {4, 1.05f, 0};
    BuildLevel(o);
    GameObject* spring = Place("Spring", {4, 1, 0});
    ASSERT_NE(spring, nullptr);
    float highest = 0;
    for (int i = 0; i < 90; ++i) {
        Step();
        highest = std::max(highest, heroObject->transform().position().y);
    }
    EXPECT_GT(highest, 5.f) << "the squash keeps the top in place, so the hero stays on it until it fires";
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

// The yard level holds one of every piece; it must load as the game loads it and run without complaint.
TEST(MechanicsYardTest, YardLevelLoadsEveryPieceAndRunsQuietly) {
    // The log is shared by the whole test program, so it is emptied first and the lines read below
    // belong to this load.
    Debug::Clear();
    Engine engine;
    auto world = std::make_shared<PhysicsWorld>();
    world->SetGravity(kWorldGravity);
    engine.AddSystem(world);
    auto manager = SceneManager::Install(engine, std::string(FH_SOURCE_DIR) + "/assets");
    const bool loaded = manager->LoadSceneNow("MechanicsYard");
    // Log lines become failures only when the load failed, and they are added before the assert
    // ends the test, so the reason is still printed.
    for (const auto& line : Debug::Lines())
        if (!loaded) ADD_FAILURE() << line.text;
    ASSERT_TRUE(loaded);
    for (const char* cls : {"Translate", "TranslateControl", "BridgeControl", "SpringController", "RamieController",
                            "BrigdeController", "RedBridgeController", "RotateControl", "ScaleControl",
                            "RopeController", "BulletTranslate", "RopeChainController", "SpringJointController",
                            "AxeController", "SawController", "HelpController"}) {
        bool found = false;
        for (GameObject* o : engine.AllObjects()) found = found || o->GetComponentByClass(cls) != nullptr;
        EXPECT_TRUE(found) << cls;
    }
    auto* chain = engine.FindObjectOfType<RopeChainController>();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->listPoint.size(), 3u);
    const Vec3 chainStart = chain->transform().position();
    // Emptied again to keep messages from loading apart from those of the 180 frames that follow.
    Debug::Clear();
    engine.RunFrames(180);
    // Only lines containing ": field '" count as failures here; other messages are let through.
    for (const auto& line : Debug::Lines())
        EXPECT_EQ(line.text.find(": field '"), std::string::npos) << line.text;
    EXPECT_NE(chain->transform().position(), chainStart) << "the chain platform runs its points";
}

}  // namespace
}  // namespace fh::test
