#pragma once
#include "platform/online/ad_service.h"
#include "platform/render/render_system.h"

namespace fh {

/// Draws the ad service's banner strip and full-screen panels over everything else, in window pixels:
/// the rewarded video's countdown as a draining bar and its seconds, the interstitial's wait for its close
/// button as a filling bar and its seconds, and the close button as a cross. Our local service shows house
/// adverts for the game itself ("FERNHOP" on a leaf-green strip). Register it with RenderSystem::AddOverlay at
/// kTopOverlay, so it covers the UI.
class AdOverlay : public RenderOverlay {
public:
    /// The service is not owned and must outlive the overlay's registration.
    explicit AdOverlay(const AdService* ads) : ads_(ads) {}
    void DrawOverlay(DrawContext& ctx) override;
    /// Only while an advert shows.
    bool DrawsDirectly() const override;
    /// The banner looks the same while it stays where it is; a full-screen advert counts down, so it cannot tell.
    std::uint64_t DirectPicture() const override;

    // The colours, so the look is one place to change.
    static constexpr SDL_Color kBannerColor{38, 140, 77, 255};
    static constexpr SDL_Color kPanelColor{22, 26, 36, 255};
    static constexpr SDL_Color kCardColor{54, 92, 160, 255};
    static constexpr SDL_Color kBarColor{245, 196, 48, 255};
    static constexpr SDL_Color kCloseColor{235, 235, 235, 255};
    static constexpr SDL_Color kTextColor{255, 248, 214, 255};  ///< house advert lettering and countdown seconds

    /// Where the seconds left are written on a window of the given size: left of the close button.
    static ScreenRect CountdownRect(int screenW, int screenH);

private:
    const AdService* ads_;
};

}  // namespace fh
