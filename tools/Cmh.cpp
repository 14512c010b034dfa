#include "tools/Cmh.h"

#include <cstdio>

#include "platform/core/time.h"
#include "platform/services/device.h"

namespace fh {

std::string Cmh::ShotPath(const std::string& folder, std::int64_t frame) {
    char number[32];
    std::snprintf(number, sizeof number, "%04lld", static_cast<long long>(frame));
    return folder + "/" + number + " shot.png";
}

void Cmh::Start() { Device::CreateDirectory(folder); }

void Cmh::Update() {
    if (!snap) return;
    timecheck += Time::deltaTime();
    if (timecheck >= kInterval) {
        // The overshoot is dropped: pictures come every two seconds plus up to a frame.
        timecheck = 0;
        Device::CaptureScreenshot(ShotPath(folder, Time::frameCount()));
    }
}

}  // namespace fh
