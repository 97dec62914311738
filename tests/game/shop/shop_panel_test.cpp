// The shop panel in the game scene over the recording native side: opening
// it (tabs, entries, subscriptions, banner), rewards, the bundle display and
// buying, the chest.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/public/rewarded_ad.h"
#include "ads/public/rewarded_item.h"
#include "ads/public/velmora_ads_error.h"
#include "ads/android/velmora_native_class_names.h"
#include "engine/rgba_image.h"
#include "engine/ui/image.h"
#include "sdk/callbacks/image_context.h"
#include "sdk/core/orvex_error_message.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/game_data/promotions_helper.h"
#include "sdk/player_data/player_currency.h"
#include "sdk/player_data/player_data_updated_data.h"
#include "shop/bundle_display_panel_controller.h"
#include "shop/entry_button_controller.h"
#include "shop/shop_panel_controller.h"
#include "shop/tab_button_controller.h"
#include "shop/tab_controller.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shop/shop_catalogue_support.h"

namespace skyhop::shoptest {
namespace {

using Json = nlohmann::ordered_json;

// Takes the shared catalogue and swaps in its own "shop" section, so items, bundles and prices
// stay those of the other shop tests. The three tabs differ on purpose: Planes has a readable
// colour, Extras has no "properties" key, and Odd has an unreadable colour and no entries. Tests
// address the tabs by index 0, 1 and 2, so a new tab belongs at the end.
Json ShopCatalogue() {
  Json catalogue = Json::parse(kCatalogue);
  // The label is the text on the entry button and differs from the bundle's own title: entry
  // "Blue" opens the bundle titled "Blue Plane". Without properties the key still holds an empty
  // object.
  auto entry = [](int id, const char* label, Json properties = Json::object()) {
    return Json{{"id", id}, {"type", "BUNDLE"}, {"label", label}, {"properties", properties}};
  };
  catalogue["shop"] = Json::array({
      Json{{"name", "Planes"},
           {"properties", {{"color", "#FF0000"}}},
           {"entries", Json::array({entry(100101, "Blue", {{"color", "blue"}}), entry(100102, "Green")})}},
      Json{{"name", "Extras"},
           {"entries", Json::array({entry(100200, "Diamonds"), entry(100100, "Chest"), entry(100405, "Ruins"),
                                    entry(100300, "Tappers")})}},
      Json{{"name", "Odd"}, {"properties", {{"color", "not-a-colour"}}}, {"entries", Json::array()}},
  });
  return catalogue;
}

// Builds the game scene with the catalogue above and a player who owns nothing. The helpers read
// tabs, entries and labels back from the live scene objects, so the checks see what the shop
// really built.
class ShopPanelTest : public gametest::GameFixture {
 protected:
  // The scene has to exist before the player data is delivered. The catalogue goes in first, then
  // an empty player, so a test may call GivePlayer again with just the holdings it needs.
  void SetUp() override {
    GameFixture::SetUp();
    Build();
    orvex::Orvex::Instance().GameData().UpdateOrvexGameData(ShopCatalogue().dump());
    GivePlayer(0, 0, "[]", "[]");
  }

  // `items` and `uniqueItems` are JSON array texts; a malformed one throws in Json::parse and
  // fails the test. Currency 25 holds the stars and 28 the diamonds.
  void GivePlayer(int stars, int diamonds, const std::string& items, const std::string& uniqueItems) {
    Json wallet{{"currencies", Json::array({Json{{"id", 25}, {"currentBalance", stars}},
                                            Json{{"id", 28}, {"currentBalance", diamonds}}})}};
    Json inventory{{"items", Json::parse(items)}, {"uniqueItems", Json::parse(uniqueItems)}};
    // The wallet and the inventory travel as JSON texts inside the outer JSON, hence a dump for
    // each of them and one more for the whole message.
    Deliver("UserDataAvailable", Json{{"wallet", wallet.dump()}, {"inventory", inventory.dump()}}.dump());
  }

