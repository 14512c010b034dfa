#pragma once
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_layout.h"

namespace fh {

/// Lays the UI out, gives pointers to the UI element under them (topmost first; a taken pointer is marked
/// captured and stays with its element until lifted) and draws the UI over the world.
/// Add it after the input system, so it sees this frame's pointers; it draws through the RenderSystem when there
/// is one. Buttons fed to Input by on-screen controls take effect at the next Input::BeginFrame, unless the
/// input system calls RoutePointers() itself between reading events and Input::BeginFrame.
class UiSystem : public EngineSystem, public RenderOverlay {
public:
    void BeginFrame() override;
    void SceneCleared() override;
    void DrawOverlay(DrawContext& ctx) override;
    bool DrawsDirectly() const override { return false; }

    /// Lays out and routes this frame's pointers; safe to call more than once a frame.
    void RoutePointers();
    /// The element that would take a pointer at this pixel (y down): a UiButton, an OnScreenButton or a blocking
    /// UiImage; null when the pointer would reach the game.
    Component* HitTest(Vec2 pixel) const;
    const UiLayout& layout() const { return layout_; }

private:
    struct Owned {
        long long pointer;
        Component* element;
    };
    void Attach();
    void Release(const Owned& o, Vec2 at);

    UiLayout layout_;
    UiLayout drawLayout_;
    std::vector<Owned> owned_;
    bool attached_ = false;
};

}  // namespace fh
