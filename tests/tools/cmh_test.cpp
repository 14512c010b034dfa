/*
 * Drives the screenshot camera through a headless scene and checks which picture paths it asks for
 * and on which frames. The fixture installs a handler that records each requested path with its
 * frame number and writes no image. A camera reads its folder in the first frame after it is made,
 * so a test can still change its fields between MakeCamera and Step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/services/device.h"
#include "tests/support/scene_fixture.h"
#include "tools/Cmh.h"

namespace fh {
namespace {

TEST(CmhShotPath, FrameNumberHasAtLeastFourDigits) {
    struct Case {
        const char* folder;
        std::int64_t frame;
        const char* expected;
    };
    const Case cases[] = {
        {"ScreenshotFolder", 37, "ScreenshotFolder/0037 shot.png"},
        {"ScreenshotFolder", 0, "ScreenshotFolder/0000 shot.png"},
        {"ScreenshotFolder", 9999, "ScreenshotFolder/9999 shot.png"},
        {"ScreenshotFolder", 12345, "ScreenshotFolder/12345 shot.png"},
        {"/tmp/store shots", 7, "/tmp/store shots/0007 shot.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(Cmh::ShotPath(c.folder, c.frame), c.expected);
}

// Frames of 5/16 s: exact in float, so seven frames make 2.1875 s and the overshoot is visible.
class CmhTest : public test::SceneTest {
protected:
    CmhTest() {
        frameDt = 0.3125;
        // The process id keeps test processes that run at the same time out of each other's
        // folder; whatever an earlier process with the same id left is removed first.
        dir = std::filesystem::temp_directory_path() / ("fh_cmh_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        Device::SetScreenshotHandler([this](const std::string& path) {
            shots.push_back(path);
            frames.push_back(Time::frameCount());
            return true;
        });
    }
    ~CmhTest() override {
        // The handler holds a pointer to this fixture, so Device is reset while the recorded lists
        // still exist.
        Device::Reset();
        std::filesystem::remove_all(dir);
    }

    Cmh* MakeCamera(bool snap) {
        Cmh* cam = MakeWith<Cmh>("Camera");
        Device::SetDataFolder(dir.string());
        cam->folder = "shots/store";
        cam->snap = snap;
        return cam;
    }

    std::filesystem::path dir;
    std::vector<std::string> shots;
    std::vector<std::int64_t> frames;
};

TEST_F(CmhTest, StartCreatesTheFolderAndLeavesAnExistingOneAlone) {
    MakeCamera(false);
    EXPECT_FALSE(std::filesystem::exists(dir / "shots"));
    Step();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "shots" / "store")) << "missing parents are made too";

    // The stream is a temporary and closes at the end of the statement, so the file is on disk
    // before the second camera starts on the same folder.
    std::ofstream(dir / "shots" / "store" / "keep.png") << "old";
    MakeCamera(false);
    Step();
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "store" / "keep.png"));
}

TEST_F(CmhTest, CapturesEveryTwoSecondsDroppingTheOvershoot) {
    Cmh* cam = MakeCamera(true);
    Step(14);
    // Carrying the 0.1875 s overshoot would bring the second picture one frame early, at frame 13.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{7, 14}));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], (dir / cam->folder).string() + "/0007 shot.png");
    EXPECT_EQ(shots[1], (dir / cam->folder).string() + "/0014 shot.png");
    EXPECT_EQ(cam->timecheck, 0.f);
}

TEST_F(CmhTest, SwitchingOffKeepsTheCountAndSwitchingOnContinues) {
    Cmh* cam = MakeCamera(true);
    Step(4);  // 1.25 s
    cam->snap = false;
    Step(20);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(cam->timecheck, 1.25f) << "the count stands still while off";
    cam->snap = true;
    // The 1.25 s kept from before needs only three more frames: 4 + 20 + 3 puts the picture on
    // frame 27, while a count restarted at zero would need seven.
    Step(3);  // 1.25 + 0.9375
    EXPECT_EQ(frames, (std::vector<std::int64_t>{27}));
}

TEST_F(CmhTest, NothingIsCapturedWhilePausedOrSwitchedOff) {
    MakeCamera(false);
    Step(20);
    EXPECT_TRUE(shots.empty()) << "snap is off";

    Cmh* cam = MakeCamera(true);
    // A time scale of zero makes the frame's delta zero, so twenty frames add nothing to the count
    // and seven full frames are still needed afterwards.
    Time::SetTimeScale(0.f);
    Step(20);
    EXPECT_TRUE(shots.empty()) << "paused";
    EXPECT_EQ(cam->timecheck, 0.f);
    Time::SetTimeScale(1.f);
    Step(7);
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(CmhTest, FoldersLeadingOutOfTheDataFolderOrTooLongTakeNoPicturesAndNeverAbort) {
    const std::string outside = (dir.parent_path() / ("fh_cmh_escape_" + std::to_string(getpid()))).string();
    const std::vector<std::string> refused = {
        std::string(5000, 'a'),
        "../fh_cmh_escape_" + std::to_string(getpid()),
        "shots/../../fh_cmh_escape_" + std::to_string(getpid()),
        outside,
        "",
    };
    for (const std::string& folder : refused) {
        SCOPED_TRACE(folder.substr(0, 60));
        shots.clear();
        Cmh* cam = MakeCamera(true);
        cam->folder = folder;
        // Eight frames are 2.5 s, enough for one picture if the folder were accepted. Cameras from
        // earlier rounds stay in the scene and must remain silent too.
        Step(8);
        EXPECT_TRUE(shots.empty());
        EXPECT_FALSE(std::filesystem::exists(outside));
    }
    std::filesystem::remove_all(outside);
    // A long folder made of many short parts inside the data folder is fine; one past the system's limit
    // for a name is a failure the log reports, not an abort.
    EXPECT_FALSE(Device::CreateDirectory((dir / std::string(5000, 'b')).string()));
}

}  // namespace
}  // namespace fh
