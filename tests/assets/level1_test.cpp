#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/tilemap.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/validator.h"
#include "tests/platform/scene/scene_test_paths.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

struct Box {
    Vec2 center, size;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{(" << b.center.x << "," << b.center.y << ") " << b.size.x << "x" << b.size.y << "}";
}

class Level1Test : public SceneTest {
protected:
    void SetUp() override {
        engine->AddSystem(std::make_shared<PhysicsWorld>());
        manager = SceneManager::Install(*engine, GameAssets());
        ASSERT_TRUE(manager->LoadSceneNow("level1")) << ::testing::PrintToString(Debug::Lines().empty() ? "" : Debug::Lines().back().text);
    }
    std::shared_ptr<SceneManager> manager;
};

TEST_F(Level1Test, GroundGapAndPlatformsBecomeFewMergedColliders) {
    EXPECT_EQ(manager->ActiveSceneName(), "Level1");
    GameObject* ground = engine->Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag(), "wall");
    EXPECT_EQ(ground->layer(), 8);
    ASSERT_NE(ground->GetComponent<Tilemap>(), nullptr);
    EXPECT_EQ(ground->GetComponent<Tilemap>()->tileset, "sprites/tiles_world1.png");
    std::vector<Box> boxes;
    const Vec3 at = ground->transform().position();
    for (auto* b : ground->GetComponents<BoxCollider2D>()) boxes.push_back({Vec2{at.x, at.y} + b->offset, b->size});
    // Two stretches of ground either side of the gap, the low wall on the second, three floating platforms.
    EXPECT_EQ(boxes, (std::vector<Box>{{{36.5f, 7.5f}, {3, 1}},
                                       {{31, 5.5f}, {4, 1}},
                                       {{10, 4.5f}, {4, 1}},
                                       {{46, 3}, {2, 2}},
                                       {{11, 1}, {22, 2}},
                                       {{42.5f, 1}, {35, 2}}}));
    EXPECT_TRUE(engine->Find("Decor")->GetComponents<BoxCollider2D>().empty());
}

TEST_F(Level1Test, StartPointEndFlagAndHeroAreWhereTheMapPutsThem) {
    EXPECT_EQ(engine->Find("StartPoint")->transform().position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(engine->Find("Player")->transform().position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(engine->Find("Main Camera")->transform().position(), (Vec3{6, 5, -10}));
    GameObject* target = engine->Find("Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->transform().position(), (Vec3{57.5f, 2, 0}));
    EXPECT_TRUE(target->GetComponent<BoxCollider2D>()->isTrigger);
    GameObject* pit = engine->Find("Pit");
    EXPECT_EQ(pit->tag(), "Game Over");
    EXPECT_EQ(pit->transform().position(), (Vec3{23.5f, -0.5f, 0}));
}

TEST_F(Level1Test, ABoxDroppedOnTheGroundComesToRestOnIt) {
    GameObject* crate = Make("Crate", {5, 6, 0});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>();
    GameObject* faller = Make("Faller", {23.5f, 6, 0});  // over the gap
    faller->AddComponent<Rigidbody2D>();
    faller->AddComponent<BoxCollider2D>();
    Step(180);
    EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.05f);  // ground top at y = 2, half a box above it
    EXPECT_LT(faller->transform().position().y, -2.f);
}

TEST(ShippedAssets, ValidateWithoutProblems) {
    ValidationReport r = ValidateAssets(GameAssets());
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    EXPECT_GE(r.maps, 1);
    EXPECT_GE(r.templates, 1);
}

}  // namespace
}  // namespace fh::test
