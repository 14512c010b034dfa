/*
 * Checks the templates stored in the project's asset folder, where the other pickup tests use ones
 * built in code. The first test loads each by name and looks at its components, art and colliders;
 * the others place the real blocks above the hero, make him jump into them and watch what comes
 * out. Loading problems gather in one list shared by the loads of a test. No level is built in
 * advance, so a test that needs the hero builds one and lets him settle first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/render/animator.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/template_library.h"
#include "tests/pickups/pickup_fixture.h"

namespace fh::test {
namespace {

class PickupTemplatesTest : public PickupTest {
protected:
    PickupTemplatesTest() : library(AssetRoot(std::string(FH_SOURCE_DIR) + "/assets")) {}

    // A failed load is reported here with its reason, but the test goes on and gets null, so
    // callers must check the pointer before using it.
    Template* Load(const std::string& name) {
        std::string why;
        Template* t = library.Get(name, problems, &why);
        EXPECT_NE(t, nullptr) << name << ": " << why;
        return t;
    }

    TemplateLibrary library;
    ProblemList problems;
};

TEST_F(PickupTemplatesTest, EveryPickupFragmentAndBlockTemplateLoadsWithItsClassAndArt) {
    struct Case { const char* name; const char* cls; };
    const Case cases[] = {
        {"Coin", "CoinItemController"},         {"BulletItem", "BulletItemControl"},
        {"Star", "StarItemController"},         {"Heart", "HearItemController"},
        {"ItemBoot", "ItemBootController"},     {"ItemMagnet", "ItemBootController"},
        {"ItemUnDying", "ItemBootController"},  {"Brick", "BrickController"},
        {"Question", "QuestionController"},     {"CoinSparkle", "ParticleSystem"},
        {"BrickFragment1", "Rigidbody2D"},      {"BrickFragment2", "Rigidbody2D"},
        {"BrickFragment3", "Rigidbody2D"},      {"BrickFragment4", "Rigidbody2D"},
        {"QuestionFragment1", "Rigidbody2D"},   {"QuestionFragment2", "Rigidbody2D"},
        {"QuestionFragment3", "Rigidbody2D"},   {"QuestionFragment4", "Rigidbody2D"},
    };
    for (const Case& c : cases) {
        Template* t = Load(c.name);
        // Skips just this template, so one that is missing does not hide faults in the rest.
        if (!t) continue;
        EXPECT_NE(t->root()->GetComponentByClass(c.cls), nullptr) << c.name << " carries " << c.cls;
        // Goes through the child objects as well as the root, since the visible part can sit on a
        // child.
        for (const auto& obj : t->objects()) {
            if (auto* sprite = obj->GetComponent<SpriteRenderer>()) {
                EXPECT_NE(SpriteLibrary::FindFrame(sprite->sprite), nullptr) << c.name << ": frame " << sprite->sprite;
            }
            if (auto* anim = obj->GetComponent<Animator>()) {
                EXPECT_NE(SpriteLibrary::FindClip(anim->controller), nullptr) << c.name << ": clip " << anim->controller;
            }
        }
    }
    // A template can load and still leave errors in the list; each one fails the test with its own
    // text.
    for (const std::string& line : problems.ErrorLines()) ADD_FAILURE() << line;

    // Pickups a question block releases must be touchable and start as triggers.
    for (const char* name : {"Coin", "BulletItem", "Heart", "ItemBoot", "ItemMagnet"}) {
        Template* t = Load(name);
        // A failed load also ends up as a null box, so the assertion below covers both cases.
        auto* box = t ? t->root()->GetComponent<BoxCollider2D>() : nullptr;
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isTrigger) << name;
    }
}

TEST_F(PickupTemplatesTest, QuestionTemplateReleasesWhatTheHeroGrantsByName) {
    Template* question = Load("Question");
    ASSERT_NE(question, nullptr);
    auto* q = question->root()->GetComponent<QuestionController>();
    ASSERT_NE(q, nullptr);
    ASSERT_NE(q->bootItem, nullptr);
    ASSERT_NE(q->magnetItem, nullptr);
    ASSERT_NE(q->question, nullptr);
    EXPECT_EQ(q->question->name(), "Sprite");

    // The block's name decides which item comes out of the same template. The hero then has to
    // touch the released copy, whose own name decides what he is granted, so a change to either
    // set of names breaks the chain.
    struct Case { const char* block; bool boot, magnet; };
    for (const Case c : {Case{"DestroyQuestion_Boot", true, false}, Case{"DestroyQuestion_Magnet", false, true}}) {
        engine->ClearScene();
        BuildPickupLevel();
        Step();
        SettleOnGround();
        GameObject* block = engine->Instantiate(question, {0, 2.6f, 0}, Quat::Identity());
        block->SetName(c.block);  // a placed copy takes the designer's name
        Step();
        hero->Jump();
        // Stops on either power, so a wrong item ends the wait early and shows up in the two
        // checks below.
        StepUntil([&] { return hero->IsBoot() || hero->IsMagnet(); }, 180);
        EXPECT_EQ(hero->IsBoot(), c.boot) << c.block << ": the released copy is named ItemBoot(Clone)";
        EXPECT_EQ(hero->IsMagnet(), c.magnet) << c.block;
    }
}

// A level holds dozens of blocks, each with four fragments waiting for its burst: waiting, they sleep, so the
// physics step does not solve them every frame; the burst wakes them and they fly.
TEST_F(PickupTemplatesTest, ShippedBlockFragmentsSleepUntilTheBurstThenFly) {
    for (const char* name : {"Brick", "Question"}) {
        engine->ClearScene();
        BuildPickupLevel();
        Step();
        SettleOnGround();
        Template* t = Load(name);
        ASSERT_NE(t, nullptr);
        engine->Instantiate(t, {0, 2.6f, 0}, Quat::Identity());
        // Box2D puts a body to sleep only after it has been still for a while, so the fragments
        // are given time to come to rest.
        Step(60);
        std::vector<Rigidbody2D*> pieces;
        for (GameObject* o : engine->AllObjects())
            if (o->name().find("Fragment") != std::string::npos && Alive(o)) pieces.push_back(o->GetComponent<Rigidbody2D>());
        // Exactly four also shows that no fragments of the previous block outlived the cleared
        // scene.
        ASSERT_EQ(pieces.size(), 4u) << name;
        for (Rigidbody2D* p : pieces) {
            ASSERT_NE(p->body(), nullptr) << name;
            EXPECT_FALSE(p->body()->IsAwake()) << name << ": a waiting fragment sleeps";
        }
        hero->Jump();  // the hero's head breaks the block
        // Sideways speed is the sign of the burst, as a piece that merely fell would have none.
        // Only the first piece is watched, so the checks below require all four to be thrown by
        // that same frame.
        StepUntil([&] { return pieces[0]->velocity().x != 0.f; }, 120);
        for (Rigidbody2D* p : pieces) {
            EXPECT_TRUE(p->body()->IsAwake()) << name;
            EXPECT_NE(p->velocity().x, 0.f) << name << ": the burst throws each fragment";
        }
    }
}

}  // namespace
}  // namespace fh::test
