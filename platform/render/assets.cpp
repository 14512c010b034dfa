/*
 * Keeps the asset root in one slot that path joining reads, and filters repeated error texts
 * through a mutex-guarded set.
 */
#include "platform/render/assets.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace fh {

namespace {
std::string& RootSlot() {
    static std::string root = [] {
        // Runs once, on first use of the root; a variable that is set but empty counts as unset.
        if (const char* env = std::getenv("FH_ASSETS"); env && *env) return std::string(env);
#ifdef FH_SOURCE_DIR
        return std::string(FH_SOURCE_DIR) + "/assets";
#else
        return std::string("assets");
#endif
    }();
    return root;
}
std::mutex g_reportedMutex;  // the loader thread reports files it cannot read
std::unordered_set<std::string>& Reported() {
    static std::unordered_set<std::string> seen;
    return seen;
}
}  // namespace

const std::string& Assets::Root() { return RootSlot(); }
void Assets::SetRoot(std::string dir) { RootSlot() = std::move(dir); }

std::string Assets::Path(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return relative;
    const std::string& root = RootSlot();
    // With an empty root the path stays relative to the working directory.
    if (root.empty()) return relative;
    return root.back() == '/' ? root + relative : root + "/" + relative;
}

void ReportOnce(const std::string& text) {
    std::lock_guard lock(g_reportedMutex);
    // insert reports true in second just for a text not yet in the set, so a repeat logs nothing
    // until ResetReports.
    if (Reported().insert(text).second) Debug::Log(text);
}

std::string ObjectNameOf(const Component* c) {
    return c && c->gameObject() ? c->gameObject()->name() : std::string("?");
}

void ResetReports() {
    std::lock_guard lock(g_reportedMutex);
    Reported().clear();
}

}  // namespace fh
