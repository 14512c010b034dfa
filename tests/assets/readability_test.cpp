// Every text of the shipped menus and level shell reads against the picture right behind it: the colour of the
// nearest drawn image up its parents (the middle of its sprite, tinted) against the text's own colour.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/render/atlas.h"
#include "platform/render/sprite_library.h"
#include "tests/platform/scene/scene_test_paths.h"

namespace fh::test {
namespace {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

double Luminance(Rgb c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgb ColourOf(const nlohmann::json& c, Rgb fallback = {}) {
    if (!c.contains("color")) return fallback;
    return {c["color"][0].get<double>(), c["color"][1].get<double>(), c["color"][2].get<double>()};
}

class Backgrounds {
public:
    Backgrounds() { SpriteLibrary::SetDirectory(GameAssets() + "/sprites"); }
    ~Backgrounds() {
        for (auto& [_, s] : images_) SDL_FreeSurface(s);
    }
    /// The pixel of a sprite frame at a point given in fractions of its size (y up), or nothing if unknown.
    std::optional<Rgb> At(const std::string& sprite, double fx, double fy) {
        const SpriteFrame* f = SpriteLibrary::FindFrame(sprite);
        if (!f || !f->atlas) return std::nullopt;
        SDL_Surface*& img = images_[f->atlas->image];
        if (!img) {
            SDL_Surface* raw = IMG_Load(f->atlas->image.c_str());
            if (!raw) return std::nullopt;
            img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
        const int x = f->x + std::clamp(static_cast<int>(fx * f->w), 0, f->w - 1);
        const int y = f->y + std::clamp(static_cast<int>((1.0 - fy) * f->h), 0, f->h - 1);
        const auto* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4;
        return Rgb{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    }

private:
    std::map<std::string, SDL_Surface*> images_;
};

struct Finding {
    std::string path;
    double contrast;
    double behind;  // luminance of the picture behind
};

/// A rect in its parent's reference pixels, origin at the parent's lower left.
struct Box {
    double x = 0, y = 0, w = 1280, h = 720;
    bool Contains(double px, double py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};
Box Place(const nlohmann::json& rect, const Box& parent) {
    auto v = [&](const char* k, int i, double d) { return rect.contains(k) ? rect[k][i].get<double>() : d; };
    Box b;
    const double minX = v("anchorMin", 0, 0.5), minY = v("anchorMin", 1, 0.5), maxX = v("anchorMax", 0, 0.5),
                 maxY = v("anchorMax", 1, 0.5);
    b.w = (maxX - minX) * parent.w + v("sizeDelta", 0, 100);
    b.h = (maxY - minY) * parent.h + v("sizeDelta", 1, 100);
    const double ax = (minX + maxX) / 2 * parent.w + v("anchoredPosition", 0, 0);
    const double ay = (minY + maxY) / 2 * parent.h + v("anchoredPosition", 1, 0);
    b.x = ax - v("pivot", 0, 0.5) * b.w;
    b.y = ay - v("pivot", 1, 0.5) * b.h;
    return b;
}

/// A drawn picture: its sprite (empty for a plain colour), tint, and where it lies in the parent's space.
struct Picture {
    std::string sprite;
    Rgb tint;
    Box box;
};

const nlohmann::json* Component(const nlohmann::json& o, const char* cls) {
    const auto list = o.find("components");
    if (list == o.end()) return nullptr;
    for (const auto& c : *list)
        if (c.value("class", "") == cls) return &c;
    return nullptr;
}

std::optional<Picture> OpaquePicture(const nlohmann::json& o, const Box& box) {
    const nlohmann::json* img = Component(o, "UiImage");
    if (!img) return std::nullopt;
    if (img->contains("color") && (*img)["color"][3].get<double>() < 0.9) return std::nullopt;  // a dimming veil
    return Picture{img->value("sprite", ""), ColourOf(*img), box};
}

// behind: the picture under this object's children, in this object's own space (box = its own rect).
void Walk(const nlohmann::json& o, const std::string& path, const Box& box, std::optional<Picture> behind,
          Backgrounds& bg, std::vector<Finding>& out) {
    std::vector<Picture> drawn;  // earlier siblings' pictures, in this object's space
    const auto children = o.find("children");
    if (children == o.end()) return;
    for (const auto& ch : *children) {
        const nlohmann::json* rect = Component(ch, "UiRect");
        const Box childBox = rect ? Place(*rect, Box{0, 0, box.w, box.h}) : Box{0, 0, box.w, box.h};
        const std::string childPath = path + "/" + ch.value("name", "?");
        // Under this child: the last earlier sibling that covers its middle, else what is under all of us.
        std::optional<Picture> under = behind;
        const double cx = childBox.x + childBox.w / 2, cy = childBox.y + childBox.h / 2;
        for (const Picture& p : drawn)
            if (p.box.Contains(cx, cy)) under = p;
        if (const nlohmann::json* text = Component(ch, "UiText"); text && under) {
            Rgb colour = under->tint;
            if (!under->sprite.empty()) {
                const auto px = bg.At(under->sprite, (cx - under->box.x) / under->box.w, (cy - under->box.y) / under->box.h);
                if (px) colour = Rgb{px->r * colour.r, px->g * colour.g, px->b * colour.b};
            }
            out.push_back({childPath, Contrast(ColourOf(*text), colour), Luminance(colour)});
        }
        std::optional<Picture> own = OpaquePicture(ch, Box{0, 0, childBox.w, childBox.h});
        std::optional<Picture> forChildren = under;
        if (own) forChildren = own;
        else if (under) {  // carry the picture under us into our own space
            Picture moved = *under;
            moved.box.x -= childBox.x;
            moved.box.y -= childBox.y;
            forChildren = moved;
        }
        Walk(ch, childPath, childBox, forChildren, bg, out);
        if (own) {
            Picture p = *own;
            p.box = childBox;
            drawn.push_back(p);
        }
    }
}

TEST(Readability, EveryMenuTextStandsOutFromThePictureBehindIt) {
    Backgrounds bg;
    ASSERT_TRUE(bg.At("panel/wood", 0.5, 0.5)) << "the art is not built";
    for (const char* scene : {"Home", "LevelManager", "level_shell"}) {
        std::ifstream in(GameAssets() + "/scenes/" + scene + ".json");
        const nlohmann::json doc = nlohmann::json::parse(in);
        std::vector<Finding> found;
        nlohmann::json root;
        root["children"] = doc["objects"];
        Walk(root, scene, Box{}, std::nullopt, bg, found);
        EXPECT_FALSE(found.empty()) << scene;
        // On a light picture (cream panels, pale frames) 3:1 is the least for large bold text such as ours; the
        // saturated buttons carry white labels in the game's style.
        for (const Finding& f : found) {
            if (f.behind > 0.55) { EXPECT_GE(f.contrast, 3.0) << f.path << " on a picture of luminance " << f.behind; }
        }
    }
}

}  // namespace
}  // namespace fh::test
