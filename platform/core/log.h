#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fh {

/// One line of the game's debug log with the frame it was written in.
struct LogLine {
    std::int64_t frame = 0;
    std::string text;
};

/// The debug log: every line the game writes is kept so tests and run reports can read it.
class Debug {
public:
    /// Appends a line (and echoes it to stderr when echo is on).
    static void Log(std::string text);
    /// Lines written since the last Clear (or since the engine was made). Read it on the frame thread while no
    /// scene is being read; Log may be called from any thread.
    static const std::vector<LogLine>& Lines();
    static void Clear();
    /// True when some line equals text exactly.
    static bool Contains(const std::string& text);
    static void SetEcho(bool on);
    /// The frame number stamped on new lines; the engine keeps it current.
    static void SetFrame(std::int64_t frame);
};

}  // namespace fh
