/*
 * Sweeps the grid from top to bottom, keeping the rectangles that can still grow apart from the
 * finished ones. A run extends an open rectangle with the same column, width and group, or else
 * starts a new one; an open rectangle that no run extends is finished.
 */
#include "platform/scene/collider_merger.h"

#include <algorithm>
#include <cstddef>

namespace fh {

std::vector<TileRect> MergeTiles(int width, int height, const std::vector<int>& cells) {
    std::vector<TileRect> done;
    std::vector<TileRect> open;  // rectangles whose bottom row is the previous row
    // A grid with too few cells gives no rectangles, so the row pointers below stay inside the
    // data.
    if (width <= 0 || height <= 0 || cells.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return done;
    for (int row = 0; row < height; ++row) {
        std::vector<TileRect> runs;
        const int* line = cells.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (int col = 0; col < width;) {
            int g = line[col];
            if (g < 0) { ++col; continue; }
            int end = col + 1;
            while (end < width && line[end] == g) ++end;
            runs.push_back({col, row, end - col, 1, g});
            col = end;
        }
        std::vector<TileRect> next;
        for (TileRect& run : runs) {
            auto same = std::find_if(open.begin(), open.end(), [&](const TileRect& r) {
                return r.col == run.col && r.width == run.width && r.group == run.group;
            });
            if (same != open.end()) {
                same->height += 1;
                next.push_back(*same);
                // Runs are at least one wide, so zero can mark it; the grown copy must be stored
                // first.
                same->width = 0;  // taken
            } else {
                next.push_back(run);
            }
        }
        for (const TileRect& r : open)
            if (r.width > 0) done.push_back(r);
        open = std::move(next);
    }
    // Rectangles that reach the last row are still open here.
    done.insert(done.end(), open.begin(), open.end());
    std::sort(done.begin(), done.end(), [](const TileRect& a, const TileRect& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    return done;
}

}  // namespace fh
