#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fh {

/// One scripted input event: at the start of `frame`, press/release/tap a key or on-screen button, or
/// click a UI button by its object name.
struct ScriptEvent {
    enum class Kind { Press, Release, Tap, Click };
    std::int64_t frame = 0;
    Kind kind = Kind::Press;
    std::string target;  // "Left", "Right", "Up", "Space", an on-screen button's name, or a UI object's name
    int line = 0;
};

/// The on-screen buttons a script may press, release or tap besides the keys.
const std::vector<std::string>& ScriptButtonNames();

/// Parses an input script: "FRAME press|release|tap KEY-OR-BUTTON" and "FRAME click OBJECT-NAME", one per line,
/// '#' starts a comment; a UTF-8 byte-order mark at the start is skipped. On a bad line (an unknown key or
/// button among them) returns false with "file:line: reason" in error.
bool ParseInputScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>* out,
                      std::string* error);

}  // namespace fh
