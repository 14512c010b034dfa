#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/render/draw_context.h"

namespace fh {

/// The orthographic camera. orthographicSize is half the visible height in world units; the width follows
/// the screen's aspect, so a 4:3 tablet sees less to the sides than a 16:9 phone.
class Camera : public Component {
public:
    float orthographicSize = 5.f;
    Color backgroundColor{0.42f, 0.68f, 0.86f, 1.f};
    AUTHORED(Camera, orthographicSize, backgroundColor)

    /// The camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* main();

    /// Screen width / height.
    float aspect() const;
    /// Pixels from the bottom-left corner of the screen (x right, y up); z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The inverse: z is the distance in front of the camera, so the result's z is the camera's z + z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// What this camera sees on a frame of w x h pixels.
    View MakeView(int w, int h) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unlist();
};

}  // namespace fh
