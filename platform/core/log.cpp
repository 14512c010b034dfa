#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace fh {
namespace {
// A scene read on the loader thread may report a missing file while the frame thread logs.
std::mutex g_mutex;
std::vector<LogLine> g_lines;
std::int64_t g_frame = 0;
bool g_echo = false;
}  // namespace

void Debug::Log(std::string text) {
    std::lock_guard lock(g_mutex);
    if (g_echo) std::fprintf(stderr, "[%lld] %s\n", static_cast<long long>(g_frame), text.c_str());
    g_lines.push_back({g_frame, std::move(text)});
}
const std::vector<LogLine>& Debug::Lines() { return g_lines; }
void Debug::Clear() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}
bool Debug::Contains(const std::string& text) {
    std::lock_guard lock(g_mutex);
    for (const auto& l : g_lines)
        if (l.text == text) return true;
    return false;
}
void Debug::SetEcho(bool on) { g_echo = on; }
void Debug::SetFrame(std::int64_t frame) { g_frame = frame; }

}  // namespace fh
