#pragma once
// Level maps come from the Tiled editor, which knows nothing of our grids: the loader snaps the objects that
// carry an EditorGrid once, as the grid itself would in its first frame.
#include <memory>
#include <string>
#include <vector>

namespace fh {

class Engine;
class GameObject;
class ProblemList;

/// Puts every object of a scene built as data (not yet adopted) that carries an EditorGrid on its grid, parents
/// before children. A cell size that is not above 0 leaves the object where it is and becomes an error naming
/// `file`, the object and "EditorGrid.cell_size". Nothing is logged, so it may run on the loading thread.
/// Returns how many objects moved.
int SnapEditorGrids(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& file,
                    ProblemList& problems);

/// The same for every object of the running scene, active or not; a bad cell size goes to the debug log.
int SnapEditorGrids(Engine& engine);

}  // namespace fh
