#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/render/tilemap.h"
#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/probe_components.h"
#include "tests/platform/scene/scene_test_paths.h"

namespace fh::test {
namespace {

struct Box {
    Vec2 center, size;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{(" << b.center.x << "," << b.center.y << ") " << b.size.x << "x" << b.size.y << "}";
}

std::vector<Box> Boxes(GameObject* o) {
    std::vector<Box> out;
    const Vec3 at = o->transform().position();
    for (auto* b : o->GetComponents<BoxCollider2D>()) out.push_back({Vec2{at.x, at.y} + b->offset, b->size});
    return out;
}

class TiledMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        level = new LoadedScene(SceneLoader(SceneData()).LoadLevel("levels/Mini.tmj"));
    }
    static void TearDownTestSuite() {
        delete level;
        level = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(level->ok()) << ::testing::PrintToString(level->problems.ErrorLines()); }
    static GameObject* At(const char* path) {
        GameObject* o = level->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    static LoadedScene* level;
};
LoadedScene* TiledMapTest::level = nullptr;

TEST_F(TiledMapTest, TileLayerDrawsAndCollidesInMergedBoxes) {
    GameObject* ground = At("/Map/Ground");
    EXPECT_EQ(ground->tag(), "wall");
    EXPECT_EQ(ground->layer(), 8);
    EXPECT_EQ(ground->transform().position(), (Vec3{0, 4, 0}));  // a Tilemap hangs from the map's top-left corner
    auto* art = ground->GetComponent<Tilemap>();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->tileset, "levels/mini.png");
    EXPECT_EQ(art->columns, 4);
    EXPECT_EQ(art->gid(2, 1), 5u);
    // World origin at the map's bottom-left; the deco tile (collides false) leaves a hole at the top right.
    EXPECT_EQ(Boxes(ground), (std::vector<Box>{{{1, 1}, {2, 2}}, {{4, 1.5f}, {2, 1}}, {{4.5f, 0.5f}, {3, 1}}}));
    for (auto* b : ground->GetComponents<BoxCollider2D>()) {
        EXPECT_FALSE(b->isTrigger);
        EXPECT_FLOAT_EQ(b->friction, 0.f);  // the layer's BoxCollider2D.friction reaches every box it made
    }
    // Tiles tagged on their own collide on a child of their own kind.
    GameObject* huc = At("/Map/Ground/Huc tiles, layer 12");
    EXPECT_EQ(huc->tag(), "Huc");
    EXPECT_EQ(huc->layer(), 12);
    EXPECT_EQ(Boxes(huc), (std::vector<Box>{{{3, 2.5f}, {2, 1}}}));
    EXPECT_FLOAT_EQ(huc->GetComponent<BoxCollider2D>()->friction, 0.f);
    // One-way tiles (the thin platforms) collide on a child whose boxes hold only from above.
    GameObject* thin = At("/Map/Ground/wall one-way tiles");
    EXPECT_EQ(thin->tag(), "wall");
    EXPECT_EQ(thin->layer(), 8);
    EXPECT_EQ(Boxes(thin), (std::vector<Box>{{{5, 3.5f}, {2, 1}}}));
    EXPECT_TRUE(thin->GetComponent<BoxCollider2D>()->oneWay);
    for (auto* b : ground->GetComponents<BoxCollider2D>()) EXPECT_FALSE(b->oneWay);

    GameObject* decor = At("/Map/Decor");
    EXPECT_NE(decor->GetComponent<Tilemap>(), nullptr);
    EXPECT_TRUE(decor->GetComponents<BoxCollider2D>().empty());
}

TEST_F(TiledMapTest, ObjectsArePlacedInWorldUnits) {
    EXPECT_EQ(At("/Map/Objects/StartPoint")->transform().position(), (Vec3{1.5f, 1, 0}));
    GameObject* marker = At("/Map/Objects/Marker");  // a component class placed by name
    EXPECT_EQ(marker->transform().position(), (Vec3{3, 2, 0}));
    EXPECT_FLOAT_EQ(marker->GetComponent<ProbeMark>()->weight, 3.5f);

    // A bare rectangle is a trigger zone of its drawn size, centred on it.
    GameObject* pit = At("/Map/Objects/Pit");
    EXPECT_EQ(pit->tag(), "Game Over");
    auto* zone = pit->GetComponent<BoxCollider2D>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_EQ(zone->size, (Vec2{1, 1}));
    EXPECT_EQ(pit->transform().position(), (Vec3{2.5f, 0.5f, 0}));

    // A tile object from a palette of pictures stands on its bottom-left corner and is placed at its middle;
    // with no class of its own it is a copy of its tile's class, and its picture does not size the collider.
    GameObject* crate = At("/Map/Objects/Palette crate");
    EXPECT_EQ(crate->transform().position(), (Vec3{5, 1, 0}));
    EXPECT_EQ(crate->layer(), 8) << "a copy of the Crate template";
    ASSERT_NE(crate->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(crate->GetComponent<BoxCollider2D>()->size, (Vec2{1, 1}));

    // Tiled turns clockwise about the top-left corner; the world turns counter-clockwise about the centre.
    GameObject* spun = At("/Map/Objects/Spun Coin");
    Vec3 c = spun->transform().position();
    EXPECT_NEAR(c.x, 3.5f, 1e-5f);
    EXPECT_NEAR(c.y, 3.f, 1e-5f);
    EXPECT_NEAR(spun->transform().rotation().ScreenAngle(), -90.f, 1e-3f);
}

TEST_F(TiledMapTest, PropertiesSetFieldsAndReferences) {
    GameObject* coin = At("/Map/Objects/Coin");  // unnamed: named after its template
    auto* p = coin->GetComponent<ProbeControl>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(coin->transform().position(), (Vec3{5, 3, 0}));
    EXPECT_EQ(p->count, 5);
    EXPECT_EQ(p->label, "gold");
    EXPECT_EQ(p->target, At("/Map/Objects/StartPoint"));
    EXPECT_EQ(p->point, (Vec3{1.5f, 1, 0}));                        // a marker's place
    EXPECT_EQ(p->path, (std::vector<Vec2>{{0, 4}, {2, 3}}));          // a polyline's points
    // One list element per property; a relative path starts at the copy.
    EXPECT_EQ(p->targets, (std::vector<GameObject*>{At("/Map/Objects/Coin/Sprite"), At("/Map/Objects/Pit")}));
    EXPECT_EQ(p->mark, At("/Player")->GetComponent<ProbeMark>());    // a path into the shell
    EXPECT_EQ(p->tint, Color::Green());
    EXPECT_FLOAT_EQ(At("/Map/Objects/Coin/Sprite")->GetComponent<ProbeMark>()->weight, 6.f);
}

TEST_F(TiledMapTest, ShellComesFirstAndReachesIntoTheMap) {
    std::vector<std::string> roots;
    for (GameObject* r : level->Roots()) roots.push_back(r->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Level", "Player", "Map"}));
    EXPECT_EQ(At("/Level/GameController")->GetComponent<ProbeControl>()->target, At("/Map/Objects/StartPoint"));
    EXPECT_EQ(At("/Player")->transform().position(), (Vec3{1.5f, 1.5f, 0}));  // at the start point, half a unit up
}

}  // namespace
}  // namespace fh::test
