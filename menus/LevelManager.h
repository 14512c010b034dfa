#pragma once
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/ui_text.h"

namespace fh {

class UiButton;

/// The world map: one world of fifteen levels and a boss at a time, with the world's stars, the coins, each
/// level's lock and best stars, the boss boxes and the play panel that starts a level. Everything shown is
/// rebuilt from the settings store when the map starts.
class LevelManager : public Component {
public:
    /// One level in the map's list: an authored record on the level's button, no behaviour.
    class Level : public Component {
    public:
        std::string levelText;          // "1" to "45": the label and the store keys' number
        int unlock = 0;                 // 1 when open; the map sets it when the store says so
        bool isInteracthable = false;   // whether the button can be pressed; set by the map when open

        static constexpr const char* kClassName = "LevelManager.Level";
        const char* ClassName() const override { return kClassName; }
        std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Level>(); }
        const FieldList& Fields() const override {
            using Self [[maybe_unused]] = Level;
            static const FieldList fields = {FH_FOREACH(FH_FIELD_ENTRY, levelText, unlock, isInteracthable)};
            return fields;
        }
    };

    UiText* totalStar = nullptr;   // the shown world's stars, "12/45"
    UiText* levelName = nullptr;   // on the play panel: "World 1-7" or "Boss"
    UiText* levelWorld = nullptr;  // the shown world's name
    UiText* coinText = nullptr;
    std::vector<Level*> levelList;              // one per button, same order
    std::vector<GameObject*> buttonLevelList;   // each with a LevelButton and a UiButton
    GameObject* star1 = nullptr;
    GameObject* star2 = nullptr;
    GameObject* star3 = nullptr;
    GameObject* starBackground = nullptr;
    GameObject* boxPrice = nullptr;        // the boss's locked box on the play panel
    GameObject* boxPriceUnlock = nullptr;  // and its unlocked box
    GameObject* playMenu = nullptr;
    GameObject* nextButton = nullptr;
    GameObject* previousButton = nullptr;
    std::vector<GameObject*> boxImage;          // per boss, the locked box on the map
    std::vector<GameObject*> boxImageUnlocked;  // per boss, the unlocked box
    std::vector<GameObject*> listWorldObjs;     // per world, its page of buttons
    AUTHORED(LevelManager, totalStar, levelName, levelWorld, coinText, levelList, buttonLevelList, star1, star2,
             star3, starBackground, boxPrice, boxPriceUnlock, playMenu, nextButton, previousButton, boxImage,
             boxImageUnlocked, listWorldObjs)
    INVOKABLE(LevelManager, previousWorld, nextWorld, PlayBoss1, PlayBoss2, PlayBoss3, CancelLoadLevel, LoadLevels,
              BackHome, LoadCoin, InviteFriend)

    void Start() override;

    void updateButton(int world);
    void previousWorld();
    void nextWorld();
    void FillList();
    /// Opens the play panel for the level whose button shows this text.
    void LevelClick(const std::string& level);
    void PlayBoss1() { PlayBoss(1); }
    void PlayBoss2() { PlayBoss(2); }
    void PlayBoss3() { PlayBoss(3); }
    void CancelLoadLevel();
    void LoadLevels();
    void BackHome();
    void LoadCoin();
    void InviteFriend();

    int World() const { return world; }
    const std::string& LevelLoad() const { return levelLoad; }

    static constexpr int kWorlds = 3;
    static constexpr int kLevelsPerWorld = 15;

private:
    void PlayBoss(int k);
    /// The play panel's pop: five growth and five shrink steps of 0.05.
    Sequence ScaleObject(GameObject* obj);
    void Fault(const std::string& what) const;
    const std::string& WorldName(int w) const;

    std::string levelLoad;
    int world = 1;
    const std::array<std::string, 6> listWorld{"", "World 1", "World 2", "World 3", "World 4", "World 5"};
    std::unordered_set<const UiButton*> listening;  // buttons that already call LevelClick
};

}  // namespace fh
