/*
 * Turns the text of an input script into a list of events sorted by frame. ParseInputScript reads
 * line by line, strips comments, splits frame, action and target, and checks keys and buttons
 * against ParseKey and ScriptButtonNames. The first bad line ends the parse; out is written only
 * on success, so a failed call leaves the caller's list as it was.
 */
#include "platform/app/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/input/input.h"

namespace fh {

const std::vector<std::string>& ScriptButtonNames() {
    // The on-screen controls and the pause button, by the button names they press.
    static const std::vector<std::string> names = {"Left", "Right", "Jump", "Fire", "Pause"};
    return names;
}

bool ParseInputScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>* out,
                      std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    std::vector<ScriptEvent> events;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (lineNo == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        // With no '#', find gives npos and substr keeps the whole line. The cut comes first, so a
        // target can't contain '#'.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string frameText, verb, target, extra;
        if (!(words >> frameText)) continue;  // blank or comment
        auto bad = [&](const std::string& why) {
            *error = fileName + ":" + std::to_string(lineNo) + ": " + why + " in '" + raw + "'";
            return false;
        };
        long long frame = 0;
        auto [p, ec] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
        // The number must use up the whole word, so 12x and 1.5 are refused, as is one too large
        // for long long.
        if (ec != std::errc() || p != frameText.data() + frameText.size() || frame < 1)
            return bad("the frame must be a whole number >= 1");
        if (!(words >> verb)) return bad("missing action (press, release, tap or click)");
        // An object name may hold spaces ("Coin icon"): the rest of the line is the target.
        std::getline(words, target);
        target.erase(0, target.find_first_not_of(" \t"));
        // The \r goes too, for files with Windows line ends. An all-blank target is already empty
        // by now: npos + 1 is 0, and erase(0) leaves it empty.
        target.erase(target.find_last_not_of(" \t\r") + 1);
        if (target.empty()) return bad("missing key, button or object name");
        ScriptEvent e;
        e.frame = frame;
        e.target = target;
        e.line = lineNo;
        if (verb == "press") e.kind = ScriptEvent::Kind::Press;
        else if (verb == "release") e.kind = ScriptEvent::Kind::Release;
        else if (verb == "tap") e.kind = ScriptEvent::Kind::Tap;
        else if (verb == "click") e.kind = ScriptEvent::Kind::Click;
        else return bad("unknown action '" + verb + "' (press, release, tap or click)");
        // A click names a UI object, which can't be checked without the scene, so its target
        // passes as written.
        if (e.kind != ScriptEvent::Kind::Click) {
            Key key;
            const auto& buttons = ScriptButtonNames();
            if (!ParseKey(target, &key) && std::find(buttons.begin(), buttons.end(), target) == buttons.end()) {
                std::string known;
                for (int i = 0; i < static_cast<int>(Key::Count); ++i) known += std::string(known.empty() ? "" : ", ") + KeyName(static_cast<Key>(i));
                for (const auto& b : buttons)
                    if (!ParseKey(b, &key)) known += ", " + b;
                return bad("unknown key or button '" + target + "' (keys and buttons: " + known + ")");
            }
        }
        events.push_back(std::move(e));
    }
    // Events of the same frame keep their order in the script, so a press written before a release
    // stays before it.
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    *out = std::move(events);
    return true;
}

}  // namespace fh
