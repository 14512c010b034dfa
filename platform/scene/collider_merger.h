#pragma once
#include <vector>

namespace fh {

/// A rectangle of whole tiles: column, row (from the top, as Tiled counts), size in tiles, and the group
/// (kind of solid tile) it covers.
struct TileRect {
    int col = 0, row = 0, width = 0, height = 0, group = 0;
    bool operator==(const TileRect&) const = default;
};

/// Covers the solid cells of a width x height grid (row-major from the top; -1 is empty, 0 and up name a
/// group) with few rectangles, each of one group: runs along each row first, then runs of the same span and
/// group in consecutive rows become one rectangle. Ordered by top row, then column.
std::vector<TileRect> MergeTiles(int width, int height, const std::vector<int>& cells);

}  // namespace fh
