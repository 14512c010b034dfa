#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/ui_text.h"

namespace fh {

/// The shop panel: the coin packs only. It sells nothing for money in this build: the packs show their
/// prices but only say that purchases are not available. A store service, once the game has one, would call
/// AddCoins after it has confirmed a pack's payment. No ad result pays coins here.
class ShopManager : public Component {
public:
    GameObject* shopMenu = nullptr;
    UiText* coinText = nullptr;
    std::vector<UiText*> listPriceText;   // the packs' price labels, in offer order
    GameObject* confirmPanel = nullptr;   // asks before a pack is bought
    UiText* confirmText = nullptr;
    GameObject* confirmButton = nullptr;  // hidden once the panel only reports
    UiText* messageText = nullptr;        // what the last purchase did
    AUTHORED(ShopManager, shopMenu, coinText, listPriceText, confirmPanel, confirmText, confirmButton, messageText)
    INVOKABLE(ShopManager, ShopClick, CancelClick, RateGame, BuyPack1, BuyPack2, BuyPack3,
              ConfirmPurchase, CancelPurchase)

    /// The shop created last; null before any.
    static ShopManager* Instance() { return instance; }

    struct Pack {
        int coins;
        const char* price;
    };
    /// What the packs would sell for, shown on the price labels at start.
    static const std::vector<Pack>& Packs();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShopClick();
    void CancelClick();
    void AddCoins(int coinAdd);
    /// Sets the price labels, in order; a list longer than the labels is cut with a log line.
    void LoadPrice(const std::vector<std::string>& listPrice);
    /// Opens the shop's store page from the build settings.
    void RateGame();

    void BuyPack1() { BuyPack(0); }
    void BuyPack2() { BuyPack(1); }
    void BuyPack3() { BuyPack(2); }
    /// The confirmation's yes: without a store service, says purchases are not available and adds nothing.
    void ConfirmPurchase();
    void CancelPurchase();

    int ChosenPack() const { return chosenPack; }

private:
    void BuyPack(int i);
    void Say(const std::string& text);

    static ShopManager* instance;
    int chosenPack = -1;
};

}  // namespace fh
