#pragma once
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace fh {

/// Store-page pictures: while `snap` is on, saves the game view as a PNG every two seconds of game time into
/// `folder` inside the game's data folder, named after the frame count ("ScreenshotFolder/0037 shot.png").
/// A folder that would lead outside the data folder (absolute, or through "..") takes no pictures.
class Cmh : public Component {
public:
    std::string folder = "ScreenshotFolder";  // inside the game's data folder
    int frameRate = 1;                        // kept for the scene data; the capture does not read it
    bool snap = false;                        // capture on or off
    AUTHORED(Cmh, folder, frameRate, snap)

    /// Seconds since the last picture; kept while `snap` is off.
    float timecheck = 0;

    /// Seconds of game time between pictures.
    static constexpr float kInterval = 2.f;
    /// "{folder}/{frame, at least four digits} shot.png".
    static std::string ShotPath(const std::string& folder, std::int64_t frame);
    /// Where pictures of `folder` go: inside dataFolder, or empty (and why) when folder would lead out of it.
    static std::string ShotFolder(const std::string& dataFolder, const std::string& folder, std::string* why);

    void Start() override;
    void Update() override;

private:
    std::string resolved_;  // the folder pictures go to; empty when refused
};

}  // namespace fh