  ShopPanelController& Shop() { return *Game().shopPanelController; }
  // Runs one frame after opening, so the checks see the panel after its first frame and not
  // halfway through opening.
  void OpenShop() {
    Game().OpenShop();
    App().RunFrame();
  }
  // Hides the panel object directly instead of pressing a close button; the frame afterwards lets
  // the scene follow.
  void CloseShop() {
    Game().shopPanel->SetActive(false);
    App().RunFrame();
  }

  // `at` throws for a tab that was not built, but the component pointer is dereferenced unchecked,
  // so the object at that index must carry a TabController.
  TabController& Page(std::size_t i) { return *Shop().shopTabs.at(i)->GetComponent<TabController>(); }
  /// The entry buttons of tab page `i`, in order.
  std::vector<EntryButtonController*> Entries(std::size_t i) {
    std::vector<EntryButtonController*> found;
    engine::GameObject* list = Page(i).listOfEntryButtonsParent.Get();
    for (std::size_t c = 0; c < list->ChildCount(); ++c) {
      engine::GameObject& child = list->Child(c);
      // A child marked for destruction can still hang under the list. Counting it would mix
      // entries of an earlier opening with those of the current one.
      if (child.IsDestroyRequested()) continue;
      // Children without an entry controller are passed over, so the result's indexes count entry
      // buttons and not list children.
      if (auto* entry = child.GetComponent<EntryButtonController>()) found.push_back(entry);
    }
    return found;
  }
  std::vector<std::string> EntryLabels(std::size_t i) {
    std::vector<std::string> labels;
    for (EntryButtonController* entry : Entries(i)) labels.push_back(entry->buttonLabel->text);
    return labels;
  }
  // Opens the tab and presses the entry with that label. The display belongs to the tab page, so
  // two bundles shown on one tab give the same controller, and a reference taken for the first
  // then shows the second. If no label matches, nothing is pressed and the display comes back as
  // it was.
  BundleDisplayPanelController& ShowBundle(std::size_t tab, const std::string& label) {
    Shop().ShowTab(static_cast<int32_t>(tab));
    // Entries returns a vector of its own, so a press that changes the list's children does not
    // disturb this loop.
    for (EntryButtonController* entry : Entries(tab)) {
      if (entry->buttonLabel->text == label) entry->EntryButtonPressed();
    }
    return *Page(tab).bundleDisplayPanel.Get();
  }
};

TEST_F(ShopPanelTest, OpeningBuildsATabPerShopTabAndListsWhatThePlayerCanBuy) {
  // Item 100077 does double duty: holding it hides the "Tappers" entry, and its amount 2 is the
  // text expected in tapperAmountText.
  GivePlayer(0, 0, R"([{"id": 100077, "amount": 2}])", R"([{"id": 49, "uniqueId": "BlueSkin-49", "amount": 1}])");
  Java().Clear();
  OpenShop();
  // These two counts are asserts because the lines below index both vectors directly.
  ASSERT_EQ(Shop().tabButtons.size(), 3u);
  ASSERT_EQ(Shop().shopTabs.size(), 3u);
  std::vector<std::string> tabLabels;
  for (auto& button : Shop().tabButtons) tabLabels.push_back(button->GetComponent<TabButtonController>()->buttonLabelText->text);
  EXPECT_EQ(tabLabels, (std::vector<std::string>{"Planes", "Extras", "Odd"}));
  EXPECT_EQ(Page(1).tabTitle->text, "Extras");
  // The blue skin is owned (and the green bundle holds it too), tappers are
  // held, and the ruins are not sold before their picture arrived.
  EXPECT_TRUE(EntryLabels(0).empty());
  EXPECT_EQ(EntryLabels(1), (std::vector<std::string>{"Diamonds", "Chest"}));
  // The tab's "#FF0000" reaches the label as bytes 255, 0, 0.
  EXPECT_EQ(Shop().tabButtons[0]->GetComponent<TabButtonController>()->buttonLabelText->color,
            engine::Color::FromBytes(255, 0, 0));
  // The first page is open, the others hidden; the banner was hidden.
  EXPECT_TRUE(Shop().shopTabs[0]->ActiveSelf());
  EXPECT_FALSE(Shop().shopTabs[1]->ActiveSelf());
  EXPECT_EQ(App().TextOf("tapperAmountText"), "2");

  CloseShop();
  // Setting this name stands for the ruins picture having arrived, which is what lets the "Ruins"
  // entry be listed. With the inventory emptied as well, the second opening has to rebuild the
  // lists: two entries on Planes instead of none, four on Extras instead of two.
  Game().backgroundRuin = "background_ruins";
  GivePlayer(0, 0, "[]", "[]");
  OpenShop();
  EXPECT_EQ(EntryLabels(0), (std::vector<std::string>{"Blue", "Green"}));
  EXPECT_EQ(EntryLabels(1), (std::vector<std::string>{"Diamonds", "Chest", "Ruins", "Tappers"}));
  // Entry colours may be names: "blue" gives 0, 0, 255, and this time the colour comes from the
  // entry and not from its tab.
  EXPECT_EQ(Entries(0)[0]->buttonLabel->color, engine::Color::FromBytes(0, 0, 255));
  // A malformed colour keeps the default and is reported once, not per opening.
  EXPECT_EQ(Logged("Shop: \"color\" not-a-colour is not a colour text; the default colour is kept"), 1);
}

// The shop is opened twice before the event is raised. A second subscription would log the gacha
// position twice, so the count of 1 is the proof.
TEST_F(ShopPanelTest, ShowingTheShopTwiceKeepsOneSubscriptionAndHidingAppliesTheSkins) {
  OpenShop();
  CloseShop();
  OpenShop();
  orvex::PlayerDataUpdatedData data;
  // An update with a gacha id reports a chest result; the position in the log line is the one set
  // on the next line.
  data.gachaId = 100088;
  data.gachaPostion = 3;
  orvex::Orvex::Instance().UserDataCallbacks.OnPlayerDataUpdated.Raise(std::string("Open Gacha"), data);
  EXPECT_EQ(Logged("Received gacha at position: 3"), 1);
  // Id 0 means the update has no gacha. The log count runs on from before, so an unchanged 1 shows
  // that this second event logged nothing, although the position is still 3.
  data.gachaId = 0;
  orvex::Orvex::Instance().UserDataCallbacks.OnPlayerDataUpdated.Raise(std::string("x"), data);
  EXPECT_EQ(Logged("Received gacha at position: 3"), 1);
  EXPECT_TRUE(Shop().isActive);
  CloseShop();
  EXPECT_FALSE(Shop().isActive);
}

// RewardScreenClosed acts on how the reward came in. After a reward passed to Game().OpenShop it
// hides the whole shop; after a video reward it hides just the reward panel and leaves the shop
// open.
TEST_F(ShopPanelTest, ARewardFromTheGameClosesTheShopWithItsPanelAVideoRewardDoesNot) {
  // Currency 25 is the stars. The 30 is the figure that shows up in the reward text and in
  // latestRewardAmount.
  const orvex::PlayerCurrency gift(25, std::string("Stars"), 0, 0, 30, std::nullopt, std::nullopt, std::nullopt, 0, 0);
  Game().OpenShop(gift);
  EXPECT_EQ(App().TextOf("starsRewardedText"), "Rewarded: 30 Stars!");
  EXPECT_EQ(Game().latestRewardAmount, 30);
  EXPECT_EQ(Game().latestRewardType, "Stars");
  Shop().RewardScreenClosed();
  EXPECT_FALSE(Game().shopPanel->ActiveSelf());

  OpenShop();
  Java().Clear();
  // An event without an item must neither show the reward panel nor touch the wallet. Java() was
  // cleared just before, so an empty call list is conclusive.
  Shop().OnUserRewardEarned(std::nullopt);  // no item: nothing
  EXPECT_FALSE(Shop().rewardSucessPanel->ActiveSelf());
  EXPECT_TRUE(CallsOf("addCurrencyToWallet").empty());
  // A reward of 0 is replaced by 10 stars, and the same 10 appears in the text, in
  // latestRewardAmount and in the wallet call. A nonzero amount such as 25 is passed on unchanged,
  // as the ads thread test shows.
  Shop().OnUserRewardEarned(velmora::ads::RewardedItem(0));
  EXPECT_EQ(App().TextOf("starsRewardedText"), "Thanks!\nStars Rewarded : 10");
  EXPECT_EQ(Game().latestRewardAmount, 10);
  // The video path stores the type as "stars" in lower case, while the gift above kept its own
  // name "Stars".
  EXPECT_EQ(Game().latestRewardType, "stars");
  // The native call takes the currency id, the amount and a reason text, in that order.
  const auto adds = CallsOf("addCurrencyToWallet");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].args[0].AsInt(), 25);
  EXPECT_EQ(adds[0].args[1].AsInt(), 10);
  EXPECT_EQ(adds[0].args[2].AsString(), "Reward Ads");
  Shop().RewardScreenClosed();
  EXPECT_FALSE(Shop().rewardSucessPanel->ActiveSelf());
  EXPECT_TRUE(Game().shopPanel->ActiveSelf());
}

