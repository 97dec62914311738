#pragma once
// GameController: the one scene object that runs the game.
//
// Game flow: the start panel (the plane bobs), StartNewGame (obstacles spawn
// on a repeating timer, taps count), a crash, GameOver 2 s later (the stars
// go to the wallet at once, the tappers to the inventory 1.1 s later), and
// the game-over panel's Restart back to the start panel. The controller also
// connects the game to the SDK: the subscription table of SDK events, the
// game configuration, the start-up requests once the SDK is initialised,
// tracking, the equipped skin's stars multiplier, splash-screen requests,
// localised labels and the developer keys.
//
// Scene references are set by the scene builder (game/game_scene.cpp) and
// held as engine::Ref, so a destroyed object is never touched. SDK
// subscriptions are held in `subs_` and end with the controller. Timers are
// named after the operation they run. Main thread only.
//
// The operations are split by concern over several sources:
//   game_controller.cpp          game flow, panels, audio, keys
//   game_controller_startup.cpp  wake sequence, configuration, InitComponents,
//                                payouts, app rating, test error report
//   game_controller_events.cpp   the SDK subscription table and its handlers
//   game_controller_states.cpp   game-state records, friends
//   game_controller_deep_links.cpp  links that opened the game
//   game_controller_login.cpp    account logins, logouts and user-data sync
//   game_controller_ads.cpp      adverts: ads SDK start, banner, interstitial
//   game_controller_hooks.cpp    steps that later features fill in
//                                remote config, shop)
//   game_controller_bundles.cpp  the asset-bundle permission flow

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sprite_animation.h"
#include "engine/subscriptions.h"
#include "engine/vector2.h"
#include "sdk/core/records.h"
#include "game/game_state_records.h"
#include "game/game_states.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class RectTransform;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace velmora::ads {
class BannerAd;
class InitializationStatus;
class InterstitialAd;
}  // namespace velmora::ads

namespace orvex {
class Bundle;
class AssetBundle;
class PlayerCurrency;
class UniquePlayerItem;
class OrvexErrorMessage;
struct OrvexResponse;
struct PermissionResponseObject;
struct PlayerDataUpdatedData;
struct PlayerDataNewUniqueItemInfo;
struct PushNotificationRewardResponse;
struct RewardObject;
struct TieredEventProgress;
struct MergeConflictData;
struct VelmoraConnectResponse;
enum class UpdateStatus : int32_t;
enum class EnumAdType : int32_t;
enum class ATTPermissionStatusEnum : int32_t;
}  // namespace orvex

namespace skyhop {

class PlayerController;
struct AppLinkResult;
struct SocialLoginResult;
class InGamePanelController;
class ShopPanelController;
class SkinSelectPanelController;

class GameController : public engine::Component {
 public:
  // ---- game flow (in declaration order) ----
  int32_t playerScore = 0;
  int32_t tempPlayerScore = 0;
  int32_t tapperScore = 0;
  int32_t tempTapperScore = 0;
  engine::Ref<engine::TextLabel> gameTitleText;
  engine::Ref<PlayerController> player;
  /// The shop and skin panels' controllers (null until built).
  ShopPanelController* shopPanelController = nullptr;
  SkinSelectPanelController* skinPanelController = nullptr;
  /// Seconds between two obstacles; replaced by the game configuration.
  float obsitcleSpawnFrequency = 2.0f;
  /// Half-range, world units, of the random vertical offset of a new obstacle.
  float obsticleSpawnYVarience = 1.8f;
  /// Where obstacles appear.
  engine::Ref<engine::GameObject> obsticleSpawnPoint;
  /// The obstacle pair with its gap (a scene template).
  engine::GameObject* obsticleTemplate = nullptr;
  /// Parent of the live obstacles.
  engine::Ref<engine::GameObject> obsticleMaster;
  /// The scrolling background tiles.
  std::vector<engine::Ref<engine::SpriteRenderer>> backgroundSpriteRenderes;
  /// Background pictures (image names) by the stored "Background"; an empty
  /// name is an entry not loaded yet (the downloadable ones).
  std::vector<std::string> backgroundSprites;
  /// Every obstacle spawned since the last reset.
  std::vector<engine::Ref<engine::GameObject>> listOfObsticles;
  engine::Ref<InGamePanelController> ingamePanel;
  bool isAudioOn = true;
  engine::Ref<engine::GameObject> startPanel;
  engine::Ref<engine::GameObject> gameoverPanel;
  engine::Ref<engine::GameObject> shopPanel;
  engine::Ref<engine::GameObject> showAdsPanel;
  engine::Ref<engine::GameObject> quitGamePanel;
  engine::Ref<engine::GameObject> highScorePanel;
  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::Button> audioButton;
  engine::Ref<engine::AudioSource> backgroundMusic;
  /// Backgrounds delivered by asset bundles (image names; empty until then).
  std::string backgroundRuin;
  std::string backgroundTown;
  /// True while an SDK overlay or a login is in progress: no game starts.
  bool overlayEnabled = false;
  /// The developer keys (and the debug panel) work only when this is on:
  /// `--developer`, or "developerMode" true in the settings file.
  bool developerMode = false;
  /// The plane's starting pose (world position; rotation in degrees).
  engine::Vector2 initialPosition{};
  float initialRotation = 0.0f;

