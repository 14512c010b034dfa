#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fh {

class GameObject;
class PlayerController;
class Camera;
class Rigidbody2D;

/// The level camera: follows the hero with fast horizontal and slow vertical smoothing inside authored
/// bounds, zooms in while the player is idle and back out on input, and shakes on demand. It stops following
/// a dead hero so the fall leaves the view.
class CameraFollow : public Component {
public:
    float maxX = 0.f;      // right bound of the camera's x
    float minX = -1.07f;   // left bound of the camera's x
    float minY = 0.f;      // lower bound of the camera's y; 0 means the default -0.63
    AUTHORED(CameraFollow, maxX, minX, minY)

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    /// Two seconds of shaking; a shake under way starts again.
    void Shake();

    /// Critically damped smoothing of one axis: moves current towards target over about smoothTime seconds,
    /// carrying velocity from step to step. Never overshoots the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

    /// Seconds of shaking left; the second boss sets it directly.
    float shakeIntensity = 0.f;

    // Read access for tests and the debug overlay.
    Vec2 Velocity() const { return velocity; }
    float TimeToZoom() const { return timeToZoom; }
    bool IsZoomIn() const { return isZoomIn; }
    bool IsZoomOut() const { return isZoomOut; }
    Vec3 OriginalPos() const { return originalPos; }
    float SmoothTimeX() const { return smoothtimeX; }
    float SmoothTimeY() const { return smoothTimeY; }

    static constexpr float kCamSizeMax = 5.f;
    static constexpr float kDepth = -10.f;
    static constexpr float kHeroLift = 0.9f;    // the view centres a little above the hero's feet
    static constexpr float kShakeAmount = 0.08f;
    static constexpr float kShakeSeconds = 2.f;

private:
    void ZoomIn();
    void ZoomOut();
    float HalfWidth() const;
    /// x moved just enough that the hero stays in a view narrower than 16:9 (unchanged at 16:9 and wider).
    float KeepHeroInView(float x, float heroX) const;
    float Size() const;
    void SetSize(float s);
    /// How far below the hero the view aims while the hero falls faster than a jump lands.
    float FallLead() const;

    Vec2 velocity{0, 0};
    float smoothtimeX = 0.05f;
    float smoothTimeY = 0.3f;
    GameObject* player = nullptr;
    PlayerController* playerControl = nullptr;
    Rigidbody2D* heroBody = nullptr;  // how fast the hero falls
    Camera* camera = nullptr;
    float camSizeMin = 4.2f;
    float increment = 0.4f;
    float timeLerp = 1.f;
    Vec3 originalPos;
    bool isZoomIn = false;
    bool isZoomOut = false;
    float timeToZoom = 2.f;
};

}  // namespace fh
