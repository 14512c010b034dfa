/*
 * Checks how grid snapping rounds world positions, both frame by frame in a running scene and
 * through the SnapEditorGrids calls on a loaded tree and on a live engine. x and y go to the
 * nearest multiple of cell_size, with halves to the even cell, and z is left alone. Most positions
 * are compared exactly, so the expected values are written as float arithmetic gives them. An
 * unusable cell size has to leave the object where it is and be reported once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/problems.h"
#include "tests/support/scene_fixture.h"
#include "tools/EditorGrid.h"
#include "tools/EditorGridSnap.h"

namespace fh {
namespace {

using test::SceneTest;

class EditorGridTest : public SceneTest {};

// Moves its object by a fixed step every frame, as a moving platform would.
class Drifter : public Component {
    AUTHORED(Drifter)
public:
    Vec3 step{0.6f, -0.4f, 0.1f};
    void Update() override { transform().Translate(step); }
};

TEST_F(EditorGridTest, FirstFrameSnapsXYToTheCellWithHalvesToEvenAndKeepsDepth) {
    struct Case {
        Vec3 start;
        float cell;
        Vec3 expected;
    };
    // At cell 1, 2.5 goes to 2 and 3.5 to 4, and the same holds below zero. At cell 0.5, 0.74 is
    // 1.48 cells, which goes to 1 cell and so to 0.5.
    const Case cases[] = {
        {{2.5f, -3.5f, 7.f}, 1.f, {2.f, -4.f, 7.f}},
        {{2.5f, -3.5f, 7.f}, 0.5f, {2.5f, -3.5f, 7.f}},  // already on the half grid
        {{-2.5f, 3.5f, -1.f}, 1.f, {-2.f, 4.f, -1.f}},
        {{0.74f, -0.76f, 0.f}, 0.5f, {0.5f, -1.f, 0.f}},
        {{3.f, 5.f, 0.f}, 2.f, {4.f, 4.f, 0.f}},  // 1.5 -> 2 cells, 2.5 -> 2 cells
        // In float the quotient is exactly -227.5 and goes to -228; worked in double it would be -227.
        {{-22.75f, 1.f, 0.f}, 0.1f, {-228.f * 0.1f, 10.f * 0.1f, 0.f}},
    };
    for (const Case& c : cases) {
        GameObject* obj = Make("Crate", c.start);
        auto* grid = obj->AddComponent<EditorGrid>();
        grid->cell_size = c.cell;
        Step();
        const Vec3 p = obj->transform().position();
        SCOPED_TRACE(testing::Message() << "start (" << c.start.x << ", " << c.start.y << ", " << c.start.z
                                        << ") cell " << c.cell);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.z, c.expected.z);
        EXPECT_EQ(grid->x, c.expected.x) << "the last snapped position is kept";
        EXPECT_EQ(grid->y, c.expected.y);
        EXPECT_EQ(grid->z, c.expected.z);
        // Without this, the crates of earlier cases would still be stepped along with the next
        // one.
        engine->DestroyImmediate(obj);
    }
}

TEST_F(EditorGridTest, SnapsTheWorldPositionOfAChild) {
    GameObject* parent = Make("Platform", {0.25f, 0.f, 0.f});
    GameObject* child = Make("Coin", {}, parent);
    // World x is 0.25 + 2 = 2.25 and snaps to 2, so the local x becomes 1.75. Snapping the local
    // value would have changed nothing and left the child at 2.25.
    child->transform().SetLocalPosition({2.f, 1.4f, 0.f});
    child->AddComponent<EditorGrid>();
    Step();
    EXPECT_EQ(child->transform().position().x, 2.f);
    EXPECT_EQ(child->transform().position().y, 1.f);
    EXPECT_EQ(child->transform().localPosition().x, 1.75f);
}

TEST_F(EditorGridTest, ObjectMovedEveryFrameIsPulledBackOntoTheGridEachFrame) {
    GameObject* obj = Make("Shuttle");
    obj->AddComponent<Drifter>();
    obj->AddComponent<EditorGrid>();  // after the mover, so it has the last word in the frame
    float depth = 0.f;
    for (int frame = 1; frame <= 8; ++frame) {
        // x goes from 0.6 to 1, then from 1.6 to 2, and so on up to 8, because each step starts
        // from the snapped position. In the opposite order a frame would end on the drifted value.
        Step();
        depth += 0.1f;
        const Vec3 p = obj->transform().position();
        EXPECT_EQ(p.x, std::nearbyint(p.x)) << "frame " << frame;
        EXPECT_EQ(p.y, std::nearbyint(p.y)) << "frame " << frame;
        EXPECT_FLOAT_EQ(p.z, depth) << "depth is never snapped";
    }
    // 0.6 a frame always rounds up a whole cell; -0.4 always falls back.
    EXPECT_EQ(obj->transform().position().x, 8.f);
    EXPECT_EQ(obj->transform().position().y, 0.f);
}

TEST_F(EditorGridTest, UnusableCellSizeLeavesTheObjectAndIsReportedOnce) {
    // NaN is tried because it compares false with every number, so a check such as cell_size <= 0
    // alone would let it through.
    for (float bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        // The log is emptied each round, so the count below covers this cell size only.
        Debug::Clear();
        GameObject* level = Make("Level");
        GameObject* obj = Make("Crate", {2.3f, -1.7f, 4.f}, level);
        obj->AddComponent<EditorGrid>()->cell_size = bad;
        Step(5);
        const Vec3 p = obj->transform().position();
        EXPECT_EQ(p.x, 2.3f) << "cell " << bad;
        EXPECT_EQ(p.y, -1.7f) << "cell " << bad;
        int reports = 0;
        for (const LogLine& line : Debug::Lines())
            if (line.text.find("EditorGrid on '/Level/Crate'") != std::string::npos &&
                line.text.find("cell_size") != std::string::npos)
                ++reports;
        EXPECT_EQ(reports, 1) << "cell " << bad << ": one line naming the object and field, not one a frame";
        engine->DestroyImmediate(level);
    }
}

TEST(EditorGridSnap, DataTreeIsSnappedBeforeAdoptionAndBadCellsAreOnlyNoted) {
    std::vector<std::unique_ptr<GameObject>> tree;
    // Builds objects outside any engine. The vector owns them, and the returned pointers stay good
    // as it grows because each object is allocated separately. A parent has to be added before its
    // children.
    auto add = [&](const char* name, GameObject* parent, Vec3 local) {
        tree.push_back(std::make_unique<GameObject>(name));
        GameObject* o = tree.back().get();
        o->SetParent(parent, false);
        o->transform().SetLocalPosition(local);
        return o;
    };
    GameObject* level = add("Level", nullptr, {0.5f, 0.f, 0.f});
    GameObject* crate = add("Crate", level, {2.1f, 3.5f, 9.f});
    crate->AddComponent<EditorGrid>();
    GameObject* onGrid = add("Stone", level, {1.5f, 2.f, 0.f});  // world (2, 2): already on the grid
    onGrid->AddComponent<EditorGrid>();
    GameObject* bad = add("Broken", level, {0.3f, 0.3f, 0.f});
    bad->AddComponent<EditorGrid>()->cell_size = 0.f;
    GameObject* plain = add("Cloud", level, {0.3f, 0.3f, 0.f});

    ProblemList problems;
    // The crate's world position (2.6, 3.5) changes on both axes. The stone already sits on its
    // grid, the broken one is skipped and the cloud has no grid, so none of them count.
    EXPECT_EQ(SnapEditorGrids(tree, "levels/Level3.tmj", problems), 1) << "only the crate moves";
    EXPECT_EQ(crate->transform().position().x, 3.f);  // 2.6 world
    EXPECT_EQ(crate->transform().position().y, 4.f);  // 3.5 to even
    EXPECT_EQ(crate->transform().position().z, 9.f);
    EXPECT_EQ(bad->transform().localPosition().x, 0.3f);
    EXPECT_EQ(plain->transform().localPosition().x, 0.3f);
    EXPECT_FALSE(problems.hasErrors()) << "a bad cell never refuses the scene";
    ASSERT_EQ(problems.notes().size(), 1u);
    // rfind with position 0 matches only at the start of the note, so more text may follow the
    // message.
    EXPECT_EQ(problems.notes()[0].rfind("levels/Level3.tmj:/Level/Broken:EditorGrid.cell_size: must be greater than 0", 0), 0u)
        << problems.notes()[0];
}

TEST_F(EditorGridTest, LiveSceneSnapIncludesInactiveObjects) {
    GameObject* hidden = Make("Secret coin", {1.6f, -0.5f, 0.f});
    hidden->AddComponent<EditorGrid>();
    hidden->SetActive(false);
    GameObject* plain = Make("Cloud", {0.3f, 0.3f, 0.f});
    // No frame is stepped here, so the move comes from this call alone.
    EXPECT_EQ(SnapEditorGrids(*engine), 1);
    EXPECT_EQ(hidden->transform().position().x, 2.f);
    EXPECT_EQ(hidden->transform().position().y, 0.f);  // -0.5 goes to even 0 (negative zero compares equal)
    EXPECT_EQ(plain->transform().position().x, 0.3f);
}

}  // namespace
}  // namespace fh
