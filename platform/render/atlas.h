#pragma once
// Sprite atlases: one image plus a JSON table of named frames and clips.
//   { "image": "hero.png", "pixelsPerUnit": 32,
//     "frames": { "hero/idle/0": {"x":0,"y":0,"w":32,"h":42,"pivotX":0.5,"pivotY":0.0, "slice":[l,t,r,b]} },
//     "clips":  { "hero/idle": {"frames":["hero/idle/0"], "fps":6, "loop":true} } }
// Pivots are 0..1 of the frame with y measured from the bottom; x, y, w, h are image pixels from the top left.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fh {

struct Atlas;

struct SpriteFrame {
    std::string name;
    const Atlas* atlas = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    /// 9-slice borders in image pixels: left, top, right, bottom.
    bool sliced = false;
    int slice[4] = {0, 0, 0, 0};
};

struct SpriteClip {
    std::string name;
    std::vector<const SpriteFrame*> frames;
    float fps = 8.f;
    bool loop = true;
};

struct Atlas {
    std::string file;   // the JSON file, for messages
    std::string image;  // the image path, resolved next to the JSON file
    float pixelsPerUnit = 32.f;
    std::unordered_map<std::string, SpriteFrame> frames;
    std::unordered_map<std::string, SpriteClip> clips;
};

/// Reads an atlas from JSON text. Every problem is added to errors with the file, frame or clip and field named;
/// bad entries are skipped and the rest kept. Null only when the text is not an atlas at all.
std::unique_ptr<Atlas> ParseAtlas(const std::string& text, const std::string& file, std::vector<std::string>& errors);
std::unique_ptr<Atlas> LoadAtlasFile(const std::string& path, std::vector<std::string>& errors);

}  // namespace fh
