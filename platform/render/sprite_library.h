#pragma once
#include <string>

#include "platform/render/atlas.h"

namespace fh {

namespace detail {
/// Bumped whenever atlases are added or dropped; read by every animator every frame.
extern unsigned g_spriteGeneration;
}  // namespace detail

/// Every loaded atlas, searched by frame or clip name. The first lookup loads all atlases of the sprite folder
/// (assets/sprites unless set); problems in them go to the debug log with the file and field named.
class SpriteLibrary {
public:
    static void SetDirectory(std::string dir);
    static const std::string& Directory();
    /// Adds one atlas file; false when it could not be read.
    static bool Load(const std::string& jsonPath);
    static const SpriteFrame* FindFrame(const std::string& name);
    static const SpriteClip* FindClip(const std::string& name);
    /// No atlas is loaded (art not built yet): callers stay quiet about unknown names then.
    static bool Empty();
    /// Forgets every atlas; the next lookup scans the folder again.
    static void Clear();
    /// Changes whenever atlases are added or dropped: frame pointers kept by callers are stale after a change.
    static unsigned Generation() { return detail::g_spriteGeneration; }
};

}  // namespace fh
