#pragma once
// Rules every pickup shares: who counts as the hero, when a released item turns solid, where the level's
// controllers are, and the flight of a collected coin or bullet item to its HUD icon.
#include <string>

#include "platform/core/component.h"

namespace fh {

class Collider2D;
class GameController;
class GameDataController;
class GameObject;
class PlayerController;

/// Layers the hero sits on: normal, and hurt (after a hit that leaves hit points).
inline constexpr int kHeroLayer = 9;
inline constexpr int kHeroHurtLayer = 10;

/// The hero by tag: "Player" normally, "Bleed" while it shows a hit.
bool IsHeroTag(const GameObject* other);
/// On the hero's normal or hurt layer.
bool OnHeroLayer(const GameObject* other);
/// Makes a released item's trigger collider solid so it comes to rest on what it touched.
void MakeSolid(Collider2D* collider);

/// The scene's controllers. The scene search comes first, so a pickup that starts before the controller has
/// registered itself still finds it rather than making a second one.
GameDataController* FindGameData();
GameController* FindGameControl();
PlayerController* FindHero();

/// One line "Class on 'object': problem" in the debug log.
void ReportPickup(const Component& c, const std::string& problem);

/// The flight of a collected coin or bullet item towards its HUD icon.
struct IconFlight {
    static constexpr float kStartSpeed = 1.5f;  // gain per second when the flight starts
    static constexpr float kSpeedUp = 10.f;     // added to the gain per second of flight
    static constexpr float kArrive = 0.4f;      // done once at or above / right of the icon less this

    /// One frame of the flight: speeds up, moves by the remaining offset x frame time x speed and, once the item
    /// has reached the icon, destroys it and returns true. distanceX / distanceY get the offset of this frame.
    static bool Step(Component& item, const GameObject* icon, float& speed, float& distanceX, float& distanceY);

    /// Sets off a collected item: the sparkle where it is, its collider a trigger and its body gone, so it flies
    /// through everything to its icon.
    static void Begin(Component& item, GameController* game, Collider2D* collider);
};

}  // namespace fh
