#pragma once
#include <cstddef>
#include <string>

#include "platform/render/renderer_component.h"

namespace fh {

struct SpriteFrame;

/// Draws one atlas frame at the object's position, turned about the screen axis and scaled. A negative x scale
/// or a half turn about the vertical axis mirrors it; flipX and flipY mirror the picture only.
class SpriteRenderer : public RendererComponent {
public:
    std::string sprite;          // frame name, e.g. "hero/idle/0"; empty draws nothing
    Color color = Color::White();  // tint, RGBA 0..1; white is the untinted look
    bool flipX = false;
    bool flipY = false;
    AUTHORED(SpriteRenderer, sprite, color, sortingLayerName, sortingOrder, flipX, flipY)

    ~SpriteRenderer() override;
    /// Shows another frame. A name too long for the room `sprite` has takes the room a renderer that went away
    /// left behind, so an animated copy takes no memory once its level has been played.
    void SetSprite(const std::string& name) {
        if (name.size() > sprite.capacity()) TakeRoom(name.size());
        sprite = name;
    }
    void SetColor(Color c) { color = c; }
    /// The current frame, or null when the name is empty or unknown (an unknown name is reported once).
    const SpriteFrame* frame();
    /// The frame's size in world units, scale applied; zero without a frame.
    Vec2 size();

    void Draw(DrawContext& ctx) override;

private:
    void TakeRoom(std::size_t length);

    // The frame last looked up; its own name tells whether `sprite` still names it.
    const SpriteFrame* frame_ = nullptr;
    // The last name looked up when it named no frame (empty when it did).
    std::string missing_;
    unsigned generation_ = 0;
};

}  // namespace fh
