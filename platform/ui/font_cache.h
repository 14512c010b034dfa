#pragma once
#include <SDL_ttf.h>

#include <string>

namespace fh {

/// TrueType fonts opened once per file and pixel size. The bundled fonts are assets/fonts/DejaVuSans.ttf and
/// DejaVuSans-Bold.ttf.
class FontCache {
public:
    /// Null (reported once) when the file cannot be opened.
    static TTF_Font* Get(const std::string& path, int pixelSize);
    static std::string DefaultFont(bool bold);
    static void Clear();
};

}  // namespace fh
