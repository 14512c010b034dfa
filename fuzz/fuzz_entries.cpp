/*
 * Feeds raw bytes to the game's loaders, and gathers the sample inputs to start from. Loaders that
 * read from disk get the bytes as a file inside a scratch folder, built on first use and shared by
 * the whole process; the input script and version document parsers take them straight from memory.
 * The Targets table ties a name to its entry function and seed patterns. Find looks a target up
 * there, and WriteSeeds expands its patterns, adds its crash files and copies the result into a
 * folder.
 */
#include "fuzz/fuzz_entries.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/ui_text.h"  // before the popup: its authored fields name UiText
#include "menus/UpdatePopup.h"
#include "level/GameClasses.h"
#include "platform/app/engine_classes.h"
#include "platform/app/input_script.h"
#include "platform/core/log.h"
#include "platform/net/build_settings.h"
#include "platform/scene/level_rules.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_library.h"
#include "platform/store/settings_store.h"

namespace fh::fuzz {

namespace {

namespace fs = std::filesystem;

// Built from pointer and length, so zero bytes inside the input are kept.
std::string Text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Truncating matters because the same path is rewritten run after run: a short input must not keep
// the tail of a longer one. Opening follows symbolic links, so a target has to write under a name
// the shipped assets do not use, or it would overwrite the source file behind the link.
void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A scratch copy of the game's assets: real folders, the files linked, so one file can be swapped for the
// fuzzed bytes while everything it names (tilesets, templates, shells) is the shipped data.
const fs::path& Scratch() {
    // Built once, on the first call. The process id in the folder name keeps fuzzers running side
    // by side out of each other's files.
    static const fs::path root = [] {
        // The shipped files name the engine's classes and the game's.
        RegisterEngineClasses();
        RegisterGameClasses();
        fs::path dir = fs::temp_directory_path() / ("fh_fuzz_" + std::to_string(getpid()));
        std::error_code ec;
        // A process that ended without its exit handler may have left a folder under the same id.
        fs::remove_all(dir, ec);
        const fs::path assets = fs::path(FH_SOURCE_DIR) / "assets";
        // The walk reaches a folder before its contents, so the folder exists by the time its
        // files are linked. Paths are rebuilt relative to assets: assets/levels/a.tmj becomes a
        // link at assets/levels/a.tmj under the scratch folder.
        for (auto it = fs::recursive_directory_iterator(assets); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path to = dir / "assets" / fs::relative(it->path(), assets);
            if (it->is_directory()) fs::create_directories(to, ec);
            else fs::create_symlink(it->path(), to, ec);
        }
        fs::create_directories(dir / "assets" / "levels", ec);
        // A small map whose one tile layer draws from the fuzzed tileset.
        std::ofstream(dir / "assets" / "levels" / "FuzzTiles.tmj")
            << R"({"type":"map", "orientation":"orthogonal", "width":3, "height":2, "tilewidth":32, "tileheight":32,
                   "tilesets":[{"firstgid":1, "source":"fuzz_tiles.tsj"}],
                   "layers":[{"type":"tilelayer", "name":"Ground", "width":3, "height":2, "data":[1,2,0,3,4,5]}]})";
        // The path is worked out again because this handler is registered before root is fully
        // built, so root is destroyed before the handler runs. A lambda passed to atexit cannot
        // capture dir either.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("fh_fuzz_" + std::to_string(getpid())), ignored);
        });
        return dir;
    }();
    return root;
}

fs::path Assets() { return Scratch() / "assets"; }

// The loaded scene is held in a local, so a run covers tearing it down as well as building it.
void TiledMap(const std::uint8_t* data, std::size_t size) {
    Debug::Clear();
    WriteFile(Assets() / "levels" / "FuzzMap.tmj", data, size);
    LoadedScene scene = SceneLoader(Assets()).LoadLevel("levels/FuzzMap.tmj");
}

