#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"

namespace fh {

class GameObject;

/// The version document's "version" object: its number, and the notice's title and text.
struct VersionDoc {
    int number = 0;
    std::string title, content;
};
/// Reads a version document; on a fault returns empty and says what is wrong in *why.
std::optional<VersionDoc> ReadVersionDoc(const std::string& text, std::string* why);
class UiText;

/// The home screen's update notice. At start it probes the network, fetches the version document and, when
/// its version is newer than the running game and than the one the player skipped, shows the notice panel
/// with its later, skip and update buttons. The banner ad is hidden while the notice is up.
class UpdatePopup : public Component {
public:
    /// The popup created last; null before any (or after it is gone).
    static UpdatePopup* instance;

    UiText* title = nullptr;         // receives the notice's title
    UiText* content = nullptr;       // receives the notice's body
    GameObject* panelupdate = nullptr;  // the notice panel, hidden by the scene at first
    AUTHORED(UpdatePopup, title, content, panelupdate)
    INVOKABLE(UpdatePopup, OnClicLater, OnClicSkipVs, OnClicUpDate)

    /// Settings-store key: the version number up to which no notice is shown.

    /// The running game's version text; tests stand in their own. Defaults to Device::Version.
    static std::function<std::string()> gameVersion;

    /// "1.0.5" -> 105, "2.1" -> 21: the points are dropped and the rest read as a decimal integer (white space
    /// around it and a leading sign allowed). Empty when the text does not read that way or overflows.
    static std::optional<int> GetNumbleOnStringVS(const std::string& nameVs);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The check: probe, fetch the version document, compare, and maybe start UpdateVs.
    Sequence GetDataInternet();
    /// Shows the panel a second later, hiding the banner.
    Sequence UpdateVs();

    void OnClicLater();
    void OnClicSkipVs();
    void OnClicUpDate();

    /// The text of the last version document fetched (empty before one arrives).
    const std::string& CheckStr() const { return checkStr; }

private:
    void ClosePanel();
    void Fault(const std::string& what) const;

    std::string checkStr;
};

}  // namespace fh
