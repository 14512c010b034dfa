/*
 * Runs MergeTiles on small grids and checks the rectangles in two ways. The result must equal a
 * hand-written list, order included, and each rectangle is then painted into a count per cell,
 * which must end at 1 for solid cells and 0 for empty ones. Cells are stored row by row from row
 * 0, so cell (x, y) is at y * width + x.
 */
#include <gtest/gtest.h>

#include "platform/scene/collider_merger.h"

namespace fh {
namespace {

struct MergeCase {
    const char* what;
    int width, height;
    std::vector<int> cells;  // -1 empty, else a group
    // Each rectangle reads column, row, width, height, group: {0, 1, 3, 1, 0} starts at column 0
    // of row 1 and is three cells wide and one high.
    std::vector<TileRect> expected;
};

class MergeTilesTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTilesTest, CoversEverySolidCellOnceWithFewRectangles) {
    const MergeCase& c = GetParam();
    std::vector<TileRect> got = MergeTiles(c.width, c.height, c.cells);
    EXPECT_EQ(got, c.expected) << c.what;
    // Whatever the shape, each solid cell lies in exactly one rectangle of its own group.
    std::vector<int> cover(c.cells.size(), 0);
    for (const TileRect& r : got)
        for (int y = r.row; y < r.row + r.height; ++y)
            for (int x = r.col; x < r.col + r.width; ++x) {
                ASSERT_EQ(c.cells[y * c.width + x], r.group) << c.what << " at " << x << "," << y;
                ++cover[y * c.width + x];
            }
    for (std::size_t i = 0; i < cover.size(); ++i) EXPECT_EQ(cover[i], c.cells[i] < 0 ? 0 : 1) << c.what << " cell " << i;
}

const int _ = -1;

INSTANTIATE_TEST_SUITE_P(
    Grids, MergeTilesTest,
    ::testing::Values(
        MergeCase{"empty grid", 3, 2, {_, _, _, _, _, _}, {}},
        MergeCase{"solid block is one box", 3, 2, {0, 0, 0, 0, 0, 0}, {{0, 0, 3, 2, 0}}},
        MergeCase{"a gap splits the ground", 5, 2, {0, 0, _, 0, 0, 0, 0, _, 0, 0}, {{0, 0, 2, 2, 0}, {3, 0, 2, 2, 0}}},
        MergeCase{"rows of another span stay apart", 3, 2, {0, 0, _, 0, 0, 0}, {{0, 0, 2, 1, 0}, {0, 1, 3, 1, 0}}},
        MergeCase{"groups never share a box", 4, 1, {0, 0, 1, 1}, {{0, 0, 2, 1, 0}, {2, 0, 2, 1, 1}}},
        MergeCase{"same span resumes after a break", 2, 3, {0, 0, _, _, 0, 0}, {{0, 0, 2, 1, 0}, {0, 2, 2, 1, 0}}},
        MergeCase{"floating platform over ground", 4, 3, {_, 0, 0, _, _, _, _, _, 0, 0, 0, 0},
                  {{1, 0, 2, 1, 0}, {0, 2, 4, 1, 0}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "empty grid" becomes
        // "empty_grid". Two cases must not end up with the same name.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A 4 by 4 grid needs 16 cells and gets two.
TEST(MergeTiles, RefusesAGridShorterThanItsSize) { EXPECT_TRUE(MergeTiles(4, 4, {0, 0}).empty()); }

}  // namespace
}  // namespace fh
