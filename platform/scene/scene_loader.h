#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/asset_root.h"
#include "platform/scene/problems.h"
#include "platform/scene/template_library.h"

namespace fh {

/// A scene read from its files and built as data, ready to be adopted by the engine. Its objects have not
/// awoken; TemplateRef fields point into `templates`, which must live as long as the scene does.
struct LoadedScene {
    std::string name;                                  ///< "Level7", however it was asked for
    std::vector<std::string> files;                    ///< files read, from the assets root
    std::vector<std::string> tilesetImages;            ///< images the level's tilesets draw from
    std::vector<std::unique_ptr<GameObject>> objects;  ///< parents before children; first-level objects in order
    std::shared_ptr<TemplateLibrary> templates;
    ProblemList problems;

    bool ok() const { return !problems.hasErrors(); }
    std::vector<GameObject*> Roots() const;
    /// An object by path from the top of the scene ("/Map/Objects/Target"); null when missing or ambiguous.
    GameObject* Find(std::string_view path) const;
};

/// Where a scene comes from: a scene file, or a level map played in a shell scene.
struct SceneSource {
    std::string name;       ///< canonical: the file's own name ("Level7" for "level7")
    std::string sceneFile;  ///< "scenes/Home.json", or the shell of a level
    std::string mapFile;    ///< "levels/Level7.tmj" for a level; empty otherwise
};

/// Reads scenes from the assets folder. Pure data work: safe on a worker thread (one load per loader call).
class SceneLoader {
public:
    /// The shell a level plays in when its map names none (map property "shell").
    static constexpr const char* kDefaultShell = "level_shell";

    explicit SceneLoader(std::filesystem::path assetsRoot);

    /// A step run on every freshly built tree before it goes live (the game's editor-grid snapping). It may
    /// move objects and report problems against the file; it runs on the loader's thread.
    using TreeStep = int (*)(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& file,
                             ProblemList& problems);
    static void AddTreeStep(TreeStep step);

    /// A scene name, matched without regard to letter case: a scene file scenes/<Name>.json, else a level map
    /// levels/<Name>.tmj. Nothing for an unknown name.
    std::optional<SceneSource> Resolve(std::string_view name) const;
    /// Every scene name there is, scene files first.
    std::vector<std::string> SceneNames() const;

    /// Reads and builds the scene; progress (0..1) is reported after each step when given.
    LoadedScene Load(const SceneSource& source, const std::function<void(float)>& progress = {}) const;
    /// Resolve + Load; an unknown name gives a scene with one error.
    LoadedScene LoadByName(std::string_view name) const;
    /// A level from its map file, in the map's shell.
    LoadedScene LoadLevel(const std::string& mapFile) const;

    const AssetRoot& root() const { return root_; }

private:
    LoadedScene LoadUnguarded(const SceneSource& source, const std::function<void(float)>& progress) const;
    AssetRoot root_;
};

}  // namespace fh
