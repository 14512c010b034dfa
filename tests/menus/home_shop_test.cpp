/*
 * Runs the home screen and its shop the way a player does: a scene is opened by name, objects are
 * tapped by their path, and texts, panels, the log and the stored coins are read back. Coins live
 * in the stored "Coin" value, which the shop shows and adds to, and the map shows the same value.
 * Stored values are set before Open, so that the screen finds them as it comes up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/ShopManager.h"
#include "services/AdsController.h"
#include "tests/menus/menu_fixture.h"

namespace fh::test {
namespace {

class HomeTest : public MenuTest {
protected:
    static constexpr const char* kShop = "/Canvas/Shop Panel";
    // The part needs its own leading slash: "/Frame/Coin text" becomes "/Canvas/Shop
    // Panel/Frame/Coin text".
    std::string ShopPart(const std::string& p) const { return std::string(kShop) + p; }
};

TEST_F(HomeTest, TheHomeScreenShowsTheBannerAndItsButtonsLeadOn) {
    Open("Home");
    EXPECT_TRUE(Debug::Contains("ShowBanner"));
    // The log line above shows only that the banner was asked for. It appears some steps later, so
    // the test waits for up to 130.
    EXPECT_LE(StepUntil([&] { return ads->Banner().visible; }, 130), 130)
        << "the banner comes up once its placement is ready";
    EXPECT_EQ(ads->Banner().position, BannerPosition::BottomCenter);
    EXPECT_FALSE(Shown(kShop));

    Tap("/Canvas/Rate Button");
    ASSERT_EQ(Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(Device::OpenedUrls()[0], kStorePage) << "the address comes from the build settings";

    Tap("/Canvas/Play Button");
    // The tap only asks for the map scene; the loading panel is shown on the home screen
    // meanwhile.
    EXPECT_EQ(Requested(), "LevelManager");
    EXPECT_TRUE(Shown("/Canvas/Loading Panel"));
}

TEST_F(HomeTest, TheShopShowsTheStoredCoinsAndAddsToThem) {
    Prefs::SetInt("Coin", 120);
    Open("Home");
    ASSERT_NE(ShopManager::Instance(), nullptr);
    EXPECT_EQ(ShopManager::Instance()->gameObject()->name(), "Shop");
    Tap("/Canvas/Shop Button");
    EXPECT_TRUE(Shown(kShop));
    EXPECT_EQ(Text(ShopPart("/Frame/Coin text")), "120");

    // One call has to change both the label and the store: 120 + 50 = 170.
    ShopManager::Instance()->AddCoins(50);
    EXPECT_EQ(Text(ShopPart("/Frame/Coin text")), "170");
    EXPECT_EQ(Prefs::GetInt("Coin"), 170);

    Tap(ShopPart("/Frame/Shop Rate Button"));
    ASSERT_EQ(Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(Device::OpenedUrls()[0], kShopRatePage);

    Tap(ShopPart("/Frame/Shop Close Button"));
    EXPECT_FALSE(Shown(kShop));
}

TEST_F(HomeTest, ClosingTheShopOnTheMapShowsItsCoinsThereAtOnce) {
    Prefs::SetInt("Coin", 10);
    Open("LevelManager");
    Tap("/Canvas/Bottom Bar/Shop Button");
    // The coins are added while the map's own label still reads 10; closing the shop is what
    // refreshes it, to 10 + 25 = 35.
    ShopManager::Instance()->AddCoins(25);
    EXPECT_EQ(Text("/Canvas/Top Bar/Coins/Coin text"), "10") << "the map's text waits for the shop to close";
    Tap(ShopPart("/Frame/Shop Close Button"));
    EXPECT_EQ(Text("/Canvas/Top Bar/Coins/Coin text"), "35");
}

TEST_F(HomeTest, PriceLabelsComeFromTheOfferListAndAListLongerThanTheLabelsIsCut) {
    Open("Home");
    // Packs count from 0 and the objects on screen from 1, so packs[0] belongs to "Pack 1".
    const auto& packs = ShopManager::Packs();
    ASSERT_EQ(packs.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Text(ShopPart("/Frame/Offers/Pack " + std::to_string(i + 1) + "/Buy Pack " + std::to_string(i + 1) +
                                "/Price")),
                  packs[static_cast<std::size_t>(i)].price);

    // Four prices meet three labels: the first three are used in order, and the fourth has no
    // label and is reported.
    ShopManager::Instance()->LoadPrice({"1 €", "", "3 €", "4 €"});
    EXPECT_EQ(Text(ShopPart("/Frame/Offers/Pack 1/Buy Pack 1/Price")), "1 €");
    EXPECT_EQ(Text(ShopPart("/Frame/Offers/Pack 2/Buy Pack 2/Price")), "");
    EXPECT_EQ(Text(ShopPart("/Frame/Offers/Pack 3/Buy Pack 3/Price")), "3 €");
    EXPECT_FALSE(Debug::Lines().empty());
    EXPECT_NE(Debug::Lines().back().text.find("listPriceText holds 3 labels for 4 prices"), std::string::npos);
}

TEST_F(HomeTest, TheShopOffersCoinPacksOnlyAndNoAdResultPaysCoins) {
    Prefs::SetInt("Coin", 100);
    Open("Home");
    Step(2);  // the placements get ready
    Tap("/Canvas/Shop Button");
    // The object must not exist at all; a hidden one would fail too. Finding the three packs under
    // the same parent below shows that the path itself is right.
    EXPECT_EQ(engine->Find("Canvas")->FindChild("Shop Panel/Frame/Offers/Video offer"), nullptr);
    for (const char* pack : {"Pack 1", "Pack 2", "Pack 3"})
        EXPECT_NE(engine->Find("Canvas")->FindChild(std::string("Shop Panel/Frame/Offers/") + pack), nullptr) << pack;
    // A rewarded video watched to the end while the shop is open (a level's continue uses the same one).
    AdsController::Instance->ShowRewardedAd();
    Step();
    ASSERT_TRUE(ads->IsShowingFullScreen());
    // The test's clock is moved on by hand so that the video runs to its end, and the steps after
    // it let the ad close.
    clock += 6;
    Step(2);
    ASSERT_FALSE(ads->IsShowingFullScreen());
    EXPECT_EQ(Prefs::GetInt("Coin"), 100);
    EXPECT_EQ(Text(ShopPart("/Frame/Coin text")), "100");
}

TEST_F(HomeTest, BuyingAPackAsksFirstAndThenSaysPurchasesAreNotAvailable) {
    Prefs::SetInt("Coin", 5);
    Open("Home");
    Tap("/Canvas/Shop Button");
    Tap(ShopPart("/Frame/Offers/Pack 2/Buy Pack 2"));
    EXPECT_TRUE(Shown(ShopPart("/Confirm Panel")));
    EXPECT_EQ(Text(ShopPart("/Confirm Panel/Frame/Question")), "Buy 1200 coins for $1.99?");
    // The choice is kept as an index from 0, so Pack 2 is 1, and -1 later means that nothing is
    // chosen.
    EXPECT_EQ(ShopManager::Instance()->ChosenPack(), 1);

    Tap(ShopPart("/Confirm Panel/Frame/Confirm Yes"));
    EXPECT_TRUE(Debug::Contains("Purchases are not available in this build"));
    EXPECT_EQ(Prefs::GetInt("Coin"), 5) << "nothing is added without a confirmed payment";
    // After the refusal the panel stays open without its Yes button, so the same purchase cannot
    // be confirmed twice; Back closes it.
    EXPECT_FALSE(Shown(ShopPart("/Confirm Panel/Frame/Confirm Yes")));
    EXPECT_EQ(ShopManager::Instance()->ChosenPack(), -1);

    Tap(ShopPart("/Confirm Panel/Frame/Confirm Back"));
    EXPECT_FALSE(Shown(ShopPart("/Confirm Panel")));
    EXPECT_TRUE(Shown(kShop));
    // Cancelling a choice adds nothing either.
    Tap(ShopPart("/Frame/Offers/Pack 1/Buy Pack 1"));
    // The refusal hid this button, so choosing another pack has to bring it back.
    EXPECT_TRUE(Shown(ShopPart("/Confirm Panel/Frame/Confirm Yes")));
    Tap(ShopPart("/Confirm Panel/Frame/Confirm Back"));
    EXPECT_EQ(Prefs::GetInt("Coin"), 5);
}

}  // namespace
}  // namespace fh::test
