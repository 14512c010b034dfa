/*
 * Turns template references into files and keeps one cache entry per file for the life of the
 * library. Load reads a template in a SceneBuild of its own that shares this library, so templates
 * nested in it land in the same cache. The entry's state tells a request made during that read
 * from one made after it.
 */
#include "platform/scene/template_library.h"

#include <filesystem>

#include "platform/scene/scene_build.h"
#include "platform/scene/scene_reader.h"

namespace fh {

TemplateLibrary::TemplateLibrary(AssetRoot root) : root_(std::move(root)) {}

std::string TemplateLibrary::FileFor(std::string_view ref) {
    std::string r(ref);
    // "Coin.json" counts as a path, "Coin" does not. Normalising makes "a/../b/Coin.json" and
    // "b/Coin.json" share one cache entry.
    bool isPath = r.find('/') != std::string::npos || (r.size() > 5 && r.compare(r.size() - 5, 5, ".json") == 0);
    return isPath ? std::filesystem::path(r).lexically_normal().generic_string() : "templates/" + r + ".json";
}

TemplateLibrary::Entry& TemplateLibrary::Load(const std::string& file, ProblemList& problems) {
    auto it = entries_.find(file);
    if (it != entries_.end()) return it->second;
    // Entered before reading, so a template that refers to itself meets State::Reading instead of
    // recursing for ever. References into a std::map survive the insertions of nested loads.
    Entry& e = entries_[file];
    if (!root_.Exists(file)) {
        e.state = State::Missing;
        return e;
    }
    const std::string name = std::filesystem::path(file).stem().string();
    e.tpl = std::make_unique<Template>(name);
    e.state = State::Reading;
    // A separate list, so that errors the caller already had do not mark this template as failed.
    ProblemList own;
    SceneBuild build(root_, *this, own);
    GameObject* root = ReadTemplateFile(build, file, name);
    if (root) build.Resolve();
    if (!root || own.hasErrors()) {
        e.state = State::Failed;
    } else {
        e.tpl->Adopt(std::move(build.objects));
        e.state = State::Ready;
    }
    problems.Append(own);
    return e;
}

Template* TemplateLibrary::Get(std::string_view ref, ProblemList& problems, std::string* why) {
    const std::string file = FileFor(ref);
    Entry& e = Load(file, problems);
    switch (e.state) {
        case State::Ready:
        case State::Reading: return e.tpl.get();
        case State::Missing:
            if (why) *why = "no template file " + root_.Display(file);
            return nullptr;
        case State::Failed:
            if (why) *why = "template " + root_.Display(file) + " has errors";
            return nullptr;
    }
    return nullptr;
}

const Template* TemplateLibrary::ForCopy(std::string_view ref, ProblemList& problems, std::string* why) {
    const std::string file = FileFor(ref);
    Entry& e = Load(file, problems);
    if (e.state == State::Reading) {
        if (why) *why = "template " + root_.Display(file) + " contains a copy of itself";
        return nullptr;
    }
    return Get(ref, problems, why);
}

std::vector<std::string> TemplateLibrary::Files() const {
    std::vector<std::string> out;
    for (const auto& [file, e] : entries_) out.push_back(file);
    return out;
}

}  // namespace fh
