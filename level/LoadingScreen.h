#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/ui/ui_text.h"

namespace fh {

class SceneLoadOperation;

/// Every change of scene goes through here: the loading panel shows for at least a second while the next
/// scene is read in the background.
class LoadingScreen : public Component {
public:
    GameObject* loadingScreen = nullptr;  // the loading panel, hidden until a load starts
    UiText* loadingText = nullptr;
    AUTHORED(LoadingScreen, loadingScreen, loadingText)

    void Start() override;
    void Update() override;

    /// Shows the panel and loads the named scene (names match without regard to letter case).
    void LoadLevel(const std::string& level);

    /// The scene asked for by the last LoadLevel (empty before any).
    const std::string& RequestedLevel() const { return requested; }

private:
    Sequence LoadlevelProgress(std::string level);

    std::shared_ptr<SceneLoadOperation> ao;  // the background load in progress
    int index = 0;
    float time = 0;
    const std::array<std::string, 3> textList{"LOADING.", "LOADING..", "LOADING..."};
    std::string requested;
};

}  // namespace fh
