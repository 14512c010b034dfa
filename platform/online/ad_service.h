#pragma once
// Our own advertising service: three placements (interstitial, rewarded video, banner) that "load" for a
// configured time, full-screen panels that count real time, and a banner strip. Events reach listeners on
// the main thread, in the service's per-frame update, never inside the call that caused them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/net/build_settings.h"

namespace fh {

enum class AdKind { Interstitial, Rewarded, Banner };
/// How a full-screen ad ended: watched to the end, left early, or never shown.
enum class AdShowResult { Completed, Skipped, Failed };
enum class BannerPosition { TopCenter, BottomCenter };

const char* AdShowResultName(AdShowResult result);

/// Receives the service's four events, always from AdService::Tick on the main thread.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdReady(const std::string& placementId) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdStarted(const std::string& placementId) = 0;
    virtual void OnAdFinished(const std::string& placementId, AdShowResult result) = 0;
};

/// Seconds of real time from any fixed start. Ads count real time because the game's frames stand still
/// under a full-screen ad; tests hand in a clock they move themselves.
using RealClock = std::function<double()>;
/// std::chrono::steady_clock in seconds.
RealClock SteadyClock();

struct AdTimings {
    double interstitialCloseAfter = 3.0;  ///< the interstitial's close button appears after this long
    double rewardedLength = 5.0;          ///< the rewarded video's countdown
};

/// A rectangle in window pixels, y down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

/// What the screen shows while a full-screen ad is up.
struct FullScreenAdView {
    AdKind kind = AdKind::Interstitial;
    std::string placementId;
    double elapsed = 0;      ///< real seconds since it opened
    double secondsLeft = 0;  ///< rewarded: the countdown; interstitial: until the close button (0 once it shows)
    bool closeButton = false;
};

/// What the banner strip shows.
struct BannerView {
    bool visible = false;
    std::string placementId;
    BannerPosition position = BannerPosition::BottomCenter;
};

class AdService : public EngineSystem {
public:
    /// The placements, load time and offline switch come from the build settings; an empty clock means
    /// SteadyClock().
    explicit AdService(BuildSettings settings = {}, RealClock clock = {}, AdTimings timings = {});

    /// Starts loading every placement. The id must be 7 decimal digits; a bad id, a bad placement list or
    /// offline mode is reported as an error event. A second call after success changes nothing.
    void Initialize(const std::string& gameId);
    /// As above, with new build settings taking effect first (only before a successful initialisation).
    void Initialize(const std::string& gameId, const BuildSettings& settings);
    bool IsInitialized() const { return initialized_; }

    /// Listeners are not owned; remove one before it is destroyed. Adding twice keeps one entry.
    void AddListener(AdListener* listener);
    void RemoveListener(AdListener* listener);
    bool HasListener(const AdListener* listener) const;

    /// Loaded and not showing. Flips only inside Tick, so it never changes in the middle of a frame.
    bool IsReady(const std::string& placementId) const;
    /// Shows a ready interstitial or rewarded placement full screen (started event next Tick). Any other
    /// request gives an error event and finished(Failed).
    void Show(const std::string& placementId);

    /// True while a full-screen ad is up: the frame loop holds the game's frames (input and drawing go on).
    bool IsShowingFullScreen() const { return full_.has_value(); }
    std::optional<FullScreenAdView> FullScreen() const;
    /// The close button: an interstitial closes once its button has appeared (Completed); a rewarded video
    /// closes at any time (Skipped before its countdown ends). False when there is no button to press.
    bool Close();
    /// Ends the full-screen ad at once, whatever its state (Skipped unless the video had already ended).
    bool Skip();

    void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
    BannerPosition GetBannerPosition() const { return bannerPosition_; }
    /// Shows the loaded banner placement at the current position; otherwise an error event.
    void ShowBanner(const std::string& placementId);
    /// Hides the banner; it stays loaded, so a later ShowBanner shows it at once.
    void HideBanner();
    BannerView Banner() const;

    /// Where the banner and the close button sit on a window of the given size.
    static ScreenRect BannerRect(BannerPosition position, int screenW, int screenH);
    static ScreenRect CloseButtonRect(int screenW, int screenH);
    /// A tap at a window pixel: presses the close button when it is hit. True when an ad took the tap (a
    /// full-screen ad takes every tap; the banner takes those on it).
    bool Click(Vec2 pixel, int screenW, int screenH);

    /// Advances loads and countdowns by the clock and delivers queued events. The engine calls it at the
    /// start of every frame; a loop that holds the game's frames under a full-screen ad calls it itself.
    void Tick();
    void BeginFrame() override { Tick(); }

    const BuildSettings& Settings() const { return settings_; }
    const AdTimings& Timings() const { return timings_; }

private:
    struct Placement {
        std::string id;
        AdKind kind;
        bool ready = false;
        bool loading = false;
        double loadStart = 0;
    };
    struct Event {
        enum class Type { Ready, Error, Started, Finished } type;
        std::string text;  // placement id, or the error message
        AdShowResult result = AdShowResult::Completed;
    };
    struct Showing {
        std::string placementId;
        AdKind kind;
        double start;
    };

    Placement* Find(const std::string& id);
    const Placement* Find(const std::string& id) const;
    double LoadSeconds() const;
    void StartLoading(Placement& p);
    void Fail(const std::string& placementId, const std::string& message);
    void Finish(AdShowResult result);
    void Queue(Event e) { events_.push_back(std::move(e)); }

    BuildSettings settings_;
    RealClock clock_;
    AdTimings timings_;
    bool initialized_ = false;
    std::vector<Placement> placements_;
    std::vector<AdListener*> listeners_;
    std::vector<Event> events_;
    std::optional<Showing> full_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    bool bannerVisible_ = false;
    std::string bannerPlacement_;
};

}  // namespace fh
