#pragma once
// ShopPanelController: the shop panel over the game. It shows the player's
// balances, builds one tab button and one tab page per tab of the SDK's shop
// catalogue (copies of its templates), offers a rewarded video for free
// stars, the chest, the prize wheel, the settings (language, help centre,
// privacy settings, terms of use) and a developer line with the device's ids.
//
// Showing the panel (OnEnable) subscribes to the SDK events it follows
// (removing each handler first, so showing it twice never doubles them),
// refreshes the balances, rebuilds the shop and hides the banner advert;
// hiding it (OnDisable) applies the skins and asks for the banner again.
// The subscriptions stay until the controller goes.
//
// Rewarded-advert events arrive on the ads SDK's threads: their handlers log
// there and hand everything else to the main thread through
// VelmoraAdsEventExecutor. Everything else runs on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/subscriptions.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace orvex {
class Inventory;
class OrvexErrorMessage;
class OrvexGameDataHelper;
class PlayerCurrency;
class Tab;
struct PerkItem;
struct PlayerDataUpdatedData;
enum class EnumAdType : int32_t;
}  // namespace orvex

namespace velmora::ads {
class RewardedAd;
class RewardedItem;
}  // namespace velmora::ads

namespace skyhop {

class GameController;

class ShopPanelController : public engine::Component {
 public:
  static constexpr const char* kRewardedAdUnit = "22328044";
  static constexpr int32_t kChestItemId = 100088;
  static constexpr int32_t kDiamondsPerkItemId = 100847;
  static constexpr int32_t kStarsPerkItemId = 100848;
  static constexpr int32_t kChestPerkItemId = 100849;
  /// Stars granted by a rewarded video whose reward amount is 0.
  static constexpr int32_t kDefaultVideoReward = 10;
  /// Timer names.
  static constexpr const char* kRequestRewardVideoTimer = "RequestRewardVideo";
  static constexpr const char* kAvailabilityCheckTimer = "CheckAvailability";

  /// Tab buttons: the open one is white with a marker, the others greyed.
  static constexpr engine::Color kClosedTabColor{0.78f, 0.8f, 0.85f, 1.0f};

  bool isActive = false;
  engine::Ref<engine::Button> getFreeCoinsButton;
  engine::Ref<engine::GameObject> rewardSucessPanel;
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::GameObject> changingLanguagePanel;
  engine::Ref<GameController> gameController;
  engine::Ref<engine::TextLabel> starsAmountText;
  engine::Ref<engine::TextLabel> diamonsAmountText;
  engine::Ref<engine::TextLabel> tapperAmountText;
  engine::Ref<engine::TextLabel> skyhopChestAmountText;
  engine::Ref<engine::TextLabel> starsRewardedText;
  engine::Ref<engine::TextLabel> brannockIds;
  engine::Ref<engine::TextLabel> currentLanguage;
  engine::Ref<engine::Image> starsPerkImage;
  engine::Ref<engine::Image> diamondsPerkImage;
  engine::Ref<engine::Image> skyhopChestPerkImage;
  std::vector<engine::Ref<engine::GameObject>> shopTabs;
  std::vector<engine::Ref<engine::GameObject>> tabButtons;
  engine::Ref<engine::GameObject> tabButtonPanel;
  engine::Ref<engine::GameObject> tabsPanel;
  /// Copied per tab (scene templates).
  engine::GameObject* tabButtonTemplate = nullptr;
  engine::GameObject* tabTemplate = nullptr;
  engine::Ref<engine::Button> privacyPolicySettingsButton;
  engine::Ref<engine::Button> skyhopWheelButton;

  ShopPanelController();
  ~ShopPanelController() override;

  // ---- balances ----
  void updatePlayerValues();
  /// The SDK's player-data event: the balances again, and the gacha
  /// position when the update opened one.
  void OnPlayerDataUpdated(const std::optional<std::string>& reason, const orvex::PlayerDataUpdatedData& updatedData);

  // ---- tabs ----
  void ResetShop();
  void CreateShop();
  void CreateTabButton(const orvex::Tab& tab, int32_t position);
  void CreateTab(const orvex::Tab& tab);
  void OnPromotionsAvailable();
  /// Shows the tabs panel and the tab page at `tabNumber` (the press of its
  /// tab button): the other pages are hidden, and the tab button is marked
  /// as the open one.
  void ShowTab(int32_t tabNumber);
  /// The position of the tab page shown, or -1.
  int32_t OpenTab() const;

  // ---- rewarded video ----
  void RequestRewardVideo();
  void StartRewardedVideo();
  void OnUserRewardEarned(const std::optional<velmora::ads::RewardedItem>& item);
  void OnAdClosed();
  void ShowReward(const orvex::PlayerCurrency& currency);
  void RewardScreenClosed();

  // ---- settings and services ----
  void ToggleSettings();
  void RequestEnglishLocalization();
  void RequestFrenchLocalization();
  void RequestRussianLocalization();
  void RequestChineseLocalization();
  void ShowHelpCenter();
  void ShowPrivacyPolicySettings();
  void ShowTermsAndConditions();
  void OpenSkyhopChest();
  void ShowSkyhopWheel();
  /// The skin panel, from the shop's skins button.
  void OpenSkinsPanel();
  /// The close button: hides the panel.
  void CloseShop();

  // ---- SDK events while shown ----
  void OnAdAvailable(orvex::EnumAdType adType);
  void OnAdStarted(orvex::EnumAdType adType);
  void OnSplashScreenOpen();
  void OnSplashScreenClosed();
  void OnSplashScreenNotAvailable();
  void OnSplashScreenError(const orvex::OrvexErrorMessage& error);
  void OnSplashScreenOpenShop();

  /// The perk list of opening the chest: one "SkyhopChestWeightPerk" with a
  /// diamonds weight of the chest perk's "value" when `inventory` holds the
  /// chest perk; absent otherwise.
  static std::optional<std::vector<orvex::PerkItem>> ChestPerks(const orvex::Inventory& inventory,
                                                                  const orvex::OrvexGameDataHelper& gameData);
  /// "DeviceId: ...\nUserId: ...\nSecret: ...\nFirebase Id: <first 10>".
  std::string DeveloperLine();
  /// True while the reward panel closes the shop with it.
  bool ClosesShopAfterReward() const { return closeShopAfterReward; }
  /// The current rewarded advert (null before the first request).
  velmora::ads::RewardedAd* RewardedAd() const { return _rewardedAd.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void DestroyRewardedAd();
  /// Puts tab button `position` in its place in the row and widens the row.
  void PlaceTabButton(engine::GameObject& button, int32_t position);
  void RequestLocalization(const char* locale);
  void SetBalance(const engine::Ref<engine::TextLabel>& label, int32_t amount);

  bool closeShopAfterReward = false;
  std::unique_ptr<velmora::ads::RewardedAd> _rewardedAd;
  /// SDK subscriptions; declared last so they end first.
  engine::Subscriptions subs_;
};

}  // namespace skyhop