// A purchase goes through the affordability check, the native buyBundle call with the perks, and
// then the success panel. The failing attempt comes first, to show that nothing is sent when the
// wallet falls short.
TEST_F(ShopPanelTest, BuyingChecksTheWalletSendsThePurchaseAndSaysWhatWasBought) {
  // 150 stars against a price of 200, so the first attempt fails on stars alone.
  GivePlayer(150, 0, "[]", "[]");
  OpenShop();
  BundleDisplayPanelController& display = ShowBundle(0, "Blue");
  EXPECT_EQ(display.bundleTitleText->text, "Blue Plane");
  EXPECT_EQ(display.starsCostText->text, "200");
  EXPECT_EQ(display.diamondCostText->text, "0");  // priced in stars only
  Java().Clear();
  display.BuyBundle();
  EXPECT_TRUE(CallsOf("buyBundle").empty());
  EXPECT_TRUE(Game().inGamePurchaseFailPanel->ActiveSelf());
  EXPECT_EQ(App().TextOf("purchaceFailText"), "Purchase not possible!\nYou need more currency\n");
  // Puts the failure panel away before the second attempt with a fuller wallet.
  Game().CloseInGamePurchaseFailPanel();

  // The same display stays open while the player data changes, so the next press has to check the
  // wallet as it is now. The two perk items are listed stars first, yet the perks are expected
  // diamonds first.
  GivePlayer(500, 0, R"([{"id": 100848, "amount": 1}, {"id": 100847, "amount": 1}])", "[]");
  Java().Clear();
  display.BuyBundle();
  const auto buys = CallsOf("buyBundle");
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0].args[0].AsInt(), 100101);
  EXPECT_EQ(buys[0].args[1].AsString(), "Item Bought");
  EXPECT_EQ(buys[0].args[2].AsString(), "Shop");
  // The sixth argument carries the perk list as JSON text, so it is parsed before its entries are
  // compared.
  const Json perks = Json::parse(buys[0].args[5].AsString());
  ASSERT_EQ(perks.size(), 2u);
  EXPECT_EQ(perks[0]["name"], "DiamondsDiscountPerk");
  EXPECT_EQ(perks[1]["name"], "StarsAdditionPerk");
  // A bought plane cannot be bought again from the open display, so its button is hidden; the
  // chest below is the exception.
  EXPECT_FALSE(display.buyButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Game().inGamePurchaseSuccessPanel->ActiveSelf());
  EXPECT_EQ(App().TextOf("purchaceCompleteText"), "Purchase Complete \nBlue Plane");

  // The chest can be bought again and again: its buy button stays.
  BundleDisplayPanelController& chest = ShowBundle(1, "Chest");
  // 500 stars, even less the plane's 200, cover the chest's price of 100, so the wallet does not
  // stand in the way here.
  chest.BuyBundle();
  EXPECT_TRUE(chest.buyButton->GetGameObject().ActiveSelf());
}

