#pragma once
// What the game asks of the phone or PC it runs on: a buzz, the browser, its version, folders, screenshots.
#include <functional>
#include <string>
#include <vector>

namespace fh {

class Device {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    using ScreenshotHandler = std::function<bool(const std::string& path)>;

    /// One short vibration: rumbles every open game controller, else the device's haptic motor; with
    /// neither, logs "Vibrate".
    static void Vibrate();

    /// Opens an http:// or https:// address in the system browser. Anything else is refused with a log line.
    /// Returns true when the address was handed to the opener and it succeeded.
    static bool OpenURL(const std::string& url);
    /// True for an http:// or https:// address with a host and no spaces or control characters.
    static bool IsWebAddress(const std::string& url);
    /// Replaces what opens addresses. The default launches the browser through SDL only when a real window
    /// system runs; headless (no video, or the dummy/offscreen drivers) it logs "OpenURL <url>" instead.
    static void SetUrlOpener(UrlOpener opener);
    /// Every address accepted since the last Reset, in order.
    static const std::vector<std::string>& OpenedUrls();

    /// The game's version text, from the build.
    static std::string Version();

    /// Creates the directory and any missing parents. True when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    /// The folder the game keeps its own files in (the settings store's folder): set by the game at start,
    /// else $XDG_DATA_HOME (or ~/.local/share) + "/fernhop".
    static std::string DataFolder();
    static void SetDataFolder(const std::string& folder);

    /// Writes the current screen to a PNG file through the handler the drawing layer registered.
    static bool CaptureScreenshot(const std::string& path);
    static void SetScreenshotHandler(ScreenshotHandler handler);

    /// Back to the default opener, no screenshot handler and no recorded addresses.
    static void Reset();
};

}  // namespace fh
