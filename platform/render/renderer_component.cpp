#include "platform/render/renderer_component.h"

#include <atomic>

#include "platform/core/engine.h"
#include "platform/render/sorting_layers.h"

namespace fh {

namespace {
// Scenes are built on a loader thread: the draw order counter is shared with it.
std::atomic<std::uint64_t> g_nextSeq{1};
// The current engine's renderers.
struct RendererList {
    std::vector<RendererComponent*> list;
};
std::vector<RendererComponent*>& List() { return CurrentState<RendererList>().list; }
}  // namespace

RendererComponent::RendererComponent() : seq_(g_nextSeq++) {}

const std::vector<RendererComponent*>& RendererComponent::Active() { return List(); }

void RendererComponent::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(List().size());
    List().push_back(this);
}

void RendererComponent::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = List();
    if (listIndex_ >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(listIndex_)] != this) {
        listIndex_ = -1;  // listed by an engine that has ended: its list went with it
        return;
    }
    RendererComponent* last = list.back();
    list[listIndex_] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
}

void RendererComponent::OnDisable() { Unlist(); }
void RendererComponent::OnDestroy() { Unlist(); }

DrawKey RendererComponent::Key() {
    // The boot sprite changes layer every physics step; re-resolve only when the name or the order changed.
    if (layerVersion_ != SortingLayers::Version() || layerNameSeen_ != sortingLayerName) {
        layerNameSeen_ = sortingLayerName;
        layerIndex_ = SortingLayers::IndexOf(sortingLayerName);
        layerVersion_ = SortingLayers::Version();
    }
    return {layerIndex_, sortingOrder, seq_};
}

}  // namespace fh