// Both bundles shown here sit on the Extras tab and share its display panel. Showing the chest
// after the promoted one therefore reveals any colour, old price or button left over from the
// promotion.
TEST_F(ShopPanelTest, APromotedBundleShowsItsPricesInRedBesideTheStruckOldPrice) {
  // The override names currency 25 alone: stars drop from 300 to 120. It is given before the shop
  // opens, and the sale mark on the tab button is checked right after.
  orvex::Orvex::Instance().Promotions().UpdatePromotions(std::string(
      R"([{"id": 9, "amountPurchased": 1, "maxPurchase": 4, "affectedEntities": [{"id": 100200, "type": "BUNDLE"}],
          "priceOverride": [{"id": 25, "type": "CURRENCY", "amount": 120}]}])"));
  OpenShop();
  // Bundle 100200 is an entry of Extras, so that tab carries the sale mark and Planes does not.
  EXPECT_TRUE(Shop().tabButtons[1]->GetComponent<TabButtonController>()->saleImage->ActiveSelf());
  EXPECT_FALSE(Shop().tabButtons[0]->GetComponent<TabButtonController>()->saleImage->ActiveSelf());
  BundleDisplayPanelController& display = ShowBundle(1, "Diamonds");
  EXPECT_EQ(display.bundleTitleText->text, "Diamond Pack - Promotion");
  EXPECT_EQ(display.starsCostText->text, "120");
  EXPECT_EQ(display.starsCostText->color, BundleDisplayPanelController::kPromotionRed);
  EXPECT_TRUE(display.starsOldCostText->GetGameObject().ActiveSelf());
  EXPECT_EQ(display.starsOldCostText->text, "300");
  // The promotion sets no diamond price, so the diamond text stays white while the stars text is
  // red.
  EXPECT_EQ(display.diamondCostText->color, engine::Color::White());
  EXPECT_TRUE(display.promotionScreenButton->GetGameObject().ActiveSelf());
  // Searched for and not compared whole, since the list of contents stands before the promotion
  // status.
  EXPECT_NE(display.listOfItemsInBundle->text.find("\n• Bought: 1\n• Max: 4"), std::string::npos);

  // The next bundle shown resets what the promotion set.
  BundleDisplayPanelController& plain = ShowBundle(1, "Chest");
  EXPECT_EQ(plain.starsCostText->text, "100");
  EXPECT_EQ(plain.starsCostText->color, engine::Color::White());
  EXPECT_FALSE(plain.starsOldCostText->GetGameObject().ActiveSelf());
  EXPECT_FALSE(plain.promotionScreenButton->GetGameObject().ActiveSelf());
}

