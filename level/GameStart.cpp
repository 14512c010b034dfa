/*
 * Gives the runner its hooks and prepares the store for a level started by scene name. StartLevel
 * gets the number from LevelNumberOfScene, remembers the two values it is about to overwrite, and
 * returns a closure that puts them back. A scene that is not a level yields an empty undo and
 * leaves the store untouched.
 */
#include "level/GameStart.h"

#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

#include "level/StoreKeys.h"

namespace fh {

namespace {

bool StartsWithNoCase(const std::string& s, const std::string& prefix, std::string* rest) {
    // At least one character must follow the prefix, so a bare "Level" is no level.
    if (s.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    *rest = s.substr(prefix.size());
    for (char c : *rest)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Starting a level sets the level and the bullets; the earlier values come back when the level fails to load.
GameHooks::Undo StartLevel(const std::string& scene) {
    const std::optional<int> level = LevelNumberOfScene(scene);
    if (!level) return {};
    std::vector<std::pair<keys::Key, std::optional<int>>> before;
    // A key that was never written is remembered as nullopt, so the undo deletes it and Has() is
    // false again, as before.
    for (const keys::Key& key : {keys::CurrentLevel, keys::Bullet})
        before.emplace_back(key, key.Has() ? std::optional<int>(Prefs::GetInt(key.name)) : std::nullopt);
    keys::CurrentLevel.Set(*level);
    keys::Bullet.Set(keys::kBulletsAtLevelStart);
    return [before] {
        for (const auto& [key, value] : before) {
            if (value) key.Set(*value);
            else Prefs::DeleteKey(key.name);
        }
    };
}

}  // namespace

std::optional<int> LevelNumberOfScene(const std::string& scene) {
    std::string n;
    const bool boss = StartsWithNoCase(scene, "LevelBoss", &n);
    if (!boss && !StartsWithNoCase(scene, "Level", &n)) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
    if (ec != std::errc() || end != n.data() + n.size()) return std::nullopt;
    // "LevelBoss2" gives -2 and "Level12" gives 12, which keeps boss and ordinary numbers apart in
    // one stored integer.
    return boss ? -value : value;
}

GameHooks GameStartHooks() {
    GameHooks hooks;
    hooks.firstScene = "Home";
    hooks.sceneHelp = "Home, LevelManager, Level1..Level45, LevelBoss1..3";
    hooks.heroName = "Player";
    hooks.startScene = StartLevel;
    return hooks;
}

}  // namespace fh
