// ShopPanelController: showing and hiding the shop, balances, tabs, the
// rewarded video, settings and services, the chest and the prize wheel.
#include "shop/shop_panel_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/public/rewarded_ad.h"
#include "ads/public/rewarded_item.h"
#include "ads/public/velmora_ads_error.h"
#include "engine/app.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/player_data_access.h"
#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/enum_ad_type.h"
#include "sdk/callbacks/promotions_callbacks.h"
#include "sdk/callbacks/splash_screen_callbacks.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_error_message.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/game_data/promotions_helper.h"
#include "sdk/game_data/shop.h"
#include "sdk/live_ops/firebase_remote_config_helper.h"
#include "sdk/live_ops/localization_helper.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/perk_gacha_weight.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/player_currency.h"
#include "sdk/player_data/player_data_update_reasons.h"
#include "sdk/player_data/player_data_updated_data.h"
#include "sdk/player_data/wallet.h"
#include "shop/shop_properties.h"
#include "shop/tab_button_controller.h"
#include "shop/tab_controller.h"

namespace skyhop {

namespace {

using velmora::ads::EventArgs;
using velmora::ads::EventSender;
using velmora::ads::RewardedItem;
using velmora::ads::VelmoraAdsError;

// Runs the shop while its panel is shown. OnEnable subscribes to the SDK, schedules the rewarded
// video, fills in the balances and rebuilds the tabs from the game data; OnDisable hands the
// screen back to the game. Tab buttons and tab pages are template copies kept in two lists with
// matching indexes, which ShowTab and OpenTab rely on. Advert events arrive on other threads and
// are queued for the main thread before they touch the panel. Balances are read again from the
// wallet and the inventory whenever player data changes.
std::string Text(const std::optional<std::string>& text) { return text.value_or(""); }

// Absent fields become empty text, so the three captions are in the log line even when the error
// carries nothing.
std::string AdErrorLine(const VelmoraAdsError& error) {
  return "errorCode: " + Text(error.ErrorCode()) + " message: " + Text(error.Message()) +
         " errorContext: " + Text(error.ErrorContext());
}

// Switches the whole object, caption and icon included, and does nothing when the reference is
// empty, so callers need no check of their own.
void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

void SetImageShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}


}  // namespace

ShopPanelController::ShopPanelController() = default;

ShopPanelController::~ShopPanelController() { DestroyRewardedAd(); }

void ShopPanelController::DestroyRewardedAd() {
  if (!_rewardedAd) return;
  // A native side that cannot destroy the advert must not take the game down
  // (this also runs in the destructor).
  try {
    _rewardedAd->Destroy();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Shop: the rewarded video could not be destroyed: ") + e.what());
  }
  // Reached after a failed Destroy as well, so the next request starts without the old advert.
  _rewardedAd.reset();
}

// ---- showing and hiding ----

void ShopPanelController::OnEnable() {
  isActive = true;
  Subscribe();
  // The video is requested 2 seconds after the shop opens. Until one is ready its button stays
  // hidden, because ResetShop below hides it.
  Invoke(kRequestRewardVideoTimer, [this] { RequestRewardVideo(); }, 2.0);
  updatePlayerValues();
  if (engine::TextLabel* line = brannockIds.Get()) line->text = DeveloperLine();
  // Starts as true so that a check that throws leaves the privacy button as it is; only a clear
  // false hides it.
  bool checkPrivacyPolicy = true;
  try {
    checkPrivacyPolicy = orvex::Orvex::CheckPrivacyPolicy();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Shop: the privacy-policy setting is unknown: ") + e.what());
  }
  if (!checkPrivacyPolicy) SetButtonShown(privacyPolicySettingsButton, false);
  // The tabs are rebuilt at each opening, so they follow the current game data. The reset has to
  // come first, because CreateShop appends to the lists and old copies would shift the indexes.
  ResetShop();
  CreateShop();
  // The first tab is open when the shop opens.
  if (!shopTabs.empty()) ShowTab(0);
  // The banner is hidden while the shop is open; OnDisable requests it again.
  if (GameController* game = gameController.Get()) game->HideBannerAd();
  orvex::FirebaseRemoteConfigHelper config = orvex::Orvex::Instance().GetFirebaseRemoteConfig();
  if (engine::Button* wheel = skyhopWheelButton.Get()) {
    wheel->GetGameObject().SetActive(config.GetBoolean("showSkyhopWheel", std::nullopt));
    // Without a value (no remote configuration yet) the button keeps its caption.
    std::optional<std::string> caption = config.GetString("skyhopWheelButtonText", std::nullopt);
    auto* label = wheel->GetGameObject().GetComponentInChildren<engine::TextLabel>(true);
    if (label != nullptr && caption) label->text = *caption;
  }
  // Kept from the panel's first design: a check 5 s later, which has nothing to do.
  Invoke(kAvailabilityCheckTimer, [] {}, 5.0);
}

