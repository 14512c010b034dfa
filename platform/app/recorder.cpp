#include "platform/app/recorder.h"

#include <fstream>

#include "platform/app/input_script.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"

namespace fh {

namespace {
// Keys a player uses; F11 only toggles the window.
constexpr Key kRecordedKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::Escape, Key::Enter};
}  // namespace

RecordSystem::RecordSystem(std::string path, std::string scene, std::uint64_t seed)
    : path_(std::move(path)), scene_(std::move(scene)), seed_(seed) {
    UiButton::SetPointerClickObserver([this](const UiButton& b) { Clicked(b); });
}

RecordSystem::~RecordSystem() {
    UiButton::SetPointerClickObserver(nullptr);
    if (!finished_) {
        std::string ignored;
        Finish(Time::frameCount(), &ignored);
    }
}

void RecordSystem::BeginFrame() {
    const std::string at = std::to_string(Time::frameCount() + 1) + " ";  // the frame about to run
    // A release and a new press before one frame read as both in that frame: write them in that order.
    auto note = [&](const std::string& name, bool down, bool up) {
        if (up) lines_.push_back(at + "release " + name);
        if (down) lines_.push_back(at + "press " + name);
    };
    for (Key k : kRecordedKeys) note(KeyName(k), Input::GetKeyDown(k), Input::GetKeyUp(k));
    for (const std::string& b : ScriptButtonNames()) {
        // The on-screen arrows share their names with the arrow keys: a script plays them as the keys.
        Key same;
        if (ParseKey(b, &same) && (Input::GetKey(same) || Input::GetKeyUp(same))) continue;
        note(b, Input::GetButtonDown(b), Input::GetButtonUp(b));
    }
}

void RecordSystem::Clicked(const UiButton& button) {
    if (const GameObject* o = button.gameObject())
        lines_.push_back(std::to_string(Time::frameCount() + 1) + " click " + o->name());
}

bool RecordSystem::Finish(long long frames, std::string* error) {
    finished_ = true;
    std::ofstream out(path_, std::ios::trunc);
    out << "# scene: " << scene_ << "\n"
        << "# frames: " << frames << "\n"
        << "# seed: " << seed_ << "\n"
        << "# recorded with fernhop --record; play it back with\n"
        << "#   fernhop --headless --scene " << scene_ << " --frames " << frames << " --seed " << seed_ << " --input FILE\n";
    for (const std::string& l : lines_) out << l << "\n";
    out.flush();
    if (!out) {
        *error = "cannot write the recording to '" + path_ + "'";
        return false;
    }
    return true;
}

}  // namespace fh