  // ---- shop rewards and purchases (shop/game_controller_shop.cpp) ----
  /// The last reward shown in the shop: its amount and currency name.
  int32_t latestRewardAmount = 0;
  std::string latestRewardType;
  engine::Ref<engine::TextLabel> purchaceCompleteText;
  engine::Ref<engine::TextLabel> purchaceFailText;
  engine::Ref<engine::GameObject> inGamePurchaseSuccessPanel;
  engine::Ref<engine::GameObject> inGamePurchaseFailPanel;

  // ---- SDK-driven controls ----
  engine::Ref<engine::Button> dailyBonusButton;
  /// "+20 stars": what a daily-bonus collection just paid, shown for a moment.
  engine::Ref<engine::TextLabel> dailyBonusRewardText;
  engine::Ref<engine::Button> tieredEventButton;
  engine::Ref<engine::Button> platformLoginButton;
  engine::Ref<engine::Button> platformLogoutButton;
  /// Shows an interstitial advert (or starts loading one).
  engine::Ref<engine::Button> interstitialButton;
  /// The banner advert's frame on the start screen.
  engine::Ref<engine::GameObject> bannerContainer;

  // ---- accounts (game_controller_login.cpp) ----
  /// An account-service login is in progress (blocks a second one).
  bool velmoraLoginProcessing = false;
  /// A social-network login result arrived.
  bool fbLoggedIn = false;
  engine::Ref<engine::Button> FBLoginButton;
  engine::Ref<engine::Button> FBLogoutButton;
  engine::Ref<engine::Button> FBShareButton;
  engine::Ref<engine::Button> highScoreButton;
  engine::Ref<engine::Button> velmoraConnectButton;
  engine::Ref<engine::Button> velmoraLogoutButton;
  engine::Ref<engine::Button> dashboardButton;
  engine::Ref<engine::Button> GoogleLoginButton;
  engine::Ref<engine::Button> AppleLoginButton;
  /// "Welcome<name>" after an account-service login.
  engine::Ref<engine::TextLabel> velmoraWelcomeText;
  /// Shown for 6 s after a login or logout.
  engine::Ref<engine::GameObject> socialLoginStatusPanel;

  /// Set by the age-gate answer; nothing in the game reads them.
  static bool shouldCheckPrivacyPolicy;
  static bool shouldUseSocialLogin;
  /// Friend ids and their display names at equal positions; nothing in the
  /// game fills them, so the friends' list shows only the player.
  static std::vector<std::string> userIds;
  static std::vector<std::string> userNames;

  // Timer names.
  static constexpr const char* kSpawnTimer = "SpawnObsticle";
  static constexpr const char* kTapperPayoutTimer = "AddTappersToInventory";
  static constexpr const char* kHideAdsPanelTimer = "HideShowAdsPanel";
  static constexpr const char* kGameOverTrackingTimer = "TrackGameOver";
  static constexpr const char* kForceNonLethalTimer = "ForceNonLethal";
  static constexpr const char* kShowAppRateTimer = "ShowAppRate";
  static constexpr const char* kHideDailyBonusRewardTimer = "HideDailyBonusReward";
  static constexpr const char* kPlatformSignInTimer = "InitGooglePlayGames";
  static constexpr const char* kHideStatusPanelTimer = "HideSocialLoginStatusPanel";
  static constexpr const char* kLockDialogTimer = "SetShowLockDialog";
  /// Seconds the status panel stays up, the lock dialog stays quiet, and an
  /// account-service login blocks a second one.
  static constexpr double kStatusPanelSeconds = 6.0;
  static constexpr double kLockDialogSeconds = 5.0;
  static constexpr double kVelmoraLoginSeconds = 4.0;
  static constexpr const char* kBannerRetryTimer = "RequestBannerAd";
  // Advert units and the banner's retry delay after a failed load.
  static constexpr const char* kBannerAdUnitId = "22358747";
  static constexpr const char* kInterstitialAdUnitId = "22371036";
  static constexpr double kBannerRetrySeconds = 30.0;
  // Payout ids.
  static constexpr int32_t kStarsCurrencyId = 25;
  static constexpr int32_t kDiamondsCurrencyId = 28;
  static constexpr int32_t kTappersItemId = 100077;
  static constexpr int32_t kDeveloperTestItemId = 58;

