#include "platform/app/run_store.h"

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>

#include "platform/store/settings_store.h"

namespace fh {

RunStorePath::RunStorePath(const std::string& storeOption, bool headless) {
    // $FERNHOP_STORE names a store as --store does.
    const char* named = std::getenv("FERNHOP_STORE");
    if (!storeOption.empty() || (named && *named) || !headless) {
        path_ = SettingsStore::DefaultPath(storeOption);
        return;
    }
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "fernhop-run-XXXXXX").string();
    if (ec) pattern = "/tmp/fernhop-run-XXXXXX";
    if (mkdtemp(pattern.data())) {
        folder_ = pattern;
        path_ = folder_ + "/settings.db";
    }
    // No folder could be made: an empty path leaves the store closed, in memory only.
}

RunStorePath::~RunStorePath() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace fh
