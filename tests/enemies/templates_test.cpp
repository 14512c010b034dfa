// The enemy templates load cleanly, carry their kind, their art and the physics the other tests build.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/sprite_library.h"
#include "platform/scene/template_library.h"
#include "tests/enemies/enemy_fixture.h"

namespace fh::test {
namespace {

// One table drives the check for all six kinds, and a failed ASSERT ends the whole test, so the
// kinds after it and the egg are then not looked at.
TEST(EnemyTemplates, EachKindLoadsWithItsClassArtLayerAndBody) {
    Engine engine;
    TemplateLibrary library(AssetRoot(std::string(FH_SOURCE_DIR) + "/assets"));
    ProblemList problems;
    // For body, the three physics numbers are compared only when a Rigidbody2D exists; kNoBody
    // therefore asks for nothing but its absence.
    struct Case { const char* name; const char* cls; const char* collider; BodySetup body; };
    const Case cases[] = {
        {"Mushroom", "MushroomController", "CircleCollider2D", kMushroomBody},
        {"BlueMushroom", "BuleMushroomMonster", "CircleCollider2D", kWalkerBody},
        {"Frog", "FrogMonsterController", "BoxCollider2D", kFrogBody},
        {"RollEnemy", "RollEnemyControl", "CircleCollider2D", kWalkerBody},
        {"Chicken", "ChickenMonsterController", "BoxCollider2D", kWalkerBody},
        {"Flower", "FlowerEnemy", "BoxCollider2D", kNoBody},
    };
    for (const Case& c : cases) {
        std::string why;
        Template* t = library.Get(c.name, problems, &why);
        ASSERT_NE(t, nullptr) << c.name << ": " << why;
        GameObject* root = t->root();
        EXPECT_NE(root->GetComponentByClass(c.cls), nullptr) << c.name;
        EXPECT_EQ(root->layer(), kEnemyLayer) << c.name;
        auto* collider = root->GetComponent<Collider2D>();
        ASSERT_NE(collider, nullptr) << c.name;
        // The lookup goes through the base class Collider2D, so the class name is what tells a
        // circle from a box.
        EXPECT_STREQ(collider->ClassName(), c.collider) << c.name;
        EXPECT_FALSE(collider->isTrigger) << c.name << " starts solid";
        auto* rb = root->GetComponent<Rigidbody2D>();
        // This fails both ways: on a missing body and on one that a kind such as the Flower must
        // not have.
        EXPECT_EQ(rb != nullptr, c.body.hasBody) << c.name;
        if (rb) {
            EXPECT_FLOAT_EQ(rb->mass, c.body.mass) << c.name;
            EXPECT_FLOAT_EQ(rb->gravityScale, c.body.gravityScale) << c.name;
            EXPECT_FLOAT_EQ(rb->linearDrag, c.body.linearDrag) << c.name;
        }
        GameObject* sprite = root->FindChild("Sprite");
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_FLOAT_EQ(sprite->transform().localPosition().y, -kStand) << c.name << ": feet on the ground";
        auto* renderer = sprite->GetComponent<SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << c.name;
        EXPECT_NE(SpriteLibrary::FindFrame(renderer->sprite), nullptr) << c.name << ": frame " << renderer->sprite;
        auto* anim = sprite->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr) << c.name;
        std::string error;
        auto ctrl = AnimatorControllers::Get(anim->controller, &error);
        ASSERT_NE(ctrl, nullptr) << c.name << ": " << error;
        // Index 0 is a valid parameter, so the test is for 0 or more, not for non-zero.
        EXPECT_GE(ctrl->ParamIndex("isDie"), 0) << c.name;
        for (const AnimState& s : ctrl->states)
            EXPECT_NE(SpriteLibrary::FindClip(s.clip), nullptr) << c.name << ": clip " << s.clip;
    }

    // The chicken lays the egg template, which carries the tag the hero reacts to.
    Template* chicken = library.Get("Chicken", problems, nullptr);
    // A chicken that fails to load gives a null c here, so the next line reports it instead of the
    // test crashing.
    auto* c = chicken ? chicken->root()->GetComponent<ChickenMonsterController>() : nullptr;
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->bullet, nullptr);
    // The egg is inspected on the template's own root; no copy is put into a scene.
    GameObject* egg = c->bullet->root();
    EXPECT_EQ(egg->tag(), "ChickenBullet");
    EXPECT_NE(egg->GetComponent<ChickenBulletController>(), nullptr);
    auto* eggCollider = egg->GetComponent<Collider2D>();
    ASSERT_NE(eggCollider, nullptr);
    EXPECT_TRUE(eggCollider->isTrigger);
    // The list gathers the problems of every Get above, so it is read last, and each error line
    // becomes a failure of its own.
    for (const std::string& line : problems.ErrorLines()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace fh::test