  // ---- game flow ----
  void StartNewGame();
  void SetupNewGame();
  void SpawnObsticle();
  void ClearOutOldObsticles();
  void AddToScore();
  void AddToTapper();
  void GameOver();
  void UpdateUI(GameStates state);
  void UpdateSkins();
  void ToggleAudio();
  void ToggleShop();
  void OpenShop();
  /// Opens the shop to show a currency the player just received.
  void OpenShop(const orvex::PlayerCurrency& currency);
  void ToggleHighScores();
  void QuitGame();
  void CloseQuitGamePanel();
  void SetRuinBackground();
  void SetTownBackground();

  // ---- shop purchases (shop/game_controller_shop.cpp) ----
  void InGamePurchaesSuccess(const std::string& bundleName);
  void InGamePurchaesFail(const orvex::Bundle& bundle);
  /// The success panel's button: rebuilds the shop and opens the skin panel.
  void LoadSkinsPanelAfterPurchase();
  /// The fail panel's button.
  void CloseInGamePurchaseFailPanel();
  /// Opens the skin panel (start panel and shop buttons "OpenSkinsPanel").
  void OpenSkinsPanel();

  // ---- start-up and SDK hooks ----
  void GetAndApplyGameConfig();
  void InitComponents();
  void AddTappersToInventory();
  void ShowAppRate();
  void ForceNonLethal();
  /// The daily bonus and tiered-event controls.
  void RequestDailyBonus();
  void ShowDailyBonus();
  void OpenTieredEvent();

  // ---- game states ----
  void SavePrivateGameState();
  void SavePublicGameState();
  void OnGameStateUpdated(const std::string& access);
  /// ["<own SDK user id>","<friend id>",...] (no escaping).
  static std::string GetFriendIdsJson();
  /// The name of a friend id, or "Me".
  static std::string GetNameForFbId(const std::string& id);
  /// The private state as received: steps 1 to 4 of applying it (log, read,
  /// strip backslashes, parse). Absent when empty or unreadable.
  static std::optional<PrivateGameState> ReadReceivedPrivateGameState();
  /// Shows the stored skin and background.
  void ApplyStoredSkinAndBackground();

  // ---- links that opened the game (from the social-network SDK) ----
  /// Claims the reward token of a link that carries one (game_controller_deep_links.cpp).
  void DeepLinkCallback(const AppLinkResult& result);
  /// The parameters of `address`: every "[?&]name=value", percent-decoded.
  static orvex::OrderedMap<std::string> GetParams(const std::string& address);

  // ---- SDK event handlers (subscription table) ----
  void SubscribeToSdkEvents();
  void OnInitializationCompleted();
  void OnAgeGateStatus(bool passed, const std::optional<std::string>& age, bool checkPrivacyPolicy);
  void OnPrivacyPolicyStatus(bool accepted);
  void OnUserIdChangeRequest(const std::string& newUserId);
  void OnGameVersionStatus(orvex::UpdateStatus status);
  void Orvex_Instance_OnReward(const orvex::PushNotificationRewardResponse& rewardResponse);
  void RewardHandler(const orvex::PushNotificationRewardResponse& rewardResponse);
  void OnDailyBonusOpen();
  void OnDailyBonusClosed();
  void OnDailyBonusAvailable();
  void OnDailyBonusNotAvailable();
  void OnDailyBonusError(const orvex::OrvexErrorMessage& error);
  void OnDailyBonusReward(const std::string& rewardList);
  void OnPlayerDataUpdated(const std::optional<std::string>& reason, const orvex::PlayerDataUpdatedData& updatedData);
  void OnPlayerDataNewUniqueItem(const orvex::PlayerDataNewUniqueItemInfo& info);
  void OnServerTimeRequestSuccess(int64_t time);
  void OnServerTimeRequestFailed(const orvex::OrvexErrorMessage& error);
  void OnTieredEventsAvailable();
  void OnTieredEventsNotAvailable();
  void OnTieredEventUpdated(const orvex::TieredEventProgress& progress);
  void OnTieredEventProgressOpen();
  void OnTieredEventProgressClosed();
  void OnTieredEventsError(const orvex::OrvexErrorMessage& error);
  void OnRewardTokenReceived(const std::optional<std::string>& token, const std::vector<orvex::RewardObject>& reward,
                             const std::optional<std::string>& rewardType);
  void OnRewardTokenClaimed(const std::vector<orvex::RewardObject>& reward, const std::optional<std::string>& rewardType);
  void OnRewardTokenClaimFailed(const std::optional<std::string>& rewardType,
                                const std::optional<orvex::OrvexErrorMessage>& error);
  void OnFirebaseRemoteConfigUpdated();
  void OnConfigUpdated();
  void OnSplashScreenAvailable();
  void OnATTPermissionStatus(orvex::ATTPermissionStatusEnum status);
  void OnLocalizationAvailable(const std::optional<std::string>& locale, bool isDefaultLocale);
  void OnLocalizationNotAvailable();
  void OnLocalizationError(const orvex::OrvexErrorMessage& error);
  void OnPermissionResponse(const orvex::PermissionResponseObject& response);

