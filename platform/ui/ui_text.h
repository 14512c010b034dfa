#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/draw_context.h"

struct SDL_Texture;

namespace fh {

struct UiNode;
class TextureCache;

/// A line or block of text in its rect, rendered with SDL2_ttf. The rendered picture is kept until the text,
/// size or font changes; the colour is applied when drawing, so recolouring costs nothing.
class UiText : public Component {
public:
    std::string text;
    int fontSize = 24;                  // reference pixels
    Color color = Color::White();
    std::string alignment = "MiddleCenter";  // Upper/Middle/Lower + Left/Center/Right; also Left, Center, Right
    bool bold = false;
    std::string font;                   // a .ttf under the asset root; empty: the bundled DejaVu Sans
    bool wrap = true;                   // break lines at the rect's width
    AUTHORED(UiText, text, fontSize, color, alignment, bold, font, wrap)

    void SetText(const std::string& t) { text = t; }
    /// How many times the text was rasterised (a change of text re-renders; drawing again does not).
    int renderCount() const { return renders_; }
    /// Size of the rendered text in screen pixels (0 before the first draw).
    int renderedWidth() const { return texW_; }
    int renderedHeight() const { return texH_; }

    void Draw(DrawContext& ctx, const UiNode& node, const DrawKey& key);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~UiText() override;

private:
    void Release();
    bool Rasterise(TextureCache& cache, int pixelSize, int wrapWidth, int horizontal);

    SDL_Texture* texture_ = nullptr;
    std::weak_ptr<TextureCache> owner_;
    unsigned epoch_ = 0;
    std::string keyText_, keyFont_;
    int keySize_ = 0, keyWrap_ = -1, keyAlign_ = -1;
    bool keyBold_ = false;
    int texW_ = 0, texH_ = 0;
    int renders_ = 0;
};

}  // namespace fh
