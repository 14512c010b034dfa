/*
 * Loads the Kinds scene from the test data and checks the object tree built from it: plain fields,
 * references between objects, template copies with overrides and templates inside templates. The
 * loader only builds data, so the objects aren't live until an Engine adopts them, which the last
 * test does before it spawns a clone. Each test loads the scene afresh, so it may change or move
 * the objects freely.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/probe_components.h"
#include "tests/platform/scene/scene_test_paths.h"

namespace fh::test {
namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = SceneLoader(SceneData()).LoadByName("kinds");  // any letter case finds Kinds.json
        ASSERT_TRUE(scene.ok()) << ::testing::PrintToString(scene.problems.ErrorLines());
    }
    // A missing path is recorded as a failure but null is still returned, so a test that goes on
    // to use the object should assert that it isn't null first.
    GameObject* At(const char* path) {
        GameObject* o = scene.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    LoadedScene scene;
};

TEST_F(SceneFileTest, ReadsObjectsAndEveryKindOfField) {
    EXPECT_EQ(scene.name, "Kinds");
    GameObject* hero = At("/Level/Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->live());  // built as data: nothing has awoken
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), 9);
    EXPECT_EQ(hero->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(hero->transform().localRotation(), Quat::Euler(0, 180, 0));
    EXPECT_EQ(hero->transform().localScale(), (Vec3{-1, 1, 1}));  // a 2D scale leaves depth at 1
    EXPECT_FALSE(At("/Level/HUD")->activeSelf());

    auto* p = hero->GetComponent<ProbeControl>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->isOn);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, (Vec2{1, 2}));
    EXPECT_EQ(p->point, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(p->tint.r, 1.f);  // Tiled's #AARRGGBB: alpha first
    EXPECT_FLOAT_EQ(p->tint.g, 0.f);
    // The alpha byte is 128 of 255, about 0.502.
    EXPECT_FLOAT_EQ(p->tint.a, 128.f / 255.f);
    // A mask has one bit per layer: layers 9 and 10 give 512 + 1024 = 1536.
    EXPECT_EQ(p->mask.value, (1u << 9) | (1u << 10));
    EXPECT_EQ(p->target, At("/Level/HUD/Coin icon"));
    // A field of a component type holds the component itself, not the object it sits on.
    EXPECT_EQ(p->mark, hero->GetComponent<ProbeMark>());
    ASSERT_NE(p->spawn, nullptr);
    EXPECT_EQ(p->spawn->name(), "Coin");
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->targets, (std::vector<GameObject*>{At("/Level/HUD"), At("/Level/HUD/Coin icon")}));
    EXPECT_EQ(p->path, (std::vector<Vec2>{{0, 0}, {1, 1}}));
    EXPECT_FALSE(hero->GetComponent<ProbeMark>()->enabled());
}

TEST_F(SceneFileTest, TemplateCopyTakesOverridesAndPointsAtItsOwnParts) {
    GameObject* coin = At("/Level/Coin 1");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->tag(), "Item");  // from the template
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{5, 0, 0}));
    auto* p = coin->GetComponent<ProbeControl>();
    EXPECT_EQ(p->count, 3);         // overridden
    EXPECT_EQ(p->label, "coin");    // kept
    GameObject* sprite = At("/Level/Coin 1/Sprite");
    EXPECT_EQ(p->target, sprite);  // the copy's own child, not the template's
    EXPECT_EQ(p->targets, (std::vector<GameObject*>{sprite, At("/Level/Hero")}));  // relative paths start at the copy
    // The copy's root has a ProbeMark of its own as well, checked below, so this shows that the
    // reference goes to the one on the child.
    EXPECT_EQ(p->mark, sprite->GetComponent<ProbeMark>());
    EXPECT_FALSE(sprite->activeSelf());
    EXPECT_FLOAT_EQ(sprite->GetComponent<ProbeMark>()->weight, 9.f);
    ASSERT_NE(coin->GetComponent<ProbeMark>(), nullptr);  // beyond the template's components: added
    EXPECT_FLOAT_EQ(coin->GetComponent<ProbeMark>()->weight, 4.f);
    // The template itself is untouched by the copy's overrides.
    GameObject* tplRoot = p->spawn->root();
    // The copy's count is 3 and its Sprite is switched off, while the template keeps 1 and an
    // active Sprite. Overrides written into the template would leak into later copies.
    EXPECT_EQ(tplRoot->GetComponent<ProbeControl>()->count, 1);
    EXPECT_TRUE(tplRoot->FindChild("Sprite")->activeSelf());
}

TEST_F(SceneFileTest, TemplateInsideATemplateAndRootReference) {
    GameObject* chest = At("/Level/Chest");  // named after its file
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->transform().localRotation(), Quat::Euler(0, 0, 90));
    auto* p = chest->GetComponent<ProbeControl>();
    EXPECT_EQ(p->target, chest);  // "." is the template's root
    EXPECT_EQ(p->targets, (std::vector<GameObject*>{At("/Level/Chest/Lid"), At("/Level/Chest/Coin")}));
    auto* inner = At("/Level/Chest/Coin")->GetComponent<ProbeControl>();
    // The coin inside the chest resolves its reference within itself, even though it is part of a
    // larger template.
    EXPECT_EQ(inner->target, At("/Level/Chest/Coin/Sprite"));
}

TEST_F(SceneFileTest, AdoptedTreeAwakesAndTemplatesSpawnClones) {
    Engine engine;
    ProbeMark::Journal().clear();
    // The template and the object count are both fetched before the move below, after which
    // scene.objects can't be relied on.
    Template* coinTemplate = scene.Find("/Level/Hero")->GetComponent<ProbeControl>()->spawn;
    const std::size_t count = scene.objects.size();
    engine.Adopt(std::move(scene.objects));
    EXPECT_EQ(engine.objectCount(), count);
    // References set while the scene was only data still hold once the engine owns the objects.
    EXPECT_EQ(engine.Find("Hero")->GetComponent<ProbeControl>()->target->name(), "Coin icon");
    GameObject* clone = engine.Instantiate(coinTemplate);
    EXPECT_EQ(clone->name(), "Coin(Clone)");
    // The clone's reference leads to its own child, just as in a copy placed by a scene file.
    EXPECT_EQ(clone->GetComponent<ProbeControl>()->target, clone->FindChild("Sprite"));
    // No frame has been stepped, so the clone's parts awake inside Instantiate itself.
    EXPECT_EQ(ProbeMark::Journal().back(), "Awake Sprite");
}

}  // namespace
}  // namespace fh::test
