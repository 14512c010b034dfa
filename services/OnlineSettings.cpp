/*
 * Looks the settings up anew on each call: the current engine's ad system is asked first, its
 * social system second.
 */
#include "services/OnlineSettings.h"

#include "platform/core/engine.h"
#include "platform/online/ad_service.h"
#include "platform/online/social_service.h"

namespace fh {

BuildSettings OnlineSettings() {
    if (Engine* e = Engine::Current()) {
        if (const AdService* ads = e->GetSystem<AdService>()) return ads->Settings();
        if (const SocialService* social = e->GetSystem<SocialService>()) return social->Settings();
    }
    // Also reached when there is no current engine.
    return {};
}

}  // namespace fh
