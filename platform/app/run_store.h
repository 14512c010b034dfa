#pragma once
#include <string>

namespace fh {

/// Where a run keeps its settings store. --store names it outright; play (a window) uses the player's own save
/// (SettingsStore::DefaultPath); a headless run without --store gets a throwaway store in a fresh folder of its
/// own, removed with everything in it when this object goes, so tests and bots never touch the player's coins.
class RunStorePath {
public:
    RunStorePath(const std::string& storeOption, bool headless);
    ~RunStorePath();
    RunStorePath(const RunStorePath&) = delete;
    RunStorePath& operator=(const RunStorePath&) = delete;

    const std::string& path() const { return path_; }
    bool throwaway() const { return !folder_.empty(); }

private:
    std::string path_;
    std::string folder_;  // the throwaway folder, empty otherwise
};

}  // namespace fh