// Runs whenever the panel is deactivated. RewardScreenClosed, for one, merely switches the object
// off and relies on this for the skins and the banner.
void ShopPanelController::OnDisable() {
  isActive = false;
  if (GameController* game = gameController.Get()) {
    game->UpdateSkins();
    game->RequestBannerAd();
  }
}

// Called at each opening, while OnDisable drops nothing, so the handlers also run when the shop is
// hidden. It relies on Replace not to leave a second copy of a handler behind.
void ShopPanelController::Subscribe() {
  auto& sdk = orvex::Orvex::Instance();
  using S = ShopPanelController;
  subs_.Replace(sdk.AdvertisementCallbacks.OnAdAvailable, this, &S::OnAdAvailable);
  subs_.Replace(sdk.AdvertisementCallbacks.OnAdStarted, this, &S::OnAdStarted);
  subs_.Replace(sdk.UserDataCallbacks.OnPlayerDataUpdated, this, &S::OnPlayerDataUpdated);
  subs_.Replace(sdk.SplashScreenCallbacks.OnSplashScreenOpen, this, &S::OnSplashScreenOpen);
  subs_.Replace(sdk.SplashScreenCallbacks.OnSplashScreenClosed, this, &S::OnSplashScreenClosed);
  subs_.Replace(sdk.SplashScreenCallbacks.OnSplashScreenNotAvailable, this, &S::OnSplashScreenNotAvailable);
  subs_.Replace(sdk.SplashScreenCallbacks.OnSplashScreenError, this, &S::OnSplashScreenError);
  subs_.Replace(sdk.SplashScreenCallbacks.OnSplashScreenOpenShop, this, &S::OnSplashScreenOpenShop);
  subs_.Replace(sdk.PromotionsCallbacks.OnPromotionsAvailable, this, &S::OnPromotionsAvailable);
}

std::string ShopPanelController::DeveloperLine() {
  auto& sdk = orvex::Orvex::Instance();
  orvex::FirebaseRemoteConfigHelper config = sdk.GetFirebaseRemoteConfig();
  // A value of zero counts as not set: with only the first one set, the line reads "******-0".
  const int64_t secret1 = config.GetLong("gameSecret1", std::nullopt);
  const double secret2 = config.GetDouble("gameSecret2", std::nullopt);
  // The game secrets are never shown: the line says whether they are set.
  const std::string secret = (secret1 != 0 ? std::string("******") : std::string("0")) + "-" +
                             (secret2 != 0.0 ? std::string("******") : std::string("0"));
  std::string firebase = Text(sdk.GetFirebaseInstanceId());
  // Keeps the first 10 characters; a shorter or missing id is left as it is.
  if (firebase.size() > 10) firebase.resize(10);
  return "DeviceId: " + Text(sdk.GetDeviceId()) + "\nUserId: " + Text(sdk.GetOrvexUserId()) + "\nSecret: " + secret +
         "\nFirebase Id: " + firebase;
}

// ---- balances ----

void ShopPanelController::SetBalance(const engine::Ref<engine::TextLabel>& label, int32_t amount) {
  // Amounts below zero are shown as 0, so -1 gives "0" and 3 gives "3".
  if (engine::TextLabel* l = label.Get()) l->text = amount < 0 ? "0" : std::to_string(amount);
}

// Reads every balance afresh instead of adding a difference, so it can be called at any time and
// repeated without harm. Labels that are not set are skipped one by one.
void ShopPanelController::updatePlayerValues() {
  const orvex::Wallet& wallet = GameWallet();
  const orvex::Inventory& inventory = GameInventory();
  // The two currency balances are written directly, without the lower limit that SetBalance
  // applies to the item counts.
  if (engine::TextLabel* l = starsAmountText.Get()) l->text = std::to_string(wallet.GetCurrencyBalance(25));
  if (engine::TextLabel* l = diamonsAmountText.Get()) l->text = std::to_string(wallet.GetCurrencyBalance(28));
  SetBalance(tapperAmountText, inventory.GetItemAmount(GameController::kTappersItemId));
  SetBalance(skyhopChestAmountText, inventory.GetItemAmount(kChestItemId));
}

