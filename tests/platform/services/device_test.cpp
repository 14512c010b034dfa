/*
 * Checks the Device services: opening web addresses, creating folders, taking screenshots,
 * reporting the version and vibrating. Outcomes are read from return values and from the lines
 * left in the Debug log. Device and the log are shared by the whole process, so the fixture resets
 * them around the tests, and lambdas stand in for the browser and the screen. The last test
 * attaches a virtual SDL controller to see a vibration arrive.
 */
#include "platform/services/device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/support/virtual_pad.h"

namespace fh {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // The tests search the whole log for text that must or must not be there, so lines left by an
    // earlier test would spoil them.
    DeviceTest() {
        Debug::Clear();
        Device::Reset();
    }
    // Handlers installed by a test capture its locals by reference, and those are gone by now.
    // Tests that start without a handler also rely on this reset.
    ~DeviceTest() override { Device::Reset(); }
    bool Logged(const std::string& text) const {
        for (const LogLine& l : Debug::Lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DeviceTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    // Records the address and claims success, so no browser is started.
    Device::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const struct {
        const char* url;
        bool accepted;
    } kCases[] = {
        {"https://play.google.com/store/apps/details?id=com.fernhop.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a#b", true},
        {"", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"market://details?id=com.fernhop.game", false},
        {"javascript:alert(1)", false},
        {"xhttps://example.com", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--flag", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : kCases) {
        // Emptied for each address, so a refusal line found below belongs to this one.
        Debug::Clear();
        EXPECT_EQ(Device::OpenURL(c.url), c.accepted) << "'" << c.url << "'";
        EXPECT_EQ(Logged("OpenURL refused '" + std::string(c.url) + "'"), !c.accepted) << "'" << c.url << "'";
        if (c.accepted) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Device::OpenedUrls(), expected);
}

TEST_F(DeviceTest, HeadlessRunsLogTheAddressInsteadOfLaunchingABrowser) {
    // The expected log line depends on SDL video not being started, so the test stops here if it
    // is, before an address is opened.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(Device::OpenURL("https://example.com/store"));
    EXPECT_TRUE(Debug::Contains("OpenURL https://example.com/store"));
    Device::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Device::OpenURL("https://example.com")) << "an opener that fails is reported";
}

TEST_F(DeviceTest, VersionComesFromTheBuild) {
    EXPECT_EQ(Device::Version(), FH_VERSION);
    // Guards against both sides of the comparison above being empty and therefore equal.
    EXPECT_FALSE(Device::Version().empty());
}

TEST_F(DeviceTest, CreateDirectoryMakesParentsAndReportsWhatIsInTheWay) {
    // The process id keeps test runs going on at the same time out of each other's folder;
    // remove_all then clears leftovers under a reused id.
    const auto root = std::filesystem::temp_directory_path() / ("fh_device_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const auto nested = root / "Screenshots" / "2024" / "level1";
    EXPECT_TRUE(Device::CreateDirectory(nested.string()));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(Device::CreateDirectory(nested.string())) << "an existing directory is fine";

    // The temporary stream is destroyed at the end of this statement, so the file exists and is
    // closed before the next call meets it.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(Device::CreateDirectory((root / "file").string()));
    // Here the plain file stands where a parent folder is needed, not at the final path.
    EXPECT_FALSE(Device::CreateDirectory((root / "file" / "below").string()));
    EXPECT_TRUE(Logged("CreateDirectory '" + (root / "file").string() + "' failed"));
    EXPECT_FALSE(Device::CreateDirectory(""));
    std::filesystem::remove_all(root);
}

TEST_F(DeviceTest, ScreenshotsGoThroughTheRegisteredHandler) {
    EXPECT_FALSE(Device::CaptureScreenshot("shots/a.png"));
    EXPECT_TRUE(Logged("CaptureScreenshot 'shots/a.png': no screen to capture"));
    std::vector<std::string> asked;
    // Captured by reference, so changing it later changes the handler's answer and shows that
    // CaptureScreenshot passes that answer on.
    bool result = true;
    Device::SetScreenshotHandler([&](const std::string& path) {
        asked.push_back(path);
        return result;
    });
    EXPECT_TRUE(Device::CaptureScreenshot("shots/b.png"));
    result = false;
    EXPECT_FALSE(Device::CaptureScreenshot("shots/c.png"));
    // a.png is absent because it was requested before a handler was set.
    EXPECT_EQ(asked, (std::vector<std::string>{"shots/b.png", "shots/c.png"}));
}

TEST_F(DeviceTest, VibrateWithNothingToShakeLogs) {
    Device::Vibrate();
    EXPECT_TRUE(Debug::Contains("Vibrate"));
}

// SDL takes the rumble callback as a plain function pointer, so the lambda cannot capture locals
// and reports through these globals instead.
int g_rumbles = 0;
Uint16 g_strength = 0;

TEST_F(DeviceTest, VibrateRumblesAnOpenController) {
    // The final 0 leaves a driver already chosen in the environment alone.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc d = test::TestPadDesc();
    d.Rumble = [](void*, Uint16 low, Uint16) {
        ++g_rumbles;
        g_strength = low;
        // Zero tells SDL that the rumble succeeded.
        return 0;
    };
    const int device = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(device, 0) << SDL_GetError();

    Device::Vibrate();  // plugged in but not opened: nobody plays with it
    EXPECT_EQ(g_rumbles, 0);
    EXPECT_TRUE(Debug::Contains("Vibrate"));

    // The unopened attempt has just logged "Vibrate", which would fail the check below that the
    // word is absent.
    Debug::Clear();
    SDL_GameController* gc = SDL_GameControllerOpen(device);
    ASSERT_NE(gc, nullptr) << SDL_GetError();
    Device::Vibrate();
    EXPECT_GE(g_rumbles, 1);
    EXPECT_GT(g_strength, 0);
    EXPECT_FALSE(Debug::Contains("Vibrate")) << "the controller took the vibration";
    SDL_GameControllerClose(gc);
    SDL_Quit();
}

}  // namespace
}  // namespace fh
