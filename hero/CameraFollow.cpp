#include "hero/CameraFollow.h"

#include <algorithm>

#include "hero/PlayerController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace fh {

namespace {
constexpr float kNarrowScreenRatio = 1.4f;  // 4:3 and squarer screens scroll further to each side
constexpr float kNarrowScreenWidening = 2.f;
constexpr float kDefaultMinY = -0.63f;
constexpr float kIdleZoomDelay = 3.f;       // seconds after the last input before zooming in
constexpr float kAuthoredAspect = 16.f / 9.f;  // the screen the levels' camera bounds were drawn for
constexpr float kHeroViewMargin = 1.f;         // world units kept between the hero and the view's side
// A long fall: faster than a plain jump lands (about 12.8 units a second), the view leads the hero downwards so
// the landing shows before the hero reaches it, rather than trailing a screen behind.
constexpr float kFallLeadFrom = 13.f;  // units a second
constexpr float kFallLeadPerSpeed = 3.f;
constexpr float kFallLeadMax = 10.f;
}  // namespace

float CameraFollow::HalfWidth() const {
    return Size() * static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

float CameraFollow::KeepHeroInView(float x, float heroX) const {
    // The bounds keep a 16:9 view inside the level. A narrower view (portrait, 4:3) may go past them by the width
    // it lacks, so its edges stay where a 16:9 view's would, and only as far as the hero needs to stay in sight.
    const float halfWidth = HalfWidth();
    const float slack = std::max(0.f, Size() * kAuthoredAspect - halfWidth);
    if (slack <= 0.f) return x;
    const float reach = std::max(0.f, halfWidth - std::min(kHeroViewMargin, 0.4f * halfWidth));
    float wanted = x;
    if (heroX < x - reach) wanted = heroX + reach;
    else if (heroX > x + reach) wanted = heroX - reach;
    return std::clamp(wanted, std::min(x, minX - slack), std::max(x, maxX + slack));
}

void CameraFollow::Start() {
    const float ratio = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    if (ratio <= kNarrowScreenRatio) {
        maxX += kNarrowScreenWidening;
        minX -= kNarrowScreenWidening;
    }
    player = FindWithTag("Player");
    playerControl = player ? player->GetComponent<PlayerController>() : nullptr;
    if (!playerControl) playerControl = FindObjectOfType<PlayerController>();
    heroBody = player ? player->GetComponent<Rigidbody2D>() : nullptr;
    if (minY == 0.f) minY = kDefaultMinY;
    smoothtimeX = 0.05f;
    smoothTimeY = 0.3f;
    camera = GetComponent<Camera>();
    const std::string where = "CameraFollow on '" + name() + "': ";
    if (!player) Debug::Log(where + "no object tagged Player to follow");
    if (!camera) Debug::Log(where + "no Camera on the object, the idle zoom does nothing");
    // The first frame is drawn before the first physics step: the hero is in view from it on.
    if (player) {
        Vec3 at = transform().position();
        at.x = KeepHeroInView(at.x, player->transform().position().x);
        transform().SetPosition(at);
    }
}

float CameraFollow::FallLead() const {
    const float fall = heroBody ? -heroBody->velocity().y : 0.f;
    return std::clamp((fall - kFallLeadFrom) * kFallLeadPerSpeed, 0.f, kFallLeadMax);
}

float CameraFollow::Size() const { return camera ? camera->orthographicSize : kCamSizeMax; }
void CameraFollow::SetSize(float s) {
    if (camera) camera->orthographicSize = s;
}

// ------------------------------------------------------------------------------------------------ zoom

void CameraFollow::Update() {
    const float dt = Time::deltaTime();
    if (playerControl && playerControl->IsActive()) {
        timeToZoom = kIdleZoomDelay;
        isZoomIn = false;
        isZoomOut = true;
    } else {
        timeToZoom -= dt;
        isZoomIn = timeToZoom < 0.f;
        if (timeToZoom < 0.f) ZoomIn();
    }
    if (isZoomOut) ZoomOut();
}

void CameraFollow::ZoomIn() {
    if (Size() > camSizeMin)
        SetSize(Size() - increment * std::min(1.f, timeLerp * Time::deltaTime()));
    else
        isZoomIn = false;
}

void CameraFollow::ZoomOut() {
    if (Size() < kCamSizeMax)
        SetSize(Size() + increment * std::min(1.f, timeLerp * Time::deltaTime()));
    else
        isZoomOut = false;
}

// ------------------------------------------------------------------------------------- follow and shake

float CameraFollow::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float k = omega * deltaTime;
    const float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Arriving from either side it stops on the target rather than swinging past it.
    const bool passed = (target > current) ? (result > target) : (result <= target);
    if (passed) {
        result = target;
        velocity = 0.f;
    }
    return result;
}

void CameraFollow::FixedUpdate() {
    if (!player || (playerControl && playerControl->IsDead())) return;
    const float d = Time::fixedDeltaTime();
    const Vec3 at = transform().position();
    const Vec3 hero = player->transform().position();
    float x = SmoothDamp(at.x, hero.x, velocity.x, smoothtimeX, d);
    float y = SmoothDamp(at.y, hero.y + kHeroLift - FallLead(), velocity.y, smoothTimeY, d);
    if (x < minX) x = minX;
    if (x > maxX) x = maxX;
    x = KeepHeroInView(x, hero.x);
    if (y <= minY) y = minY;
    originalPos = {x, y, kDepth};
    transform().SetPosition(originalPos);
    if (shakeIntensity > 0.f) {
        transform().SetPosition(originalPos + Random::insideUnitSphere() * kShakeAmount);
        shakeIntensity -= d;
    } else {
        shakeIntensity = 0.f;
    }
}

void CameraFollow::Shake() { shakeIntensity = kShakeSeconds; }

}  // namespace fh