void ShopPanelController::OnPlayerDataUpdated(const std::optional<std::string>&,
                                              const orvex::PlayerDataUpdatedData& updatedData) {
  // An id of 0 means the update did not come from a gacha, and nothing is logged.
  if (updatedData.gachaId != 0) {
    engine::Log::Info("Received gacha at position: " + std::to_string(updatedData.gachaPostion));
  }
  // The reason for the update is ignored: any change of player data refreshes all the balances.
  updatePlayerValues();
}

// ---- tabs ----

void ShopPanelController::ResetShop() {
  SetButtonShown(getFreeCoinsButton, false);
  engine::Scene& scene = GetGameObject().GetScene();
  // An entry may already be empty if its object was destroyed elsewhere, so each one is checked
  // before it is destroyed.
  for (auto& button : tabButtons) {
    if (engine::GameObject* object = button.Get()) scene.Destroy(*object);
  }
  tabButtons.clear();
  for (auto& tab : shopTabs) {
    if (engine::GameObject* object = tab.Get()) scene.Destroy(*object);
  }
  shopTabs.clear();
  SetImageShown(starsPerkImage, false);
  SetImageShown(diamondsPerkImage, false);
  SetImageShown(skyhopChestPerkImage, false);
}

// Appends to tabButtons and shopTabs, so it expects them to be empty, as ResetShop leaves them.
// Without shop data no tabs are made, but the perk badges are still set from the inventory.
void ShopPanelController::CreateShop() {
  auto& sdk = orvex::Orvex::Instance();
  if (std::shared_ptr<orvex::Shop> shop = sdk.GameData().Shop) {
    int32_t position = 0;
    for (const orvex::Tab& tab : shop->Tabs()) {
      // Button and page are created in the same step, so the button at position 2 belongs to
      // shopTabs[2]. ShowTab compares both lists with one number and depends on this.
      CreateTabButton(tab, position++);
      CreateTab(tab);
    }
  }
  const orvex::Inventory& inventory = GameInventory();
  SetImageShown(starsPerkImage, inventory.InventoryHasItem(kStarsPerkItemId));
  SetImageShown(diamondsPerkImage, inventory.InventoryHasItem(kDiamondsPerkItemId));
  SetImageShown(skyhopChestPerkImage, inventory.InventoryHasItem(kChestPerkItemId));
}

void ShopPanelController::CreateTabButton(const orvex::Tab& tab, int32_t position) {
  engine::GameObject* parent = tabButtonPanel.Get();
  // Without a template or a parent nothing is created and nothing is added to the list.
  if (tabButtonTemplate == nullptr || parent == nullptr) return;
  engine::GameObject& copy = GetGameObject().GetScene().Instantiate(*tabButtonTemplate, parent);
  if (auto* button = copy.GetComponent<TabButtonController>()) {
    // The button is given its position, which is the number ShowTab expects, and this controller
    // to report to.
    button->SetupButton(tab, position, orvex::Orvex::Instance().Promotions().HasActiveTabPromotion(tab), this);
  }
  PlaceTabButton(copy, position);
  copy.SetActive(true);
  tabButtons.emplace_back(copy);
}

void ShopPanelController::PlaceTabButton(engine::GameObject& button, int32_t position) {
  constexpr float kWidth = 200.0f;
  constexpr float kHeight = 64.0f;
  constexpr float kGap = 8.0f;
  // Each button takes 200 units plus a gap of 8, so position 2 starts at 8 + 2 * 208 = 424.
  engine::RectTransform::Of(button).Place({0, 0}, {kGap + position * (kWidth + kGap), 4.0f}, {kWidth, kHeight});
  engine::GameObject* row = tabButtonPanel.Get();
  engine::GameObject* view = row != nullptr ? row->Parent() : nullptr;
  // The content ends one gap after this button: for position 2 it is 8 + 3 * 208 = 632 wide. Each
  // call overwrites the width, so buttons have to be placed in ascending order for the last one to
  // set the final size.
  const engine::Vector2 size{kGap + (position + 1) * (kWidth + kGap), kHeight + 8.0f};
  if (auto* scroll = view != nullptr ? view->GetComponent<engine::ScrollView>() : nullptr) {
    scroll->SetContentSize(size);
  } else if (row != nullptr) {
    // A row that has no scroll view above it is simply made as wide as its buttons.
    engine::RectTransform::Of(*row).sizeDelta = size;
  }
}

