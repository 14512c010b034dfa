#pragma once
// What bricks and question blocks share: the four fragments waiting under "ChildQuestions", the burst that
// throws them apart, the lift that opens the block, and the cut in the patrol of the mushroom walking over it.
#include <array>

#include "platform/core/math.h"

namespace fh {

class Component;
class GameObject;
class Template;

/// The pushes given to child1..child4 when a block bursts, and how long its pieces last.
struct BlockBurst {
    std::array<Vec2, 4> forces;
    static constexpr float kFragmentGravity = 2.f;
    static constexpr float kFragmentLife = 1.f;  // seconds
    static constexpr float kBlockLife = 0.3f;    // the opened block lingers this long
    static constexpr float kLift = 1.f;          // the block jumps up this far as it breaks
    static constexpr float kGap = 0.5f;          // a cut patrol stops this far from the block's x
};
inline constexpr BlockBurst kBrickBurst{{Vec2{-100, 400}, Vec2{100, 400}, Vec2{-100, 150}, Vec2{100, 150}}};
inline constexpr BlockBurst kQuestionBurst{{Vec2{-100, 300}, Vec2{100, 300}, Vec2{-100, 150}, Vec2{100, 150}}};

namespace blocks {

/// Copies fragment1..4 (in that order) under the scene object "ChildQuestions", each at the block's position.
/// Returns "ChildQuestions" (null when the scene has none: the copies then stay at the top of the scene).
GameObject* MakeFragments(Component& block, const std::array<Template*, 4>& fragments,
                          std::array<GameObject*, 4>& children);

/// Fragment copy i, counted from 1 as the fragments are named; null outside 1 to 4.
GameObject* Fragment(const std::array<GameObject*, 4>& children, int i);

/// The block jumps up and turns its box into a trigger, so nothing stands on it or breaks it again.
void Open(Component& block);

/// Throws the fragments apart under stronger gravity; they go after a second, the visible part now and the block
/// itself shortly after.
void Burst(Component& block, GameObject* visiblePart, const std::array<GameObject*, 4>& children,
           const BlockBurst& burst);

/// The mushroom assigned to the block keeps to its own side of the gap the block leaves. An enemy standing
/// exactly at the block's x counts as left of it. Empty or destroyed enemies are left alone.
void KillMushroom(Component& block, GameObject* musMonster);

}  // namespace blocks
}  // namespace fh
