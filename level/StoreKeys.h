#pragma once
// Every value the game keeps in the settings store, named once with the value it reads as before it has ever
// been written. Levels, worlds and bosses have one key each, made from a prefix and their number.
#include <string>

#include "platform/store/prefs.h"

namespace fh::keys {

/// One stored integer.
struct Key {
    const char* name;
    int fallback;

    int Get() const { return Prefs::GetInt(name, fallback); }
    void Set(int value) const { Prefs::SetInt(name, value); }
    bool Has() const { return Prefs::HasKey(name); }
};

/// A stored integer per level, world or boss: the prefix followed by its number ("StarLevel7").
struct NumberedKey {
    const char* prefix;
    int fallback;

    std::string Name(int n) const { return prefix + std::to_string(n); }
    std::string Name(const std::string& n) const { return prefix + n; }
    int Get(int n) const { return Prefs::GetInt(Name(n), fallback); }
    int Get(const std::string& n) const { return Prefs::GetInt(Name(n), fallback); }
    void Set(int n, int value) const { Prefs::SetInt(Name(n), value); }
};

inline constexpr Key Coin{"Coin", 0};                        // coins owned
inline constexpr Key Bullet{"Bullet", 0};                    // bullets carried
inline constexpr Key CoinAchievement{"CoinAchievement", 0};  // coins ever collected
inline constexpr Key EnemyKilled{"EnemyKilled", 0};          // enemies ever killed
inline constexpr Key StarsAchievement{"StarsAchievement", 0};  // stars over every world
inline constexpr Key World{"World", 1};                      // the world last shown on the map, 1 to 3
inline constexpr Key CurrentLevel{"CurrentLevel", 1};        // 1 to 45, or -1 to -3 for the boss levels
inline constexpr Key TurnShowAds{"TurnShowAds", 0};          // interstitial cadence, 0 to 2
inline constexpr Key InviteAds{"InviteAds", 0};              // 1 once the map's invite button was used
inline constexpr Key Mute{"Mute", 0};                        // 1: music and sounds off
inline constexpr Key SkipVersion{"skipvs", 0};               // the update notice is quiet up to this version

inline constexpr NumberedKey StarLevel{"StarLevel", 0};  // best stars of level n
inline constexpr NumberedKey TotalStars{"TotalStars", 0};  // star total of world w
inline constexpr NumberedKey Level{"Level", 0};          // 1 when level n is open on the map
inline constexpr NumberedKey Boss{"Boss", 0};            // 1 once boss k is beaten
inline constexpr NumberedKey LevelBoss{"LevelBoss", 0};  // 1: boss k's play panel shows the unlocked box

/// Every level starts with this many bullets, whatever the last play left.
inline constexpr int kBulletsAtLevelStart = 3;

}  // namespace fh::keys