// The bytes are reached through FuzzTiles.tmj, whose tileset source must match the file name
// written here. With firstgid 1, its cells 1 to 5 ask for tiles 0 to 4 of the fuzzed set, and its
// 0 is an empty cell.
void Tileset(const std::uint8_t* data, std::size_t size) {
    Debug::Clear();
    WriteFile(Assets() / "levels" / "fuzz_tiles.tsj", data, size);
    LoadedScene scene = SceneLoader(Assets()).LoadLevel("levels/FuzzTiles.tmj");
}

void Scene(const std::uint8_t* data, std::size_t size) {
    Debug::Clear();
    WriteFile(Assets() / "scenes" / "FuzzScene.json", data, size);
    LoadedScene scene = SceneLoader(Assets()).LoadByName("FuzzScene");
}

// Asks for the template by its bare name, which has to match the file written under templates.
void TemplateFile(const std::uint8_t* data, std::size_t size) {
    Debug::Clear();
    WriteFile(Assets() / "templates" / "FuzzThing.json", data, size);
    TemplateLibrary library{AssetRoot(Assets())};
    ProblemList problems;
    std::string why;
    library.ForCopy("FuzzThing", problems, &why);
}

void LevelRules(const std::uint8_t* data, std::size_t size) {
    Debug::Clear();
    WriteFile(Assets() / "levels" / "fuzz_rules.json", data, size);
    ProblemList problems;
    ReadSceneRules(AssetRoot(Assets()), "levels/fuzz_rules.json", problems);
}

void InputScript(const std::uint8_t* data, std::size_t size) {
    std::vector<ScriptEvent> events;
    std::string error;
    ParseInputScript(Text(data, size), "fuzz.input", &events, &error);
}

// This file sits beside the scratch assets folder, not in it.
void BuildSettingsFile(const std::uint8_t* data, std::size_t size) {
    Debug::Clear();
    const fs::path file = Scratch() / "fernhop.json";
    WriteFile(file, data, size);
    std::string problem;
    LoadBuildSettings(file.string(), &problem);
}

void VersionDocument(const std::uint8_t* data, std::size_t size) {
    std::string why;
    ReadVersionDoc(Text(data, size), &why);
}

void SettingsFile(const std::uint8_t* data, std::size_t size) {
    Debug::Clear();
    const fs::path dir = Scratch() / "store";
    std::error_code ec;
    fs::remove_all(dir, ec);  // moved-aside copies too: every run starts from these bytes alone
    fs::create_directories(dir, ec);
    const fs::path file = dir / "settings.db";
    WriteFile(file, data, size);
    SettingsStore store;
    store.Open(file.string());
    for (const auto& [key, value] : store.All()) store.SetInt(key, value + 1);
    // Goes on to write, delete and save, so the store's changing calls are also run on whatever
    // the bytes left it with.
    store.SetInt("Coin", 1);
    store.EndFrame();
    store.DeleteKey("Coin");
    store.Save();
}

// Knows a star only at the front. For "*.tmj" and "a.tmj" the tail ".tmj" is compared from
// position 1 and matches; a pattern such as "a*.json" is compared literally.
bool Matches(const std::string& name, const std::string& pattern) {
    if (pattern == "*") return true;
    if (pattern.rfind("*", 0) == 0) {
        const std::string tail = pattern.substr(1);
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    }
    return name == pattern;
}