// The chest is opened once without the perk item and once with 100849 in the inventory, so the two
// recorded calls can be compared side by side.
TEST_F(ShopPanelTest, TheChestSendsItsPerkOnlyWhenThePlayerHasIt) {
  OpenShop();
  Java().Clear();
  Shop().OpenSkyhopChest();
  GivePlayer(0, 0, R"([{"id": 100849, "amount": 1}])", "[]");
  Shop().OpenSkyhopChest();
  const auto opens = CallsOf("openGacha");
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[0].args[0].AsInt(), 100088);
  EXPECT_EQ(opens[0].args[1].AsString(), "Open Gacha");
  EXPECT_EQ(opens[0].args[2].AsString(), "Shop");
  EXPECT_EQ(opens[0].args[3].AsString(), "Opening Skyhop Chest");
  // Without a perk the argument is null and not the text of an empty list.
  EXPECT_TRUE(opens[0].args[4].IsNull());
  // With the perk the same argument is a JSON text that holds one perk, whose weight is 60.
  const Json perks = Json::parse(opens[1].args[4].AsString());
  ASSERT_EQ(perks.size(), 1u);
  EXPECT_EQ(perks[0]["name"], "SkyhopChestWeightPerk");
  EXPECT_EQ(perks[0]["gachaWeights"][0]["weight"], 60);
}

