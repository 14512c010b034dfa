/*
 * Finds a scene by name among the scene files and level maps, and turns it into a LoadedScene:
 * objects as data plus a list of problems. A level is read map first, then its shell, and both end
 * up in one object list with the shell in front. References are resolved once those files are
 * read, and the registered tree steps run last. Unknown names and standard exceptions come back as
 * errors in the scene, so callers have to check ok().
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/scene/scene_build.h"
#include "platform/scene/scene_reader.h"
#include "platform/scene/tiled_map.h"

namespace fh {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // tolower() is undefined for negative values other than EOF, hence the casts for bytes above
    // 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Stem(const std::string& rel) { return std::filesystem::path(rel).stem().string(); }

// Scene files sit directly in scenes/ (sub-folders hold pieces, not scenes).
std::vector<std::string> TopLevel(const AssetRoot& root, const char* folder, const char* ext) {
    std::vector<std::string> out;
    // The search for a slash starts past the folder, at index 7 for "scenes/": "scenes/Home.json"
    // has none left and stays, "scenes/parts/Door.json" has one at 12 and is left out.
    for (const std::string& f : root.List(folder, ext))
        if (f.find('/', std::string(folder).size() + 1) == std::string::npos) out.push_back(f);
    return out;
}

}  // namespace

std::vector<GameObject*> LoadedScene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects)
        if (!o->parent()) out.push_back(o.get());
    return out;
}

GameObject* LoadedScene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    int matches = 0;
    GameObject* o = FollowPath(Roots(), path, &matches);
    return matches > 1 ? nullptr : o;
}

SceneLoader::SceneLoader(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

std::optional<SceneSource> SceneLoader::Resolve(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    // Scene files are searched first, so one hides a map of the same name. The name returned has
    // the file's own letter case: "level7" gives "Level7".
    for (const std::string& f : TopLevel(root_, "scenes", ".json"))
        if (SameName(Stem(f), name)) return SceneSource{Stem(f), f, ""};
    for (const std::string& f : TopLevel(root_, "levels", ".tmj"))
        if (SameName(Stem(f), name)) return SceneSource{Stem(f), "", f};
    return std::nullopt;
}

std::vector<std::string> SceneLoader::SceneNames() const {
    std::vector<std::string> out;
    for (const std::string& f : TopLevel(root_, "scenes", ".json")) out.push_back(Stem(f));
    for (const std::string& f : TopLevel(root_, "levels", ".tmj")) out.push_back(Stem(f));
    return out;
}

namespace {
std::vector<SceneLoader::TreeStep>& TreeSteps() {
    // Created on first use, so steps can be added during static initialisation in whatever order
    // that runs. All loaders share this list and it has no lock, so add steps before loads run on
    // other threads.
    static std::vector<SceneLoader::TreeStep> steps;
    return steps;
}
}  // namespace

void SceneLoader::AddTreeStep(TreeStep step) { TreeSteps().push_back(step); }

LoadedScene SceneLoader::Load(const SceneSource& source, const std::function<void(float)>& progress) const {
    try {
        return LoadUnguarded(source, progress);
    } catch (const std::exception& e) {
        // Bad data must never take the game down, whichever thread reads it.
        LoadedScene scene;
        // What LoadUnguarded() had built is gone by now; this empty scene carries just the name
        // and the error.
        scene.name = source.name;
        scene.problems.Error(root_.Display(source.mapFile.empty() ? source.sceneFile : source.mapFile), "", "",
                             std::string("could not be read: ") + e.what());
        return scene;
    }
}

LoadedScene SceneLoader::LoadUnguarded(const SceneSource& source, const std::function<void(float)>& progress) const {
    auto report = [&](float p) {
        if (progress) progress(p);
    };
    LoadedScene scene;
    scene.name = source.name;
    scene.templates = std::make_shared<TemplateLibrary>(root_);
    SceneBuild build(root_, *scene.templates, scene.problems);
    report(0.05f);

    if (!source.mapFile.empty()) {
        // The map first, to learn its shell; the shell's objects then go in front of the map's.
        TiledMapInfo info;
        scene.files.push_back(source.mapFile);
        ReadTiledMap(build, source.mapFile, &info);
        scene.files.insert(scene.files.end(), info.tilesetFiles.begin(), info.tilesetFiles.end());
        scene.tilesetImages = info.tilesetImages;
        report(0.5f);
        const std::string shell = "scenes/" + (info.shell.empty() ? std::string(kDefaultShell) : info.shell) + ".json";
        const std::size_t mapObjects = build.objects.size();
        scene.files.push_back(shell);
        if (root_.Exists(shell)) {
            ReadSceneFile(build, shell);
            ApplyShellFields(build, root_.Display(source.mapFile), info, mapObjects);
        } else {
            // The load goes on without a shell, so faults found later are reported in the same
            // run.
            scene.problems.Error(root_.Display(source.mapFile), "", "shell", "no shell scene " + root_.Display(shell));
        }
        // With 3 map objects and 2 shell objects, m0 m1 m2 s0 s1 becomes s0 s1 m0 m1 m2. The order
        // inside each group is kept, so parents stay ahead of their children.
        std::rotate(build.objects.begin(), build.objects.begin() + static_cast<long>(mapObjects), build.objects.end());
    } else {
        scene.files.push_back(source.sceneFile);
        ReadSceneFile(build, source.sceneFile);
    }
    report(0.8f);
    // Has to come before the objects are moved out, as paths from the top are searched in
    // build.objects.
    build.Resolve();
    for (const std::string& f : scene.templates->Files()) scene.files.push_back(f);
    scene.objects = std::move(build.objects);
    const std::string shown = root_.Display(source.mapFile.empty() ? source.sceneFile : source.mapFile);
    // Steps see resolved references and placed objects; an error they report makes ok() false.
    for (TreeStep step : TreeSteps()) step(scene.objects, shown, scene.problems);
    report(1.f);
    return scene;
}

LoadedScene SceneLoader::LoadByName(std::string_view name) const {
    if (auto source = Resolve(name)) return Load(*source);
    LoadedScene scene;
    scene.name = std::string(name);
    scene.problems.Error(root_.Display("scenes/" + std::string(name) + ".json"), "", "",
                         "unknown scene '" + std::string(name) + "': no scene file " +
                             root_.Display("scenes/" + std::string(name) + ".json") + " and no level map " +
                             root_.Display("levels/" + std::string(name) + ".tmj"));
    return scene;
}

LoadedScene SceneLoader::LoadLevel(const std::string& mapFile) const {
    // Takes the path as given, without Resolve(), so a map in a sub-folder of levels/ can be
    // loaded too.
    return Load(SceneSource{Stem(mapFile), "", mapFile});
}

}  // namespace fh
