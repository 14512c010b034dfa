/*
 * Checks an assets folder by loading its content through the engine's own loader and gathering the
 * faults as text lines. ValidateAssets goes through the rules, the templates, the maps and then
 * the remaining scene files, and one Collector merges what each step reports. The maps must come
 * before the scene files, because loading them shows which scene files serve as shells.
 * RunValidate prints the report and turns it into an exit code, while ValidateAll returns just the
 * problem lines.
 */
#include "platform/scene/validator.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <system_error>

#include "platform/scene/level_rules.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_library.h"

namespace fh {

namespace {

constexpr const char* kRulesFile = "levels/rules.json";

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}


// Merges problem lists in the order they arrive, dropping repeated text. Two maps that share a
// faulty shell can report the same line, which then counts once.
class Collector {
public:
    void Add(const ProblemList& list) {
        for (const std::string& line : list.ErrorLines())
            if (seen_.insert(line).second) report.problems.push_back(line);
        for (const std::string& n : list.notes())
            if (std::find(report.notes.begin(), report.notes.end(), n) == report.notes.end()) report.notes.push_back(n);
    }
    ValidationReport report;

private:
    std::set<std::string> seen_;
};

}  // namespace

ValidationReport ValidateAssets(const std::filesystem::path& assetsRoot) {
    Collector out;
    SceneLoader loader(assetsRoot);
    const AssetRoot& root = loader.root();

    ProblemList ruleProblems;
    std::vector<SceneRule> rules;
    // Without a rules file the list stays empty and loading is still checked.
    if (root.Exists(kRulesFile)) rules = ReadSceneRules(root, kRulesFile, ruleProblems);
    out.Add(ruleProblems);

    // Templates on their own first, so each template's faults are reported against it once.
    {
        TemplateLibrary library(root);
        ProblemList problems;
        for (const std::string& file : root.List("templates", ".json")) {
            std::string why;
            library.Get(file, problems, &why);
            // Counts files tried, so a template that fails to load is included.
            ++out.report.templates;
        }
        out.Add(problems);
    }

    // Levels: each map in its shell.
    std::set<std::string> shells = {std::string("scenes/") + SceneLoader::kDefaultShell + ".json"};
    std::set<std::string> names;
    for (const std::string& name : loader.SceneNames()) {
        // With "Cave" and "cave", the second insert fails and is reported.
        if (!names.insert(Lower(name)).second)
            out.report.problems.push_back(root.Display("levels/" + name + ".tmj") + ": two scenes are named '" + name +
                                          "' (letter case aside); the one in scenes/ is the one loaded");
    }
    for (const std::string& map : root.List("levels", ".tmj")) {
        ++out.report.maps;
        LoadedScene scene = loader.LoadLevel(map);
        for (const std::string& f : scene.files)
            if (f.rfind("scenes/", 0) == 0) shells.insert(f);
        ProblemList problems = scene.problems;
        // A map whose tileset image is missing cannot be drawn.
        for (const std::string& image : scene.tilesetImages)
            if (!root.Exists(image)) problems.Error(root.Display(map), "", "", "tileset image " + root.Display(image) + " is missing");
        CheckSceneRules(rules, scene, true, root.Display(map), problems);
        out.Add(problems);
    }

    // Scene files that are not shells stand on their own.
    for (const std::string& name : loader.SceneNames()) {
        auto source = loader.Resolve(name);
        // Shells are skipped here since their maps already loaded them; a name with no scene file
        // has nothing to load alone.
        if (!source || source->sceneFile.empty() || shells.count(source->sceneFile)) continue;
        ++out.report.scenes;
        LoadedScene scene = loader.Load(*source);
        ProblemList problems = scene.problems;
        CheckSceneRules(rules, scene, false, root.Display(source->sceneFile), problems);
        out.Add(problems);
    }
    // Adds the shells that exist to the standalone count: three standalone scenes and two shells
    // on disk give 5.
    for (const std::string& shell : shells) out.report.scenes += root.Exists(shell) ? 1 : 0;
    return out.report;
}

std::vector<std::string> ValidateAll(const std::string& assetsRoot) { return ValidateAssets(assetsRoot).problems; }

int RunValidate(const std::string& assetsRoot, std::ostream& out) {
    std::error_code ec;
    // The error_code overload doesn't throw; a path that can't be queried gives false and ends in
    // exit code 2.
    if (!std::filesystem::is_directory(assetsRoot, ec)) {
        out << "validate: no assets folder at " << assetsRoot << "\n";
        return 2;
    }
    ValidationReport r = ValidateAssets(assetsRoot);
    for (const std::string& n : r.notes) out << "note: " << n << "\n";
    for (const std::string& p : r.problems) out << p << "\n";
    out << "validate: " << r.maps << " maps, " << r.scenes << " scenes, " << r.templates << " templates: "
        << r.problems.size() << (r.problems.size() == 1 ? " problem" : " problems") << "\n";
    // Notes don't affect the result: 0 means no problems, 1 at least one.
    return r.problems.empty() ? 0 : 1;
}

}  // namespace fh
