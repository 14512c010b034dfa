#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace fh {

class GameObject;
class ProblemList;
class Template;

/// A question block. The hero running into it breaks it like a brick and it releases one item, chosen by the
/// block's object name: "DestroyQuestion_Boot", "DestroyQuestion_Magnet", "DestroyQuestion_Heart", or any other
/// name for a coin or a bullet item at even odds. The item pops up, falls through things as a trigger and comes
/// to rest on the first thing it touches that is not the hero.
class QuestionController : public Component {
public:
    Template* fragment1 = nullptr;
    Template* fragment2 = nullptr;
    Template* fragment3 = nullptr;
    Template* fragment4 = nullptr;
    GameObject* question = nullptr;    // the visible part, gone the moment it breaks
    GameObject* musMonster = nullptr;  // the mushroom whose walk crosses the block; may be empty
    Template* coinItem = nullptr;
    Template* bulletItem = nullptr;
    Template* bootItem = nullptr;      // a template named "ItemBoot": its copies are what the hero grants
    Template* magnetItem = nullptr;    // named "ItemMagnet"
    Template* heartItem = nullptr;
    AUTHORED(QuestionController, fragment1, fragment2, fragment3, fragment4, question, musMonster, coinItem,
             bulletItem, bootItem, magnetItem, heartItem)

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    GameObject* Child(int i) const;
    bool IsBroken() const { return isBroken; }
    /// The item released by the break, while it exists.
    GameObject* Released() const { return released; }

    static constexpr Vec2 kReleasePush{0, 100};
    static constexpr float kReleaseGravity = 2.f;

private:
    void Break();
    void GenItem();
    void KillMushroom();
    void DestroyAnim();

    std::array<GameObject*, 4> children{};  // the fragment copies, child 1 to 4
    GameObject* listChilds = nullptr;
    GameObject* released = nullptr;
    bool isBroken = false;
};

/// A loaded tree's question blocks whose names miss a power-up block's name by a letter's case, a space or a dash
/// ("DestroyQuestion Heart"): such a block would quietly give a coin or a bullet. Each is an error naming the
/// object; returns how many.
int CheckQuestionBlockNames(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& file,
                            ProblemList& problems);

}  // namespace fh