// Only the last path part may hold a star, and subfolders are not searched. A plain path gives one
// entry if the file exists, otherwise none.
std::vector<std::string> Expand(const std::string& root, const std::string& spec) {
    std::vector<std::string> out;
    const fs::path p = fs::path(root) / spec;
    std::error_code ec;
    const std::string leaf = p.filename().string();
    if (leaf.find('*') == std::string::npos) {
        if (fs::is_regular_file(p, ec)) out.push_back(p.string());
        return out;
    }
    // With the error code passed in, a folder that does not exist gives an empty loop instead of
    // an exception.
    for (const auto& e : fs::directory_iterator(p.parent_path(), ec))
        if (e.is_regular_file(ec) && Matches(e.path().filename().string(), leaf)) out.push_back(e.path().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

const std::vector<Target>& Targets() {
    // A new loader needs an entry function above and a row here. The list is built once and stays
    // unchanged, so pointers into it remain valid.
    static const std::vector<Target> targets = {
        {"tiled_map", TiledMap,
         {"assets/levels/*.tmj", "tests/platform/scene/data/levels/*.tmj", "tests/platform/scene/broken/levels/*.tmj"}},
        {"tileset", Tileset, {"assets/levels/*.tsj", "tests/platform/scene/data/levels/*.tsj", "tests/platform/scene/broken/levels/*.tsj"}},
        {"scene", Scene,
         {"assets/scenes/*.json", "tests/platform/scene/data/scenes/*.json", "tests/platform/scene/broken/scenes/*.json"}},
        {"template", TemplateFile,
         {"assets/templates/*.json", "tests/platform/scene/data/templates/*.json", "tests/platform/scene/broken/templates/*.json"}},
        {"level_rules", LevelRules, {"assets/levels/rules.json", "tests/platform/scene/broken/levels/rules.json"}},
        {"input_script", InputScript, {"replays/*.input"}},
        {"build_settings", BuildSettingsFile, {"config/*.json"}},
        {"version_doc", VersionDocument, {"fuzz/seeds/version_doc/*"}},
        // Seed store files are written by SQLite itself (fuzz/make_store_seeds.py, and the replay test): no
        // binary is kept in the tree.
        {"settings_file", SettingsFile, {}},
    };
    return targets;
}

// Compares the text of the names and gives null for an unknown one, which the caller has to check.
const Target* Find(const std::string& name) {
    for (const Target& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

// Files come in the order of the patterns, sorted within each pattern.
std::vector<std::string> SeedFiles(const Target& t, const std::string& sourceRoot) {
    std::vector<std::string> out;
    for (const std::string& spec : t.seeds)
        for (std::string& f : Expand(sourceRoot, spec)) out.push_back(std::move(f));
    return out;
}

// The folder is named after the target, so renaming a target means renaming its crash folder too.
std::vector<std::string> CrashFiles(const Target& t, const std::string& sourceRoot) {
    return Expand(sourceRoot, std::string("fuzz/crashes/") + t.name + "/*");
}

std::string StoreSeed() {
    const fs::path dir = Scratch() / "seed";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    {
        // The inner block destroys the store before the file is read back.
        SettingsStore store;
        store.Open((dir / "settings.db").string());
        store.SetInt("Coin", 250);
        store.SetInt("StarLevel1", 3);
        store.SetInt("CurrentLevel", -2);
    }
    std::ifstream in(dir / "settings.db", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int WriteSeeds(const Target& t, const std::string& sourceRoot, const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    int n = 0;
    std::vector<std::string> files = SeedFiles(t, sourceRoot);
    for (std::string& f : CrashFiles(t, sourceRoot)) files.push_back(std::move(f));
    for (const std::string& f : files) {
        // For example, assets/levels/a.tmj is copied as seed-levels-a.tmj.
        const fs::path to = fs::path(folder) / ("seed-" + fs::path(f).parent_path().filename().string() + "-" +
                                                fs::path(f).filename().string());
        fs::copy_file(f, to, fs::copy_options::overwrite_existing, ec);
        // copy_file clears ec when it succeeds, so one failed copy is left out of the count
        // without affecting the next.
        if (!ec) ++n;
    }
    // An empty seed list is the sign that the seed is generated. The bytes are those of a settings
    // store, so another target with an empty list would receive them too.
    if (t.seeds.empty()) {
        const std::string bytes = StoreSeed();
        WriteFile(fs::path(folder) / "seed-store.db", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++n;
    }
    return n;
}

}  // namespace fh::fuzz
