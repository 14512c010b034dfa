#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/render/draw_context.h"

namespace fh {

struct UiNode;
struct SpriteFrame;

/// A picture filling its rect: an atlas frame, or a plain colour when sprite is empty. A frame with slice
/// borders is drawn 9-sliced (corners kept, edges and middle stretched) unless sliced is off.
class UiImage : public Component {
public:
    std::string sprite;
    Color color = Color::White();  // the continue button shows alpha 0.3 when coins are short
    bool sliced = true;
    float borderScale = 1.f;       // reference pixels per image pixel of the slice borders
    bool preserveAspect = false;
    bool raycastTarget = true;     // blocks pointers to what lies under it
    AUTHORED(UiImage, sprite, color, sliced, borderScale, preserveAspect, raycastTarget)

    void SetSprite(const std::string& name) { sprite = name; }
    void SetColor(Color c) { color = c; }
    const SpriteFrame* frame();

    void OnEnable() override;
    void OnDisable() override;
    ~UiImage() override;

    /// Draws into the node's rect, tinted by tint (the button's press tint, a control's transparency).
    void Draw(DrawContext& ctx, const UiNode& node, const DrawKey& key, Color tint);

private:
    const SpriteFrame* frame_ = nullptr;
    std::string resolved_;
    unsigned generation_ = 0;
};

}  // namespace fh
