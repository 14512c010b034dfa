/*
 * Turns the command line into a RunOptions and supplies the help text. ParseOptions walks the
 * arguments once, checks each value as it is read, then checks combinations of options. The first
 * problem ends the parse with a message in error and no options; a repeated option takes its last
 * value. Nothing is run here: --help, --version and --validate only set flags for the caller.
 */
#include "platform/app/options.h"

#include <charconv>
#include <cmath>

namespace fh {

namespace {
// Succeeds only if the entire string is a decimal integer that fits: an empty string, "12a" and
// "+5" all fail.
bool ParseLong(const std::string& s, long long* out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool ParseDouble(const std::string& s, double* out) {
    try {
        std::size_t used = 0;
        *out = std::stod(s, &used);
        // stod stops at the first character it can't use, so "0.5s" gives used = 3 of 4 and fails.
        // It also accepts "nan", which would slip past the range test of --frame-dt if isfinite
        // didn't refuse it.
        return used == s.size() && std::isfinite(*out);
    } catch (...) {
        // stod throws for text that is no number and for one out of range; both count as bad
        // input.
        return false;
    }
}
}  // namespace

std::string UsageText(const std::string& sceneHelp) {
    // Kept by hand: a new option needs a line here and a branch in ParseOptions.
    return std::string("usage: fernhop [options]\n"
           "  --help                 show this help\n"
           "  --version              print the game's version\n"
           "  --headless             no window and no audio device (needs --frames)\n"
           "  --scene NAME           start in scene NAME (") + sceneHelp + ")\n"
           "  --frames N             run N frames, then stop\n"
           "  --frame-dt SECONDS     fixed frame time of a headless run (default 1/60)\n"
           "  --seed N               seed of the game's random source\n"
           "  --store PATH           settings store file (default: the user's data folder, or $FERNHOP_STORE)\n"
           "  --input FILE           replay input events from FILE\n"
           "  --record FILE          write what the player does as an input script (frame-locked, seed 1 unless --seed)\n"
           "  --report FILE          write a JSON report of the run to FILE\n"
           "  --screenshot FILE      save the last frame as a PNG\n"
           "  --frame-times FILE     write when each frame began and the interval since the last (a window only)\n"
           "  --size WxH             window or offscreen size in pixels (default 1280x720)\n"
           "  --config FILE          build settings file (default config/fernhop.json)\n"
           "  --assets DIR           game data folder\n"
           "  --touch-controls       show the on-screen controls on the desktop\n"
           "  --validate             check every scene, template and level map, print problems, exit\n";
}

std::optional<RunOptions> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    RunOptions o;
    auto fail = [&](const std::string& why) -> std::optional<RunOptions> {
        *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop doesn't read the value as an
        // option. At the end of the list it returns false and leaves *out alone, so the messages
        // below show an empty value.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--validate") o.validate = true;
        else if (a == "--touch-controls") o.touchControls = true;
        else if (a == "--scene") { if (!value(&o.scene) || o.scene.empty()) return fail("--scene needs a scene name"); }
        else if (a == "--frames") {
            long long n = 0;
            if (!value(&v) || !ParseLong(v, &n) || n < 0) return fail("--frames needs a whole number >= 0, got '" + v + "'");
            o.frames = n;
        } else if (a == "--frame-dt") {
            double d = 0;
            if (!value(&v) || !ParseDouble(v, &d) || d <= 0 || d > 1) return fail("--frame-dt needs seconds in (0, 1], got '" + v + "'");
            o.frameDt = d;
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(&v) || !ParseLong(v, &n) || n < 0) return fail("--seed needs a whole number >= 0, got '" + v + "'");
            o.seed = static_cast<std::uint64_t>(n);
            // Lets the caller tell a chosen seed from the default, even when the two are equal.
            o.seedGiven = true;
        } else if (a == "--store") { if (!value(&o.storePath) || o.storePath.empty()) return fail("--store needs a path"); }
        else if (a == "--input") { if (!value(&o.inputPath) || o.inputPath.empty()) return fail("--input needs a file"); }
        else if (a == "--record") { if (!value(&o.recordPath) || o.recordPath.empty()) return fail("--record needs a file"); }
        else if (a == "--report") { if (!value(&o.reportPath) || o.reportPath.empty()) return fail("--report needs a file"); }
        else if (a == "--screenshot") { if (!value(&o.screenshotPath) || o.screenshotPath.empty()) return fail("--screenshot needs a file"); }
        else if (a == "--frame-times") { if (!value(&o.frameTimesPath) || o.frameTimesPath.empty()) return fail("--frame-times needs a file"); }
        else if (a == "--config") { if (!value(&o.configPath) || o.configPath.empty()) return fail("--config needs a file"); }
        else if (a == "--assets") { if (!value(&o.assetsRoot) || o.assetsRoot.empty()) return fail("--assets needs a folder"); }
        else if (a == "--size") {
            long long w = 0, h = 0;
            // For 1280x720, x is 4 and the parts are "1280" and "720". A missing value gives npos
            // like a missing 'x'; "800x600x2" fails because "600x2" isn't a whole number. The
            // limits are tested before the casts to int.
            auto x = value(&v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), &w) || !ParseLong(v.substr(x + 1), &h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return fail("--size needs WxH in pixels (64..8192), got '" + v + "'");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    // --frames never stores a negative count, so one below 0 means it wasn't given. Help, version
    // and validate are let through without it.
    if (o.headless && o.frames < 0 && !o.validate && !o.help && !o.version)
        return fail("--headless needs --frames N");
    // Tested after the loop, so the two options may come in either order.
    if (o.headless && !o.frameTimesPath.empty())
        return fail("--frame-times measures a window's frames; a headless run has none to pace");
    return o;
}

}  // namespace fh
