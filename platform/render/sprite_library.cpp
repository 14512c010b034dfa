/*
 * Indexes every loaded atlas by frame and clip name, in one library shared by the whole process. A
 * lookup first runs the folder scan, which passes each JSON file that parses as an atlas to Add;
 * Load reaches Add directly, without a scan. The name maps hold pointers into the atlases, so maps
 * and atlases are filled and cleared together. Each such change raises the generation, which tells
 * holders of frame pointers to look again.
 */
#include "platform/render/sprite_library.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/assets.h"

namespace fh {

namespace detail {
unsigned g_spriteGeneration = 1;
}  // namespace detail

namespace {
struct Library {
    std::string dir;
    bool scanned = false;
    std::vector<std::unique_ptr<Atlas>> atlases;
    std::unordered_map<std::string, const SpriteFrame*> frames;
    std::unordered_map<std::string, const SpriteClip*> clips;
};
Library& Lib() {
    static Library lib;
    return lib;
}

// The first atlas to bring a name keeps it: emplace leaves an existing entry alone, and the later
// one is only reported. The stored pointers survive growth of the vector, which moves the
// unique_ptr and not the Atlas.
void Add(std::unique_ptr<Atlas> atlas) {
    Library& lib = Lib();
    for (const auto& [name, f] : atlas->frames) {
        auto [it, fresh] = lib.frames.emplace(name, &f);
        if (!fresh) ReportOnce("atlas " + atlas->file + ": frame '" + name + "' already comes from " + it->second->atlas->file);
    }
    for (const auto& [name, c] : atlas->clips) {
        auto [it, fresh] = lib.clips.emplace(name, &c);
        if (!fresh) ReportOnce("atlas " + atlas->file + ": clip '" + name + "' is already defined elsewhere");
    }
    lib.atlases.push_back(std::move(atlas));
    ++detail::g_spriteGeneration;
}

void Scan() {
    Library& lib = Lib();
    if (lib.scanned) return;
    // Set before the folder is read, so a missing folder is not searched for again on every
    // lookup; only Clear allows another scan.
    lib.scanned = true;
    namespace fs = std::filesystem;
    const std::string dir = lib.dir.empty() ? Assets::Path("sprites") : lib.dir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());  // a name clash resolves the same way on every machine
    for (const auto& f : files) {
        std::vector<std::string> errors;
        auto atlas = LoadAtlasFile(f, errors);
        // Other JSON in the folder (tilesets) is not an atlas: skip it without a word.
        if (!atlas) continue;
        for (const auto& e : errors) ReportOnce(e);
        Add(std::move(atlas));
    }
}
}  // namespace

void SpriteLibrary::SetDirectory(std::string dir) {
    Clear();
    Lib().dir = std::move(dir);
}

const std::string& SpriteLibrary::Directory() { return Lib().dir; }

// An atlas loaded before the first lookup enters the maps ahead of the folder's, so it wins a name
// clash.
bool SpriteLibrary::Load(const std::string& jsonPath) {
    std::vector<std::string> errors;
    auto atlas = LoadAtlasFile(jsonPath, errors);
    for (const auto& e : errors) ReportOnce(e);
    if (!atlas) return false;
    Add(std::move(atlas));
    return true;
}

const SpriteFrame* SpriteLibrary::FindFrame(const std::string& name) {
    Scan();
    auto& m = Lib().frames;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const SpriteClip* SpriteLibrary::FindClip(const std::string& name) {
    Scan();
    auto& m = Lib().clips;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

bool SpriteLibrary::Empty() {
    Scan();
    return Lib().atlases.empty();
}

// Drops atlases added through Load as well; the next scan brings back only what lies in the
// folder.
void SpriteLibrary::Clear() {
    Library& lib = Lib();
    lib.frames.clear();
    lib.clips.clear();
    lib.atlases.clear();
    lib.scanned = false;
    ++detail::g_spriteGeneration;
}


}  // namespace fh