void ShopPanelController::CreateTab(const orvex::Tab& tab) {
  engine::GameObject* parent = tabsPanel.Get();
  if (tabTemplate == nullptr || parent == nullptr) return;
  engine::GameObject& copy = GetGameObject().GetScene().Instantiate(*tabTemplate, parent);
  if (auto* page = copy.GetComponent<TabController>()) page->SetupTab(this, tab);
  // New pages start hidden; ShowTab is what makes one of them visible.
  copy.SetActive(false);
  shopTabs.emplace_back(copy);
}

void ShopPanelController::OnPromotionsAvailable() {
  // Has to be read before the reset, which empties the list that OpenTab searches.
  const int32_t open = OpenTab();
  ResetShop();
  CreateShop();
  // The tab is opened again by its index, not by its identity. Nothing is reopened when no tab was
  // open (-1) or when the new list is shorter: index 4 is dropped if only three tabs remain.
  if (open >= 0 && static_cast<std::size_t>(open) < shopTabs.size()) ShowTab(open);
}

// Sets the state of every page and button, not just the two that change, so it gives the same
// result whatever was open before. A number outside the list hides all pages and marks no button.
void ShopPanelController::ShowTab(int32_t tabNumber) {
  if (engine::GameObject* panel = tabsPanel.Get()) panel->SetActive(true);
  for (std::size_t i = 0; i < shopTabs.size(); ++i) {
    if (engine::GameObject* page = shopTabs[i].Get()) page->SetActive(static_cast<int32_t>(i) == tabNumber);
  }
  for (std::size_t i = 0; i < tabButtons.size(); ++i) {
    engine::GameObject* object = tabButtons[i].Get();
    if (object == nullptr) continue;
    const bool open = static_cast<int32_t>(i) == tabNumber;
    if (auto* button = object->GetComponent<engine::Button>()) button->color = open ? engine::Color::White() : kClosedTabColor;
    // The marker is found by the name it has in the tab button template.
    if (engine::GameObject* marker = object->FindChild("openTabMarker")) marker->SetActive(open);
  }
}

