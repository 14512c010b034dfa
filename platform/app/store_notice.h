#pragma once
#include <SDL.h>

#include <string>

#include "platform/render/render_system.h"
#include "platform/store/settings_store.h"

namespace fh {

/// A one-line strip along the top of the window while the settings store cannot write the player's
/// progress (a full disk, a file that cannot be opened for writing), so a failing save never goes unseen.
/// Register it with RenderSystem::AddOverlay.
class StoreNotice : public RenderOverlay {
public:
    /// The store is not owned and must outlive the overlay's registration.
    explicit StoreNotice(const SettingsStore* store) : store_(store) {}
    void DrawOverlay(DrawContext& ctx) override;
    bool DrawsDirectly() const override { return store_ && store_->HasUnsavedWrites(); }
    /// The notice's words are fixed: at one window size it always looks the same.
    std::uint64_t DirectPicture() const override { return DrawsDirectly() ? 1 : 0; }

    /// The notice shown, or empty while everything written is saved.
    std::string Text() const;

    static constexpr const char* kText = "Progress cannot be saved right now: the settings file cannot be written";
    static constexpr SDL_Color kStripColor{150, 32, 32, 255};

private:
    const SettingsStore* store_;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureOwner_ = nullptr;
    int textureHeight_ = 0;
};

}  // namespace fh