  // ---- accounts: controls, provider callbacks, SDK login and user-data events ----
  void FacebookLogin();
  void FacebookLogout();
  void FBShare();
  void PlatformSocialLogin();
  void PlatformSocialLogout();
  void InitGooglePlayGames();
  void VelmoraAllLogin();
  void VelmoraGoogleLogin();
  void VelmoraAppleLogin();
  void VelmoraFacebookLogin();
  void VelmoraConnectLogin(const std::string& provider);
  void VelmoraConnectLogout();
  void VelmoraConnectOpenDashboard();
  void OnFBInitComplete();
  void HandleResult(const SocialLoginResult& result);
  /// Completion of the games-platform sign-in.
  void OnPlatformAuthenticated(bool success);
  /// The second server authorisation code.
  void Target(const std::string& code);
  void OnVelmoraLoginSuccessful(const std::string& data);
  void OnVelmoraLoginFailed(const std::string& data);
  void OnLoginSuccessful(bool resetData, const std::optional<std::string>& socialProvider,
                         const std::optional<std::string>& socialId, bool isGuest);
  void OnLoginFailed(const orvex::OrvexErrorMessage& error);
  void OnLogoutSuccessful();
  void OnLogoutFailed(const orvex::OrvexErrorMessage& error);
  void OnAuthenticationError(const orvex::OrvexErrorMessage& error);
  void OnRequestLogin();
  void OnUserDataAvailable();
  void OnUserDataError(const orvex::OrvexErrorMessage& error);
  void OnUserDataMergeConflict(const orvex::MergeConflictData& localData, const orvex::MergeConflictData& remoteData);
  void OnUserDataMergeSuccessful();
  void OnUserDataMergeFailed(const std::optional<std::string>& mergeData, const std::optional<std::string>& mergeType);
  void OnUserDataHandleMerge(const std::string& mergeType);
  void OnUserDataSyncError();
  void OnUserDataLockError();
  void ShowAuthErrorDialog();
  void ShowSocialLoginStatusPanel();
  void HideSocialLoginStatusPanel();
  void SetShowLockDialog();
  /// The merge data sent for `mergeType` after a conflict: the local side,
  /// the remote side, or the local player data, missions and metadata with
  /// the remote game state; absent for any other type or before a conflict.
  std::optional<std::string> MergeDataFor(const std::string& mergeType) const;
  /// True when logged in with the account service.
  bool VelmoraConnectLoggedIn() const { return velmoraConnectLoggedIn; }
  // Steps of the wake sequence and InitComponents.
  void HideAppleLoginButton();
  void InitFacebook();
  void RememberedPlatformSignIn();
  void RequestVelmoraConnectUserInfo();
  // Adverts (game_controller_ads.cpp).
  void initVelmoraAds();
  /// Completion of the ads SDK start (on an ads thread).
  void HandleInitCompleteAction(const velmora::ads::InitializationStatus& status);
  void OnAdsInitialized();
  void OnOrvexResponseEventReceived(const orvex::OrvexResponse& response);
  void RequestBannerAd();
  void HideBannerAd();
  void LoadInterstitial();
  void ShowInterstitial();
  void OnAdAvailable(orvex::EnumAdType adType);
  void OnAdNotAvailable(orvex::EnumAdType adType);
  /// The shop's rewarded video request, made once the ads SDK has started.
  void RequestRewardVideo();
  // Asset bundles (game_controller_bundles.cpp; downloads in AssetBundleController).
  void OnAssetBundlesAvailable();
  void OnAssetBundlesNotAvailable();
  void RequestAssetBundleSizeAndAskPermission();
  /// Measures `bundles` with HEAD requests, then asks or downloads.
  engine::Routine ShowAssetBundleDownloadSize(std::vector<std::shared_ptr<const orvex::AssetBundle>> bundles);
  void DownloadAssetBundles();
  void AcceptAssetBundles();
  void DenyAssetBundles();
  /// Shows the download bar with the running downloads' progress, or hides it.
  void ShowAssetBundleDownloadProgress();
  /// The permission panel and its text (holding "{x}" for the size).
  engine::Ref<engine::GameObject> assetBundleDownloadPanel;
  engine::Ref<engine::TextLabel> assetBundleDownloadDescriptionLabel;
  /// The download bar and its fill (shown while bundles download).
  engine::Ref<engine::GameObject> assetBundleDownloadProgress;
  engine::Ref<engine::RectTransform> assetBundleDownloadProgressFill;
  /// The gold plane's animation set, once its bundle has arrived.
  std::optional<engine::SpriteAnimationClip> goldPlaneController;
  // Remote configuration.
  void SetupRemoteConfig();
  // Shop and skin panels.
  void ResetSkinButtons();
  /// The shop's balances after user data arrived or a merge.
  void UpdateShopPlayerValues();
  void SetShopLanguageLabel(const std::string& text);
  void HideChangingLanguagePanel();

