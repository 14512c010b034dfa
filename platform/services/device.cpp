/*
 * Serves platform requests through SDL, the filesystem library and environment variables, keeping
 * its state in file-level variables instead of objects. An address must pass the web check, is
 * then recorded, and goes to the current opener, which callers can replace. Screenshots go through
 * a registered handler and fail while none is set. Reset restores the callbacks, the address list
 * and the data folder, but leaves the haptic device as it is.
 */
#include "platform/services/device.h"

#include <SDL.h>

#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"

#ifndef FH_VERSION
#error "FH_VERSION must be defined by the build"
#endif

namespace fh {

namespace {
// 0xC000 is 49152 of 65535, about three quarters of full strength, matching the 0.75 passed to the
// haptic motor.
constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kVibrateMs = 250;

bool HeadlessVideo() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

bool DefaultOpener(const std::string& url) {
    // Logging counts as success, so callers see the same result headless as with a working
    // browser.
    if (HeadlessVideo()) {
        Debug::Log("OpenURL " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::Log("OpenURL " + url + " failed: " + SDL_GetError());
        return false;
    }
    return true;
}

Device::UrlOpener g_opener = DefaultOpener;
Device::ScreenshotHandler g_screenshot;
std::vector<std::string> g_opened;
SDL_Haptic* g_haptic = nullptr;

// One controller that accepts the rumble is enough for true; SDL reports an error for those
// without rumble support, and they do not count.
bool RumbleControllers() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    bool any = false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Only controllers someone has opened (the input poller opens them as they appear).
        SDL_GameController* gc = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (gc && SDL_GameControllerRumble(gc, kRumbleStrength, kRumbleStrength, kVibrateMs) == 0) any = true;
    }
    return any;
}

bool RumbleHaptic() {
    if (!SDL_WasInit(SDL_INIT_HAPTIC) || SDL_NumHaptics() <= 0) return false;
    // Asks by device index, so a pointer left from a closed device is never handed back to SDL.
    if (g_haptic && !SDL_HapticOpened(0)) g_haptic = nullptr;  // closed when SDL shut down
    if (!g_haptic) {
        g_haptic = SDL_HapticOpen(0);
        if (!g_haptic || SDL_HapticRumbleInit(g_haptic) != 0) return false;
    }
    return SDL_HapticRumblePlay(g_haptic, 0.75f, kVibrateMs) == 0;
}
}  // namespace

void Device::Vibrate() {
    if (RumbleControllers() || RumbleHaptic()) return;
    Debug::Log("Vibrate");
}

bool Device::IsWebAddress(const std::string& url) {
    std::size_t hostStart = 0;
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t n = std::strlen(scheme);
        if (url.size() > n && SDL_strncasecmp(url.c_str(), scheme, n) == 0) hostStart = n;
    }
    if (hostStart == 0) return false;
    // Unsigned, so UTF-8 bytes above 0x7f do not turn negative and fail as control characters.
    for (unsigned char ch : url)
        if (ch <= ' ' || ch == 0x7f) return false;
    const char first = url[hostStart];
    return first != '/' && first != '?' && first != '#';
}

bool Device::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::Log("OpenURL refused '" + url + "': only http:// and https:// addresses are opened");
        return false;
    }
    // Recorded before the opener runs, so addresses that then fail to open are listed too.
    g_opened.push_back(url);
    return g_opener ? g_opener(url) : false;
}

void Device::SetUrlOpener(UrlOpener opener) { g_opener = opener ? std::move(opener) : UrlOpener(DefaultOpener); }

const std::vector<std::string>& Device::OpenedUrls() { return g_opened; }

std::string Device::Version() { return FH_VERSION; }

bool Device::CreateDirectory(const std::string& path) {
    if (path.empty()) {
        Debug::Log("CreateDirectory: no path given");
        return false;
    }
    // Non-throwing forms only: a path too long or not allowed is a failure to report, not an abort.
    std::error_code ec;
    // The return value is false for a folder that already exists, so the is_directory check
    // decides instead.
    std::filesystem::create_directories(path, ec);
    std::error_code isDirError;
    if (std::filesystem::is_directory(path, isDirError)) return true;
    if (!ec) ec = isDirError;
    Debug::Log("CreateDirectory '" + path + "' failed: " + (ec ? ec.message() : "a file is in the way"));
    return false;
}

bool Device::CaptureScreenshot(const std::string& path) {
    if (!g_screenshot) {
        Debug::Log("CaptureScreenshot '" + path + "': no screen to capture");
        return false;
    }
    return g_screenshot(path);
}

void Device::SetScreenshotHandler(ScreenshotHandler handler) { g_screenshot = std::move(handler); }

namespace {
std::string g_dataFolder;
}  // namespace

std::string Device::DataFolder() {
    if (!g_dataFolder.empty()) return g_dataFolder;
    // A relative value such as "data" is ignored; with HOME unset or empty too, the result is
    // "./.local/share/fernhop".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/fernhop";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/fernhop";
}

// An empty folder brings back the environment lookup.
void Device::SetDataFolder(const std::string& folder) { g_dataFolder = folder; }

void Device::Reset() {
    g_dataFolder.clear();
    g_opener = DefaultOpener;
    g_screenshot = nullptr;
    g_opened.clear();
}

}  // namespace fh
