#include "tools/EditorGridSnap.h"

#include "platform/scene/scene_loader.h"

#include "platform/core/engine.h"
#include "platform/scene/problems.h"
#include "platform/scene/scene_build.h"
#include "tools/EditorGrid.h"

namespace fh {

namespace {

bool Moved(Vec3 a, Vec3 b) { return a.x != b.x || a.y != b.y || a.z != b.z; }

}  // namespace

int SnapEditorGrids(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& file,
                    ProblemList& problems) {
    int moved = 0;
    for (const auto& obj : objects) {
        if (!obj) continue;
        for (EditorGrid* grid : obj->GetComponents<EditorGrid>()) {
            if (!EditorGrid::UsableCell(grid->cell_size)) {
                // A tool's setting never keeps a scene from loading: the object stays where it was placed,
                // the grid logs it when it runs, and --validate shows it as a note.
                problems.Note(file + ":" + ObjectPath(obj.get()) + ":EditorGrid.cell_size: must be greater than 0, got " +
                              std::to_string(grid->cell_size) + "; the object is left where it is");
                continue;
            }
            const Vec3 before = obj->transform().position();
            const Vec3 after = EditorGrid::Snap(before, grid->cell_size);
            if (Moved(before, after)) {
                obj->transform().SetPosition(after);
                ++moved;
            }
        }
    }
    return moved;
}

int SnapEditorGrids(Engine& engine) {
    int moved = 0;
    for (GameObject* obj : engine.AllObjects()) {
        if (!Alive(obj)) continue;
        for (EditorGrid* grid : obj->GetComponents<EditorGrid>()) {
            const Vec3 before = obj->transform().position();
            if (grid->SnapNow() && Moved(before, obj->transform().position())) ++moved;
        }
    }
    return moved;
}

}  // namespace fh
