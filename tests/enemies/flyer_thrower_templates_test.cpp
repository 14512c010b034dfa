// The templates of these kinds load cleanly and carry their kind, their art and the physics they rely on.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/animator_controller.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/template_library.h"
#include "tests/enemies/flyer_thrower_fixture.h"

namespace fh::test {
namespace {

// Loads every template of these kinds from the real asset folder through one library and compares
// each with a row of expectations: class, collider, body, picture and state machine. Links between
// templates are checked afterwards, since the bee home and the monkey must point at something that
// can be spawned. Load problems from all the calls gather in one list, which is reported at the
// end.
TEST(KindTemplates, EachLoadsWithItsClassArtColliderAndBody) {
    Engine engine;
    // The asset root comes from the source path set by the build, so the test does not depend on
    // the directory it is started from.
    TemplateLibrary library(AssetRoot(std::string(FH_SOURCE_DIR) + "/assets"));
    ProblemList problems;
    // None means no Rigidbody2D at all. The other two both have one and are told apart by whether
    // its gravityScale is above zero.
    enum class Body { None, Weightless, Falling };
    struct Case {
        const char* name;
        const char* cls;
        bool trigger;     // its collider
        Body body;
        const char* die;  // how its state machine takes "isDie"; null when it has none
    };
    const Case cases[] = {
        {"Bat", "BatMonsterController", false, Body::Weightless, "bool"},
        {"Bee", "BeeMonsterControl", true, Body::None, nullptr},
        {"BeeHome", "BeeHomeControl", false, Body::Falling, nullptr},  // meets a wall in the boss fight
        {"Spider", "SpiderMonsterController", false, Body::None, "trigger"},
        {"Tree", "TreeMonsterController", true, Body::None, "trigger"},
        {"MudMonster", "MudMonsterController", true, Body::None, "trigger"},
        {"Ball", "BallMonsterController", true, Body::None, nullptr},
        {"Monkey", "MonkeyMonsterControl", true, Body::None, "bool"},
        {"Banana", "BananaControl", false, Body::Falling, nullptr},
        {"AmbushMonster", "AmazingMonster", true, Body::None, nullptr},
        {"AmbushZone", "ActiveAmazingMonster", true, Body::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // The reason is collected per template, so a failed load names its own cause in the
        // assertion below.
        Template* t = library.Get(c.name, problems, &why);
        ASSERT_NE(t, nullptr) << why;
        GameObject* root = t->root();
        EXPECT_NE(root->GetComponentByClass(c.cls), nullptr);
        auto* collider = root->GetComponent<Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->isTrigger, c.trigger);
        auto* rb = root->GetComponent<Rigidbody2D>();
        EXPECT_EQ(rb != nullptr, c.body != Body::None);
        if (rb) {
            EXPECT_EQ(rb->gravityScale > 0, c.body == Body::Falling);
        }
        // The zone is checked for its class, collider and body alone, as it needs no picture or
        // state machine.
        if (std::string(c.name) == "AmbushZone") continue;

        auto* renderer = root->GetComponentInChildren<SpriteRenderer>(true);
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(SpriteLibrary::FindFrame(renderer->sprite), nullptr) << "frame " << renderer->sprite;
        auto* anim = root->GetComponentInChildren<Animator>(true);
        // The banana must have a valid picture frame but needs no animator; its RotateControl is
        // checked further down.
        if (std::string(c.name) == "Banana") continue;
        ASSERT_NE(anim, nullptr);
        std::string error;
        auto ctrl = AnimatorControllers::Get(anim->controller, &error);
        ASSERT_NE(ctrl, nullptr) << error;
        // A state that names an unknown clip fails here, even if the state is rarely entered in
        // play.
        for (const AnimState& s : ctrl->states)
            EXPECT_NE(SpriteLibrary::FindClip(s.clip), nullptr) << "clip " << s.clip;
        // A null entry demands that the parameter be absent, so adding "isDie" to the bee's state
        // machine, for example, means changing its row too.
        EXPECT_EQ(ctrl->ParamIndex("isDie") >= 0, c.die != nullptr);
    }

    // The spider's thread must be its first child: the template gives it none of its own.
    Template* spider = library.Get("Spider", problems, nullptr);
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->root()->childCount(), 0);
    // The ambush monster sleeps until its zone wakes it.
    Template* ambush = library.Get("AmbushMonster", problems, nullptr);
    ASSERT_NE(ambush, nullptr);
    EXPECT_FALSE(ambush->root()->activeSelf());

    // What the bee home and the monkey spawn.
    auto* home = library.Get("BeeHome", problems, nullptr)->root()->GetComponent<BeeHomeControl>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->beeMonster, nullptr);
    EXPECT_NE(home->beeMonster->root()->GetComponent<BeeMonsterControl>(), nullptr);
    auto* monkey = library.Get("Monkey", problems, nullptr)->root()->GetComponent<MonkeyMonsterControl>();
    ASSERT_NE(monkey, nullptr);
    ASSERT_NE(monkey->banana, nullptr);
    GameObject* banana = monkey->banana->root();
    EXPECT_NE(banana->GetComponent<BananaControl>(), nullptr);
    EXPECT_NE(banana->GetComponent<RotateControl>(), nullptr);
    // Each error line becomes its own failure, so a template that passed every check above can
    // still fail for a problem met while loading.
    for (const std::string& line : problems.ErrorLines()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace fh::test
