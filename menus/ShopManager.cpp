/*
 * Drives the shop panel: opening and closing it, showing the pack prices, and asking for
 * confirmation of a pack. BuyPack stores the chosen index in chosenPack, where -1 means none, and
 * ConfirmPurchase or CancelPurchase clears it. The coin balance lives in the settings store and
 * the labels are only copies of it.
 */
#include "menus/ShopManager.h"

#include "level/StoreKeys.h"
#include "menus/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "services/AdsController.h"
#include "services/OnlineSettings.h"

namespace fh {

ShopManager* ShopManager::instance = nullptr;

namespace {

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

const std::vector<ShopManager::Pack>& ShopManager::Packs() {
    // The order matters: the index passed to BuyPack and the position of each price label both
    // refer to it.
    static const std::vector<Pack> packs{{500, "$0.99"}, {1200, "$1.99"}, {3000, "$3.99"}};
    return packs;
}

void ShopManager::Awake() { instance = this; }

void ShopManager::Start() {
    std::vector<std::string> prices;
    for (const Pack& p : Packs()) prices.emplace_back(p.price);
    LoadPrice(prices);
}

void ShopManager::OnDestroy() {
    // Clears the pointer only if it is still this object, so a shop that registered later stays
    // reachable.
    if (instance == this) instance = nullptr;
}

// Starts from a clean panel: an old confirmation and message are removed and the balance is read
// anew.
void ShopManager::ShopClick() {
    Show(shopMenu, true);
    Show(confirmPanel, false);
    Say("");
    if (coinText) coinText->SetText(std::to_string(keys::Coin.Get()));
}

void ShopManager::CancelClick() {
    Show(confirmPanel, false);
    Show(shopMenu, false);
    chosenPack = -1;
    // On the map, coins won in the shop show there at once.
    if (LevelManager* map = FindObjectOfType<LevelManager>()) map->LoadCoin();
}

void ShopManager::AddCoins(int coinAdd) {
    const int c = keys::Coin.Get() + coinAdd;
    if (coinText) coinText->SetText(std::to_string(c));
    keys::Coin.Set(c);
}

void ShopManager::LoadPrice(const std::vector<std::string>& listPrice) {
    for (std::size_t i = 0; i < listPrice.size(); ++i) {
        // With three prices and two labels, the first two are shown and one log line covers the
        // rest. A null label is skipped without ending the loop.
        if (i >= listPriceText.size()) {
            Debug::Log("ShopManager on '" + name() + "': listPriceText holds " + std::to_string(listPriceText.size()) +
                       " labels for " + std::to_string(listPrice.size()) + " prices; the rest are not shown");
            return;
        }
        if (listPriceText[i]) listPriceText[i]->SetText(listPrice[i]);
    }
}

void ShopManager::RateGame() { Device::OpenURL(OnlineSettings().shopRatePageUrl); }

void ShopManager::BuyPack(int i) {
    const auto& packs = Packs();
    // An index outside the packs is ignored and leaves any earlier choice as it was.
    if (i < 0 || i >= static_cast<int>(packs.size())) return;
    chosenPack = i;
    const Pack& p = packs[static_cast<std::size_t>(i)];
    Show(confirmPanel, true);
    // Shown again each time because ConfirmPurchase hides it; index 1 then asks "Buy 1200 coins
    // for $1.99?".
    Show(confirmButton, true);
    if (confirmText) confirmText->SetText("Buy " + std::to_string(p.coins) + " coins for " + p.price + "?");
}

void ShopManager::ConfirmPurchase() {
    if (chosenPack < 0) return;
    // Cleared at once, so a second press returns at the check above.
    chosenPack = -1;
    // No store service in this build: nothing is charged and no coins are added.
    Debug::Log("Purchases are not available in this build");
    if (confirmText) confirmText->SetText("Purchases are not available in this build. Nothing was charged.");
    Show(confirmButton, false);
}

void ShopManager::CancelPurchase() {
    chosenPack = -1;
    Show(confirmPanel, false);
}

void ShopManager::Say(const std::string& text) {
    if (messageText) messageText->SetText(text);
}

}  // namespace fh