  GameController();
  ~GameController() override;

  // ---- engine::Component ----
  void Awake() override;
  void Start() override;
  void Update() override;

  /// The state whose panel is shown (for tests and the autopilot).
  GameStates CurrentState() const { return state_; }
  /// True while the quit panel holds the game: game time, physics, timers
  /// and the music stand still until it closes.
  bool IsPaused() const { return paused_; }
  void OnDestroy() override;

 private:
  void ReadDeveloperKeys();
  /// Stops (or resumes where it stood) game time and the music.
  void SetPaused(bool paused);
  /// True when the back key is meant for the game: no screen of another
  /// layer (a native dialog, an advert) lies over the game's own panels.
  bool GameIsTopmost();
  void SetLabelOf(engine::Button* button, const std::string& text);
  /// The audio button's picture follows the music: a note, or a crossed note.
  void ShowAudioIcon();
  /// Shows "+N name" for a currency the daily bonus paid.
  void ShowDailyBonusReward(const orvex::PlayerCurrency& currency);
  std::optional<std::string> Localized(const std::string& key, const std::string& fallback);
  /// The permission panel's scene text, with its "{x}", kept for a later ask.
  std::optional<std::string> assetBundleDescriptionTemplate_;

  /// The login's local reset: SDK data, live events, skin and background.
  void ResetLocalData();
  /// Applies a received private game state after user data arrived
  /// (`withSkinUniqueId`) or a merge succeeded (the stored unique id stays).
  void ApplyPrivateGameState(bool withSkinUniqueId);
  /// The four social-network buttons of a logged-in player.
  void ShowSocialLoggedIn();

  GameStates state_ = GameStates::Start;
  bool paused_ = false;
  float timeScaleBeforePause_ = 1.0f;
  bool musicPausedByUs_ = false;
  bool velmoraConnectLoggedIn = false;
  /// Dialog gates: each dialog shows once until something re-arms it.
  bool showSyncDialog = true;
  bool showMergeDialog = true;
  bool showLockDialog = true;
  /// The two sides of the last merge conflict.
  std::shared_ptr<orvex::MergeConflictData> localData;
  std::shared_ptr<orvex::MergeConflictData> remoteData;
  /// The ads SDK has started: logs each adapter's state (on the ads thread)
  /// and queues OnAdsInitialized for the main thread.
  static void AdsStarted(const engine::Ref<GameController>& self, const velmora::ads::InitializationStatus& status);
  /// True while a panel that the banner must not cover is shown.
  bool BannerIsCovered() const;

  // Adverts. Each advert's handlers tag their main-thread steps with the
  // advert's generation, so a step queued by an advert that was replaced
  // meanwhile does nothing.
  std::unique_ptr<velmora::ads::BannerAd> _bannerAd;
  std::unique_ptr<velmora::ads::InterstitialAd> _interstitialAd;
  bool _interstitialAvailable = false;
  uint64_t bannerGeneration_ = 0;
  uint64_t interstitialGeneration_ = 0;
  /// SDK subscriptions; declared last so they end first.
  engine::Subscriptions subs_;
};

/// Shows or hides `object` when it exists.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
/// True when `object` exists and is active in the hierarchy.
bool IsShown(const engine::Ref<engine::GameObject>& object);

}  // namespace skyhop
