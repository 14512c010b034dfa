/*
 * Counts frame time while snap is on and asks the device for a screenshot each time the interval
 * is reached. Start settles the target folder; an empty resolved_ afterwards means it was refused,
 * and Update then keeps counting but takes nothing.
 */
#include "tools/Cmh.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/device.h"

namespace fh {

std::string Cmh::ShotPath(const std::string& folder, std::int64_t frame) {
    char number[32];
    std::snprintf(number, sizeof number, "%04lld", static_cast<long long>(frame));
    return folder + "/" + number + " shot.png";
}

// Returns the folder joined to the data folder, or an empty string with the reason in why, if
// given. "shots/store" under "/data" gives "/data/shots/store". The '..' check runs before
// normalizing, so even "a/../b", which would stay inside, is refused.
std::string Cmh::ShotFolder(const std::string& dataFolder, const std::string& folder, std::string* why) {
    constexpr std::size_t kMaxFolder = 255;
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return std::string();
    };
    if (folder.empty()) return refuse("no folder given");
    if (folder.size() > kMaxFolder) return refuse("longer than " + std::to_string(kMaxFolder) + " characters");
    const std::filesystem::path p(folder);
    if (p.has_root_path()) return refuse("a full path; name a folder inside the game's data folder");
    for (const auto& part : p)
        if (part == "..") return refuse("leads out of the game's data folder through '..'");
    return (std::filesystem::path(dataFolder) / p).lexically_normal().string();
}

void Cmh::Start() {
    std::string why;
    // Resolved once, so a later change to folder has no effect on where pictures go.
    resolved_ = ShotFolder(Device::DataFolder(), folder, &why);
    if (resolved_.empty()) {
        Debug::Log("Cmh: screenshot folder '" + folder.substr(0, 80) + (folder.size() > 80 ? "..." : "") +
                   "' is refused (" + why + "); no pictures are taken");
        return;
    }
    Device::CreateDirectory(resolved_);
}

void Cmh::Update() {
    if (!snap) return;
    timecheck += Time::deltaTime();
    if (timecheck >= kInterval) {
        // The overshoot is dropped: pictures come every two seconds plus up to a frame.
        timecheck = 0;
        if (!resolved_.empty()) Device::CaptureScreenshot(ShotPath(resolved_, Time::frameCount()));
    }
}

}  // namespace fh
