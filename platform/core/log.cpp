#include "platform/core/log.h"

#include <cstdio>

namespace fh {
namespace {
std::vector<LogLine> g_lines;
std::int64_t g_frame = 0;
bool g_echo = false;
}  // namespace

void Debug::Log(std::string text) {
    if (g_echo) std::fprintf(stderr, "[%lld] %s\n", static_cast<long long>(g_frame), text.c_str());
    g_lines.push_back({g_frame, std::move(text)});
}
const std::vector<LogLine>& Debug::Lines() { return g_lines; }
void Debug::Clear() { g_lines.clear(); }
bool Debug::Contains(const std::string& text) {
    for (const auto& l : g_lines)
        if (l.text == text) return true;
    return false;
}
void Debug::SetEcho(bool on) { g_echo = on; }
void Debug::SetFrame(std::int64_t frame) { g_frame = frame; }

}  // namespace fh