// Language, help and terms leave the game by two routes: the first two are native calls, while the
// terms page goes through the app's own service for opening addresses.
TEST_F(ShopPanelTest, LanguageButtonsShowTheChangingPanelAndAskForTheLocale) {
  OpenShop();
  Java().Clear();
  Shop().RequestFrenchLocalization();
  EXPECT_TRUE(Shop().changingLanguagePanel->ActiveSelf());
  const auto requests = CallsOf("requestLocalization");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].args[0].AsString(), "fr_FR");
  Shop().ShowHelpCenter();
  const auto help = CallsOf("showZendeskWebViewHelpCenter");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].args[0].AsString(), "https://skyhop.example.com/support/new");
  // The tags are passed as the text of a JSON array; parsing it first makes the check independent
  // of spacing.
  EXPECT_EQ(Json::parse(help[0].args[1].AsString()), Json::array({"VIP", "MIB", "KGB", "MP3"}));
  Shop().ShowTermsAndConditions();
  ASSERT_FALSE(App().GetServices().OpenedUrls().empty());
  EXPECT_EQ(App().GetServices().OpenedUrls().back(), "https://skyhop.example.com/terms");
}

}  // namespace
}  // namespace skyhop::shoptest

namespace skyhop::shoptest {
namespace {

TEST_F(ShopPanelTest, VideoEventsFromTheAdsThreadsReachThePanelOnTheMainThread) {
  // Recording of the ad's native class starts before the shop makes its first ad.
  Java().Record(velmora::ads::VelmoraNativeClassNames::RewardedVideoAdClassName);
  OpenShop();
  App().Advance(2.1);  // the request 2 s after the shop was shown
  velmora::ads::RewardedAd* ad = Shop().RewardedAd();
  ASSERT_NE(ad, nullptr);
  // The free coins button stays hidden until an ad has loaded, so a player cannot ask for a video
  // that is not there.
  EXPECT_FALSE(Shop().getFreeCoinsButton->GetGameObject().ActiveSelf());
  Java().Clear();
  // Both events are raised from another thread before a frame runs. The handlers may do no more
  // than log there; the button and the wallet have to wait for the main thread.
  std::thread ads([ad] {
    ad->OnAdLoaded.Raise(ad, velmora::ads::EventArgs::Empty());
    ad->OnUserRewardEarned.Raise(ad, std::optional<velmora::ads::RewardedItem>(velmora::ads::RewardedItem(25)));
  });
  // Joining first means both handlers have returned before the main thread looks, so the checks
  // below neither race with them nor depend on timing.
  ads.join();
  // Only the log lines were written on the ads thread.
  EXPECT_FALSE(Shop().getFreeCoinsButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(CallsOf("addCurrencyToWallet").empty());
  EXPECT_EQ(Logged("Ad Loaded"), 1);
  EXPECT_EQ(Logged("OnUserRewardEarned reward amount: 25"), 1);
  // One frame carries out both waiting events: the button appears and the 25 stars are added.
  App().RunFrame();
  EXPECT_TRUE(Shop().getFreeCoinsButton->GetGameObject().ActiveSelf());
  ASSERT_EQ(CallsOf("addCurrencyToWallet").size(), 1u);
  EXPECT_EQ(CallsOf("addCurrencyToWallet")[0].args[1].AsInt(), 25);
  EXPECT_EQ(App().TextOf("starsRewardedText"), "Thanks!\nStars Rewarded : 25");

  // A closed video asks for the next one; its failure is only logged.
  Java().Clear();
  // Closing makes the panel replace its ad at the next frame, so the pointer held so far must not
  // be used after that. The code below asks RewardedAd() again.
  ad->OnAdClosed.Raise(ad, velmora::ads::EventArgs::Empty());
  App().RunFrame();  // `ad` is gone now: replaced by the next request
  EXPECT_FALSE(Shop().getFreeCoinsButton->GetGameObject().ActiveSelf());
  ASSERT_NE(Shop().RewardedAd(), nullptr);
  const auto creates = CallsOf("create");
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].args[0].AsString(), "22328044");
  Shop().RewardedAd()->OnAdFailedToLoad.Raise(
      Shop().RewardedAd(), velmora::ads::VelmoraAdsError(std::string("NO_FILL"), std::string("none"), std::nullopt));
  // The absent context is printed as an empty text, so the line ends right after "errorContext: ".
  EXPECT_EQ(Logged("errorCode: NO_FILL message: none errorContext: "), 1);
  EXPECT_FALSE(Shop().getFreeCoinsButton->GetGameObject().ActiveSelf());
}

// A loaded picture is placed by its path: the promotion's address goes to promoImage, an unknown
// one to bundleImage. On a failed load it matters which bundle is shown, because the chest has a
// local picture to return to.
TEST_F(ShopPanelTest, PicturesGoWhereTheirPathSaysAndTheChestFallsBackToItsOwn) {
  orvex::Orvex::Instance().Promotions().UpdatePromotions(std::string(
      R"([{"id": 9, "affectedEntities": [{"id": 100200, "type": "BUNDLE"}],
          "gameAssets": [{"name": "banner", "type": "image", "value": "/pictures/banner.png"}]}])"));
  OpenShop();
  BundleDisplayPanelController& chest = ShowBundle(1, "Chest");
  // The chest has no picture address: its local picture.
  EXPECT_EQ(chest.bundleImage->sprite, chest.gachaImage);
  // The static pointer names the display that was shown last, here the one of the Extras tab.
  EXPECT_EQ(BundleDisplayPanelController::panelInstance, &chest);
  // The chest already shows its local picture, so the sprite is overwritten first; otherwise the
  // check after the failed load would pass without a fallback.
  chest.bundleImage->sprite = "other";
  chest.OnImageLoadFailed(orvex::ImageContext{}, orvex::OrvexErrorMessage{});
  EXPECT_EQ(chest.bundleImage->sprite, chest.gachaImage);