int32_t ShopPanelController::OpenTab() const {
  engine::GameObject* panel = tabsPanel.Get();
  // A page can still be active itself while the panel around it is hidden, so the panel is checked
  // first and such a page does not count as open.
  if (panel == nullptr || !panel->ActiveSelf()) return -1;
  for (std::size_t i = 0; i < shopTabs.size(); ++i) {
    if (engine::GameObject* page = shopTabs[i].Get(); page != nullptr && page->ActiveSelf()) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// ---- rewarded video ----

void ShopPanelController::RequestRewardVideo() {
  // One advert is held at a time, so the previous one is destroyed before the next is created. If
  // creation fails, _rewardedAd stays empty.
  DestroyRewardedAd();
  try {
    _rewardedAd = std::make_unique<velmora::ads::RewardedAd>(kRewardedAdUnit);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Shop: no rewarded video: ") + e.what());
    return;
  }
  // The handlers run on the ads SDK's threads: they log there and queue the
  // rest for the main thread, where the panel is looked up again.
  velmora::ads::VelmoraAdsEventExecutor::Initialize();
  // The handlers capture this reference instead of `this`, because a queued call may run after the
  // panel has been destroyed; Get() then returns null and the call does nothing.
  const engine::Ref<ShopPanelController> self(this);
  velmora::ads::RewardedAd& ad = *_rewardedAd;
  ad.OnAdLoaded.Add("Shop.AdLoaded", [self](EventSender, const EventArgs&) {
    engine::Log::Info("Ad Loaded");
    velmora::ads::VelmoraAdsEventExecutor::EnqueueEvent([self] {
      if (ShopPanelController* shop = self.Get()) SetButtonShown(shop->getFreeCoinsButton, true);
    });
  });
  // A failed load is only logged. The button is not shown, and no new request is made from here.
  ad.OnAdFailedToLoad.Add("Shop.AdFailedToLoad",
                          [](EventSender, const VelmoraAdsError& error) { engine::Log::Info(AdErrorLine(error)); });
  ad.OnAdClosed.Add("Shop.AdClosed", [self](EventSender, const EventArgs&) {
    engine::Log::Info("OnAdClosed");
    velmora::ads::VelmoraAdsEventExecutor::EnqueueEvent([self] {
      if (ShopPanelController* shop = self.Get()) shop->OnAdClosed();
    });
  });
  ad.OnAdDisplayed.Add("Shop.AdDisplayed", [](EventSender, const EventArgs&) { engine::Log::Info("Ad Displayed"); });
  ad.OnAdFailedToDisplay.Add("Shop.AdFailedToDisplay",
                             [](EventSender, const VelmoraAdsError& error) { engine::Log::Info(AdErrorLine(error)); });
  ad.OnAdLeavingApplication.Add("Shop.AdLeavingApplication",
                                [](EventSender, const EventArgs&) { engine::Log::Info("OnAdLeavingApplication"); });
  ad.OnUserRewardEarned.Add("Shop.UserRewardEarned", [self](EventSender, const std::optional<RewardedItem>& item) {
    engine::Log::Info(item ? "OnUserRewardEarned reward amount: " + std::to_string(item->Amount())
                           : std::string("OnUserRewardEarned"));
    // The item is captured by value, because the handler's argument is a reference that may be
    // gone when the queued call runs.
    velmora::ads::VelmoraAdsEventExecutor::EnqueueEvent([self, item] {
      if (ShopPanelController* shop = self.Get()) shop->OnUserRewardEarned(item);
    });
  });
  // Loading starts after all handlers are attached, so that no early event is missed.
  ad.Load();
}

void ShopPanelController::StartRewardedVideo() {
  GameController* game = gameController.Get();
  // OnAdClosed resumes the music that is paused here.
  if (engine::AudioSource* music = game != nullptr ? game->backgroundMusic.Get() : nullptr) music->Pause();
  if (_rewardedAd) _rewardedAd->Show();
}

void ShopPanelController::OnUserRewardEarned(const std::optional<RewardedItem>& item) {
  // An event without an item gives no reward and shows no message.
  if (!item) return;
  // An advert that reports an amount of 0 still pays the default reward; other amounts are taken
  // as reported.
  const int32_t amount = item->Amount() == 0 ? kDefaultVideoReward : item->Amount();
  if (GameController* game = gameController.Get()) {
    game->latestRewardAmount = amount;
    game->latestRewardType = "stars";
  }
  // The shop stays open after this reward is collected, unlike after ShowReward, which sets the
  // flag.
  closeShopAfterReward = false;
  if (engine::TextLabel* text = starsRewardedText.Get()) text->text = "Thanks!\nStars Rewarded : " + std::to_string(amount);
  orvex::Wallet::Add(GameController::kStarsCurrencyId, amount, orvex::PlayerDataUpdateReasons::RewardAds, "Shop");
  SetShown(rewardSucessPanel, true);
}

void ShopPanelController::OnAdClosed() {
  GameController* game = gameController.Get();
  if (engine::AudioSource* music = game != nullptr ? game->backgroundMusic.Get() : nullptr) {
    // Only paused music is resumed, so music that was not playing before the video is not started
    // by closing it.
    if (music->IsPaused()) music->UnPause();
  }
  // A video can be shown once, so the button is hidden until the next advert reports that it has
  // loaded. The request below also destroys the advert that has just closed.
  SetButtonShown(getFreeCoinsButton, false);
  RequestRewardVideo();
}

void ShopPanelController::ShowReward(const orvex::PlayerCurrency& currency) {
  const std::string name = Text(currency.Name());
  if (GameController* game = gameController.Get()) {
    game->latestRewardAmount = currency.Delta();
    game->latestRewardType = name;
  }
  // Makes RewardScreenClosed close the shop as well once the player has collected this reward.
  closeShopAfterReward = true;
  if (engine::TextLabel* text = starsRewardedText.Get()) {
    text->text = "Rewarded: " + std::to_string(currency.Delta()) + " " + name + "!";
  }
  SetShown(rewardSucessPanel, true);
}

void ShopPanelController::RewardScreenClosed() {
  SetShown(rewardSucessPanel, false);
  if (closeShopAfterReward) {
    // Cleared before the panel is switched off, so that a later reward does not inherit it.
    // Deactivating the object then runs OnDisable.
    closeShopAfterReward = false;
    GetGameObject().SetActive(false);
  }
}

void ShopPanelController::OnAdAvailable(orvex::EnumAdType adType) {
  // A second way for the button to appear, next to the loaded event of the shop's own advert;
  // other advert types are ignored.
  if (adType == orvex::EnumAdType::RewardVideo) SetButtonShown(getFreeCoinsButton, true);
}

void ShopPanelController::OnAdStarted(orvex::EnumAdType) {}

// ---- settings and services ----

void ShopPanelController::ToggleSettings() {
  if (engine::GameObject* panel = settingsPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

void ShopPanelController::RequestLocalization(const char* locale) {
  // The message goes up before the request, so the player sees it while the new language is on its
  // way.
  SetShown(changingLanguagePanel, true);
  orvex::Orvex::Instance().RequestLocalization(std::string(locale), true);
}

void ShopPanelController::RequestEnglishLocalization() {
  RequestLocalization(orvex::LocalizationHelper::Locales::English_United_States);
}
void ShopPanelController::RequestFrenchLocalization() { RequestLocalization(orvex::LocalizationHelper::Locales::French); }
void ShopPanelController::RequestRussianLocalization() {
  RequestLocalization(orvex::LocalizationHelper::Locales::Russian);
}
void ShopPanelController::RequestChineseLocalization() {
  RequestLocalization(orvex::LocalizationHelper::Locales::Chinese_Simplified);
}

void ShopPanelController::ShowHelpCenter() {
  orvex::Orvex::Instance().ShowHelpCenterWebview(engine::Settings::Current().GetString("supportRequestUrl"),
                                                 std::vector<std::string>{"VIP", "MIB", "KGB", "MP3"});
}

void ShopPanelController::ShowPrivacyPolicySettings() { orvex::Orvex::Instance().ShowPrivacyPolicySettings(); }

void ShopPanelController::ShowTermsAndConditions() {
  GetApp().GetServices().OpenURL(engine::Settings::Current().GetString("termsOfUseUrl"));
}

void ShopPanelController::OpenSkinsPanel() {
  if (GameController* game = gameController.Get()) game->OpenSkinsPanel();
}

void ShopPanelController::CloseShop() {
  // The game controller does the closing when there is one. Without it the panel hides itself
  // directly.
  if (GameController* game = gameController.Get()) {
    game->ToggleShop();
  } else {
    GetGameObject().SetActive(false);
  }
}

// ---- chest and prize wheel ----

std::optional<std::vector<orvex::PerkItem>> ShopPanelController::ChestPerks(
    const orvex::Inventory& inventory, const orvex::OrvexGameDataHelper& gameData) {
  // Without the perk item the result is no list at all, not an empty one; OpenSkyhopChest passes
  // it on unchanged.
  if (!inventory.InventoryHasItem(kChestPerkItemId)) return std::nullopt;
  orvex::PerkItem perk(std::string("SkyhopChestWeightPerk"));
  // The perk carries a single weight, placed on the diamonds currency, and its size comes from the
  // perk item's value in the game data.
  perk.gachaWeights.emplace_back(GameController::kDiamondsCurrencyId, orvex::PerkGachaWeightType::CURRENCY,
                                 PerkValueOf(gameData, kChestPerkItemId));
  return std::vector<orvex::PerkItem>{std::move(perk)};
}

void ShopPanelController::OpenSkyhopChest() {
  auto& sdk = orvex::Orvex::Instance();
  // The perks are worked out from the inventory at each opening, so a perk item gained in the
  // meantime counts from the next chest on.
  sdk.OpenGacha(kChestItemId, std::string(orvex::PlayerDataUpdateReasons::OpenGacha), std::string("Shop"),
                std::string("Opening Skyhop Chest"), ChestPerks(GameInventory(), sdk.GameData()), std::nullopt);
}

// Only sends the request; the outcome is reported through the OnSplashScreen handlers below, which
// Subscribe has registered.
void ShopPanelController::ShowSkyhopWheel() { orvex::Orvex::Instance().RequestSplashScreen(std::string("skyhopWheel")); }

void ShopPanelController::OnSplashScreenOpen() { engine::Log::Info("SplashScreenOpen"); }
void ShopPanelController::OnSplashScreenClosed() { engine::Log::Info("SplashScreenClosed"); }
void ShopPanelController::OnSplashScreenNotAvailable() { engine::Log::Info("SplashScreenNotAvailable"); }
void ShopPanelController::OnSplashScreenError(const orvex::OrvexErrorMessage& error) {
  engine::Log::Info("SplashScreenError with reason: " + Text(error.message));
}
void ShopPanelController::OnSplashScreenOpenShop() {
  engine::Log::Info("SplashScreenOpenShop");
  // Opening goes through the game controller, and since the subscriptions outlast OnDisable this
  // also works while the shop is hidden.
  if (GameController* game = gameController.Get()) game->OpenShop();
}

}  // namespace skyhop
