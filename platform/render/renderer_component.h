#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/draw_context.h"

namespace fh {

/// Base of everything drawn in the world: a sorting layer and order, and a place in the frame's draw list.
/// Concrete classes list sortingLayerName and sortingOrder among their authored fields.
class RendererComponent : public Component {
public:
    RendererComponent();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Adds this frame's geometry to ctx.list, or nothing when it is outside ctx.view.
    virtual void Draw(DrawContext& ctx) = 0;
    DrawKey Key();
    std::uint64_t creationOrder() const { return seq_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Renderers on objects active in the scene, in no particular order.
    static const std::vector<RendererComponent*>& Active();

private:
    void Unlist();
    std::uint64_t seq_;
    int listIndex_ = -1;
    std::string layerNameSeen_;
    int layerIndex_ = 0;
    unsigned layerVersion_ = 0;
};

}  // namespace fh