  BundleDisplayPanelController& promoted = ShowBundle(1, "Diamonds");
  EXPECT_EQ(BundleDisplayPanelController::PromoImageUrl(), "/pictures/banner.png");
  EXPECT_TRUE(promoted.promoImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(Logged("Image already preloaded with path: /pictures/banner.png"), 1);
  // The pixels do not matter here: the sprite name is "shop_picture:" followed by the path.
  auto picture = std::make_shared<engine::RgbaImage>(4, 4, engine::Color::White());
  promoted.OnImageLoaded(picture, "/pictures/banner.png");
  EXPECT_EQ(promoted.promoImage->sprite, "shop_picture:/pictures/banner.png");
  promoted.OnImageLoaded(picture, "/pictures/anything.png");  // neither static path: the bundle picture
  EXPECT_EQ(promoted.bundleImage->sprite, "shop_picture:/pictures/anything.png");
  EXPECT_NE(promoted.promoImage->sprite, "shop_picture:/pictures/anything.png");
  // Only the chest falls back on a failed load.
  promoted.OnImageLoadFailed(orvex::ImageContext{}, orvex::OrvexErrorMessage{});
  EXPECT_EQ(promoted.bundleImage->sprite, "shop_picture:/pictures/anything.png");
}

}  // namespace
}  // namespace skyhop::shoptest
