/*
 * Runs the ad placements by the clock alone: loading, showing and ending are differences between
 * clock readings. Initialize checks the settings and starts the loads, Tick marks a placement
 * ready once its load time has passed, and Show uses that readiness up. Close, Skip or Tick then
 * end the show through Finish, which starts the next load. Listeners are never called from these
 * methods directly; events are queued and handed out at the end of Tick, so without regular ticks
 * nothing loads and nobody is told anything.
 */
#include "platform/online/ad_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace fh {
namespace {

// Compares with '0' and '9' directly, so the locale plays no part. Leading zeros count: "0012345"
// passes, "12345" does not.
bool IsGameId(const std::string& id) {
    return id.size() == 7 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

}  // namespace

const char* AdShowResultName(AdShowResult result) {
    switch (result) {
        case AdShowResult::Completed: return "Completed";
        case AdShowResult::Skipped: return "Skipped";
        case AdShowResult::Failed: return "Failed";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "?";
}

// A steady clock never jumps when the system time is changed. Its starting point is arbitrary, so
// only differences between readings mean anything.
RealClock SteadyClock() {
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

// An empty clock is replaced by the steady one, so the rest of the class can call clock_ without
// checking it.
AdService::AdService(BuildSettings settings, RealClock clock, AdTimings timings)
    : settings_(std::move(settings)), clock_(clock ? std::move(clock) : SteadyClock()), timings_(timings) {}

void AdService::Initialize(const std::string& gameId, const BuildSettings& settings) {
    // Settings may still be replaced after a failed attempt, but not once the placements have been
    // built from them.
    if (!initialized_) settings_ = settings;
    Initialize(gameId);
}

// A failed check leaves initialized_ false, so a later call can try again; after a success further
// calls do nothing.
void AdService::Initialize(const std::string& gameId) {
    if (initialized_) return;
    if (!IsGameId(gameId)) {
        Queue({Event::Type::Error, "Ad service: game id " + Quote(gameId) + " is not 7 decimal digits; ads stay off"});
        return;
    }
    const std::pair<const char*, const std::string*> names[] = {{"interstitialPlacement", &settings_.interstitialPlacement},
                                                                {"rewardedPlacement", &settings_.rewardedPlacement},
                                                                {"bannerPlacement", &settings_.bannerPlacement}};
    for (std::size_t i = 0; i < 3; ++i) {
        if (names[i].second->empty()) {
            Queue({Event::Type::Error, std::string("Ad service: build setting ads.") + names[i].first + " is empty; ads stay off"});
            return;
        }
        // Each name is compared with those before it, which covers every pair. Find returns the
        // first match, so a shared name would make the later placement unreachable.
        for (std::size_t j = 0; j < i; ++j)
            if (*names[i].second == *names[j].second) {
                Queue({Event::Type::Error, std::string("Ad service: build settings ads.") + names[j].first + " and ads." +
                                               names[i].first + " name the same placement " + Quote(*names[i].second) +
                                               "; ads stay off"});
                return;
            }
    }
    placements_ = {{settings_.interstitialPlacement, AdKind::Interstitial},
                   {settings_.rewardedPlacement, AdKind::Rewarded},
                   {settings_.bannerPlacement, AdKind::Banner}};
    initialized_ = true;
    // Offline still counts as initialized: the placements are known, but no load is started for
    // them.
    if (settings_.adsOffline) {
        Queue({Event::Type::Error, "Ad service: offline, no ad will load"});
        return;
    }
    for (auto& p : placements_) StartLoading(p);
}

void AdService::AddListener(AdListener* listener) {
    // Null and repeated registrations are ignored, so a listener gets each event at most once.
    if (listener && !HasListener(listener)) listeners_.push_back(listener);
}

void AdService::RemoveListener(AdListener* listener) { std::erase(listeners_, listener); }

bool AdService::HasListener(const AdListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

AdService::Placement* AdService::Find(const std::string& id) {
    for (auto& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

const AdService::Placement* AdService::Find(const std::string& id) const {
    // The cast only lets both versions share one search; the non-const Find modifies nothing
    // itself.
    return const_cast<AdService*>(this)->Find(id);
}

double AdService::LoadSeconds() const {
    // Negative and non-finite settings become 0. With NaN or infinity the comparison in Tick would
    // never hold, and the placement would load for ever.
    return std::isfinite(settings_.adLoadSeconds) ? std::max(0.0, settings_.adLoadSeconds) : 0.0;
}

void AdService::StartLoading(Placement& p) {
    p.ready = false;
    p.loading = true;
    p.loadStart = clock_();
}

bool AdService::IsReady(const std::string& placementId) const {
    const Placement* p = Find(placementId);
    return p && p->ready;
}

// A refused show still queues a Finished event after its error, so a caller waiting for the end of
// the show is not left hanging.
void AdService::Fail(const std::string& placementId, const std::string& message) {
    Queue({Event::Type::Error, message});
    Queue({Event::Type::Finished, placementId, AdShowResult::Failed});
}

void AdService::Show(const std::string& placementId) {
    if (!initialized_) return Fail(placementId, "Ad service: not initialized, cannot show " + Quote(placementId));
    Placement* p = Find(placementId);
    if (!p) return Fail(placementId, "Ad service: no placement " + Quote(placementId));
    if (p->kind == AdKind::Banner)
        return Fail(placementId, "Ad service: " + Quote(placementId) + " is a banner placement; use ShowBanner");
    if (full_) return Fail(placementId, "Ad service: " + Quote(full_->placementId) + " is still showing");
    if (!p->ready) return Fail(placementId, "Ad service: " + Quote(placementId) + " is not ready");
    // Readiness is used up here, but the new load starts only in Finish, so its time counts from
    // the end of the show.
    p->ready = false;  // reloads once this show ends
    full_ = Showing{placementId, p->kind, clock_()};
    Queue({Event::Type::Started, placementId});
}

std::optional<FullScreenAdView> AdService::FullScreen() const {
    if (!full_) return std::nullopt;
    FullScreenAdView v;
    v.kind = full_->kind;
    v.placementId = full_->placementId;
    // Held at 0 in case a supplied clock steps backwards, which would otherwise lengthen the
    // countdown.
    v.elapsed = std::max(0.0, clock_() - full_->start);
    if (v.kind == AdKind::Rewarded) {
        v.secondsLeft = std::max(0.0, timings_.rewardedLength - v.elapsed);
        // A rewarded advert can be closed at any time, and closing early costs the reward. An
        // interstitial has to wait until its seconds reach 0.
        v.closeButton = true;
    } else {
        v.secondsLeft = std::max(0.0, timings_.interstitialCloseAfter - v.elapsed);
        v.closeButton = v.secondsLeft <= 0.0;
    }
    return v;
}

// Requires a show in progress, since full_ is read unchecked. The id is copied out first because
// the reset destroys the original.
void AdService::Finish(AdShowResult result) {
    const std::string id = full_->placementId;
    full_.reset();
    if (Placement* p = Find(id)) StartLoading(*p);
    Queue({Event::Type::Finished, id, result});
}

bool AdService::Close() {
    auto view = FullScreen();
    if (!view || !view->closeButton) return false;
    if (view->kind == AdKind::Rewarded)
        Finish(view->secondsLeft <= 0.0 ? AdShowResult::Completed : AdShowResult::Skipped);
    else
        Finish(AdShowResult::Completed);
    return true;
}

// Unlike Close, this does not wait for the close button, and an interstitial ended this way is
// reported as Skipped even when its button is already showing.
bool AdService::Skip() {
    auto view = FullScreen();
    if (!view) return false;
    Finish(view->kind == AdKind::Rewarded && view->secondsLeft <= 0.0 ? AdShowResult::Completed : AdShowResult::Skipped);
    return true;
}

// A refusal queues only an error, with no Finished event, and leaves a banner that is already
// visible as it was.
void AdService::ShowBanner(const std::string& placementId) {
    const Placement* p = initialized_ ? Find(placementId) : nullptr;
    if (!p || p->kind != AdKind::Banner) {
        Queue({Event::Type::Error, "Ad service: no banner placement " + Quote(placementId)});
        return;
    }
    if (!p->ready) {
        Queue({Event::Type::Error, "Ad service: banner " + Quote(placementId) + " is not loaded"});
        return;
    }
    // The placement stays ready, so a banner can be hidden and shown again without another load.
    bannerVisible_ = true;
    bannerPlacement_ = placementId;
}

void AdService::HideBanner() { bannerVisible_ = false; }

BannerView AdService::Banner() const { return {bannerVisible_, bannerPlacement_, bannerPosition_}; }

ScreenRect AdService::BannerRect(BannerPosition position, int screenW, int screenH) {
    // A phone banner is 320 x 50 points; grow it on tall windows, never wider than the window.
    const float scale = std::max(1.f, static_cast<float>(screenH) / 640.f);
    // Only the width is limited to the window; the height keeps its scale. A window of 1280 x 720
    // has scale 1.125, giving a strip of 360 x 56.25 at x = 460.
    const float w = std::min(static_cast<float>(screenW), 320.f * scale);
    const float h = 50.f * scale;
    const float x = (static_cast<float>(screenW) - w) / 2.f;
    const float y = position == BannerPosition::TopCenter ? 0.f : static_cast<float>(screenH) - h;
    return {x, y, w, h};
}

ScreenRect AdService::CloseButtonRect(int screenW, int screenH) {
    // Sized from the shorter side, so turning the window keeps the button's size: 720 gives 57.6
    // with a margin of 19.2, and anything below 300 gets the minimum of 24.
    const float side = std::max(24.f, 0.08f * static_cast<float>(std::min(screenW, screenH)));
    const float margin = side / 3.f;
    return {static_cast<float>(screenW) - side - margin, margin, side, side};
}

// True means the advert took the click and the game should not act on it. A full-screen advert
// takes every click, wherever it lands, while a banner takes those on its strip.
bool AdService::Click(Vec2 pixel, int screenW, int screenH) {
    if (auto view = FullScreen()) {
        if (view->closeButton && CloseButtonRect(screenW, screenH).Contains(pixel)) Close();
        return true;
    }
    return bannerVisible_ && BannerRect(bannerPosition_, screenW, screenH).Contains(pixel);
}

void AdService::Tick() {
    const double now = clock_();
    for (auto& p : placements_)
        if (p.loading && now - p.loadStart >= LoadSeconds()) {
            p.loading = false;
            p.ready = true;
            Queue({Event::Type::Ready, p.id});
        }
    // Only a rewarded advert ends by itself; an interstitial stays until Close or Skip. This runs
    // before the queue is emptied, so the Finished event goes out in the same Tick.
    if (full_ && full_->kind == AdKind::Rewarded && now - full_->start >= timings_.rewardedLength)
        Finish(AdShowResult::Completed);

    // Listeners may show ads or remove themselves while handling an event: what they queue waits for the
    // next Tick, and a listener removed mid-delivery hears nothing more.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        // Copied anew for each event, because handlers may change the list during the loop. A
        // listener added by a handler starts with the next event.
        const std::vector<AdListener*> snapshot = listeners_;
        for (AdListener* l : snapshot) {
            // Compares pointers only, so a listener that was removed and destroyed by an earlier
            // handler is never dereferenced.
            if (!HasListener(l)) continue;
            // The text is the message for an error and the placement id for the other types.
            switch (e.type) {
                case Event::Type::Ready: l->OnAdReady(e.text); break;
                case Event::Type::Error: l->OnAdError(e.text); break;
                case Event::Type::Started: l->OnAdStarted(e.text); break;
                case Event::Type::Finished: l->OnAdFinished(e.text, e.result); break;
            }
        }
    }
}

}  // namespace fh
