// GameController: adverts. The ads SDK starts once the game SDK has
// initialised; then a banner is requested at the bottom of the screen, an
// interstitial is loaded for the interstitial button (or for the game SDK's
// responses asking for one), and the shop requests its rewarded video.
//
// Threads: the ads SDK raises every advert event on its own threads. The
// handlers below write their log line there and hand every other step (scene
// objects, timers, new loads) to the main thread through the ads executor.
// Those steps hold the controller by engine::Ref (a step queued while the
// scene goes away does nothing) and carry the generation of the advert that
// raised them: a step from an advert that has been replaced since does
// nothing, so a late "loaded" of a destroyed interstitial never makes the
// new, unloaded one count as available.
#include <cctype>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/public/ad_position.h"
#include "ads/public/ad_size.h"
#include "ads/public/banner_ad.h"
#include "ads/public/initialization_status.h"
#include "ads/public/interstitial_ad.h"
#include "ads/public/settings.h"
#include "ads/public/velmora_ads.h"
#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "game/game_controller.h"
#include "game/in_game_panel_controller.h"
#include "shop/shop_panel_controller.h"
#include "shop/skin_select_panel_controller.h"
#include "sdk/callbacks/enum_ad_type.h"
#include "sdk/core/orvex_response.h"

namespace skyhop {

namespace {

using velmora::ads::EventArgs;
using velmora::ads::EventSender;
using velmora::ads::VelmoraAdsError;
using velmora::ads::VelmoraAdsEventExecutor;

/// The stored privacy-policy answer; 1 means accepted.
constexpr const char* kPrivacyPolicyStatusKey = "appPrivacyPolicyStatus";

/// The log line of a failed advert event.
std::string ErrorLine(const VelmoraAdsError& error) {
  return "errorCode: " + error.ErrorCode().value_or("") + " message: " + error.Message().value_or("") +
         " errorContext: " + error.ErrorContext().value_or("");
}

/// `text` lower-cased, without white space at either end.
std::string TrimmedLower(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  std::string out = text.substr(first, last - first + 1);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

/// Runs an advert command. A Java side that refuses it (gone at shutdown,
/// or missing the method) costs the advert, not the game: one log line.
template <class Command>
void AdCommand(const char* what, Command&& command) {
  try {
    command();
  } catch (const std::exception& failure) {
    engine::Log::Warning(std::string("Advert command ") + what + " failed: " + failure.what());
  }
}

}  // namespace

GameController::GameController() = default;

// The adverts go first: their destructors wait for listener calls still
// running on the ads threads.
GameController::~GameController() {
  _bannerAd.reset();
  _interstitialAd.reset();
}

void GameController::initVelmoraAds() {
  const bool consent = GetApp().GetPrefs().GetInt(kPrivacyPolicyStatusKey, 0) == 1;
  velmora::ads::Settings settings(consent, std::string(""), false, false, true);
  engine::Log::Info("Start Initializing the Velmora Ads SDK");
  // The completion comes on an ads thread, where the controller may be going
  // away: it reaches the controller only through a reference made here.
  engine::Ref<GameController> self(this);
  velmora::ads::VelmoraAds::Initialize(
      [self](const velmora::ads::InitializationStatus& status) { AdsStarted(self, status); }, settings);
}

void GameController::HandleInitCompleteAction(const velmora::ads::InitializationStatus& status) {
  AdsStarted(engine::Ref<GameController>(this), status);
}

void GameController::AdsStarted(const engine::Ref<GameController>& self,
                                const velmora::ads::InitializationStatus& status) {
  for (const auto& [name, adapter] : status.getAdapterStatusMap()) {
    // An adapter the SDK lists without a status reads as not ready.
    const velmora::ads::AdapterState state =
        adapter ? adapter->InitializationState : velmora::ads::AdapterState::NotReady;
    engine::Log::Info("AdapterName: " + name + " AdapterStatus: " + std::string(velmora::ads::ToString(state)));
  }
  VelmoraAdsEventExecutor::EnqueueEvent([self] {
    if (GameController* game = self.Get()) game->OnAdsInitialized();
  });
}

void GameController::OnAdsInitialized() {
  RequestBannerAd();
  LoadInterstitial();
  RequestRewardVideo();
}

void GameController::RequestRewardVideo() {
  if (ShopPanelController* shop = shopPanelController) shop->RequestRewardVideo();
}

void GameController::RequestBannerAd() {
  engine::Log::Info("[GameController]RequestBannerAd");
  if (_bannerAd) {
    AdCommand("banner destroy", [&] { _bannerAd->Destroy(); });
    _bannerAd.reset();
  }
  const uint64_t generation = ++bannerGeneration_;
  engine::Ref<GameController> self(this);
  // A step for the main thread that runs only while this banner is current.
  auto onMain = [self, generation](void (GameController::*step)(orvex::EnumAdType)) {
    VelmoraAdsEventExecutor::EnqueueEvent([self, generation, step] {
      GameController* game = self.Get();
      if (game != nullptr && game->bannerGeneration_ == generation) (game->*step)(orvex::EnumAdType::Banner);
    });
  };
  try {
    _bannerAd = std::make_unique<velmora::ads::BannerAd>(kBannerAdUnitId, velmora::ads::AdSize::BANNER,
                                                         velmora::ads::AdPosition::Bottom);
  } catch (const std::exception& failure) {
    // No Java side for adverts: the game plays on without a banner.
    engine::Log::Warning(std::string("The banner advert could not be created: ") + failure.what());
    return;
  }
  velmora::ads::BannerAd& banner = *_bannerAd;
  banner.OnAdLoaded.Add("GameController", [onMain](EventSender, const EventArgs&) {
    engine::Log::Info("Banner Ad Loaded");
    onMain(&GameController::OnAdAvailable);
  });
  banner.OnAdFailedToLoad.Add("GameController", [onMain](EventSender, const VelmoraAdsError& error) {
    engine::Log::Info(ErrorLine(error));
    onMain(&GameController::OnAdNotAvailable);
  });
  banner.OnAdClosed.Add("GameController", [](EventSender, const EventArgs&) { engine::Log::Info("OnAdClosed"); });
  banner.OnAdDisplayed.Add("GameController", [](EventSender, const EventArgs&) { engine::Log::Info("Ad Displayed"); });
  banner.OnAdFailedToDisplay.Add("GameController",
                                 [](EventSender, const VelmoraAdsError& error) { engine::Log::Info(ErrorLine(error)); });
  banner.OnAdHide.Add("GameController", [](EventSender, const EventArgs&) { engine::Log::Info("OnAdHide"); });
  banner.OnAdLeftApplication.Add("GameController",
                                 [](EventSender, const EventArgs&) { engine::Log::Info("OnAdLeavingApplication"); });
  AdCommand("banner load", [&] { banner.LoadAd(); });
}

void GameController::HideBannerAd() {
  if (_bannerAd) AdCommand("banner hide", [&] { _bannerAd->Hide(); });
}

void GameController::LoadInterstitial() {
  engine::Log::Info("[gamecontroller] ShowInterstitial");
  if (_interstitialAd) {
    AdCommand("interstitial destroy", [&] { _interstitialAd->Destroy(); });
    _interstitialAd.reset();
  }
  _interstitialAvailable = false;
  const uint64_t generation = ++interstitialGeneration_;
  engine::Ref<GameController> self(this);
  // Runs `step` on the main thread while this interstitial is current.
  auto onMain = [self, generation](std::function<void(GameController&)> step) {
    VelmoraAdsEventExecutor::EnqueueEvent([self, generation, step = std::move(step)] {
      GameController* game = self.Get();
      if (game != nullptr && game->interstitialGeneration_ == generation) step(*game);
    });
  };
  try {
    _interstitialAd = std::make_unique<velmora::ads::InterstitialAd>(kInterstitialAdUnitId, kInterstitialAdUnitId);
  } catch (const std::exception& failure) {
    engine::Log::Warning(std::string("The interstitial advert could not be created: ") + failure.what());
    return;
  }
  velmora::ads::InterstitialAd& ad = *_interstitialAd;
  ad.OnAdLoaded.Add("GameController", [onMain](EventSender, const EventArgs&) {
    engine::Log::Info("_interstitialAd Loaded");
    onMain([](GameController& game) {
      game.OnAdAvailable(orvex::EnumAdType::Interstitial);
      game._interstitialAvailable = true;
    });
  });
  ad.OnAdFailedToLoad.Add("GameController", [onMain](EventSender, const VelmoraAdsError& error) {
    engine::Log::Info(ErrorLine(error));
    onMain([](GameController& game) { game.OnAdNotAvailable(orvex::EnumAdType::Interstitial); });
  });
  ad.OnAdClosed.Add("GameController", [onMain](EventSender, const EventArgs&) {
    engine::Log::Info("OnAdClosed");
    onMain([](GameController& game) { game.LoadInterstitial(); });
  });
  ad.OnAdDisplayed.Add("GameController", [](EventSender, const EventArgs&) { engine::Log::Info("Ad Displayed"); });
  ad.OnAdFailedToDisplay.Add("GameController", [onMain](EventSender, const VelmoraAdsError& error) {
    engine::Log::Info(ErrorLine(error));
    onMain([](GameController& game) { game.LoadInterstitial(); });
  });
  ad.OnAdLeavingApplication.Add("GameController",
                                [](EventSender, const EventArgs&) { engine::Log::Info("OnAdLeavingApplication"); });
  engine::Log::Info("Load Interstitial Ad");
  AdCommand("interstitial load", [&] { ad.Load(); });
}

void GameController::ShowInterstitial() {
  if (_interstitialAvailable && _interstitialAd) {
    AdCommand("interstitial show", [&] { _interstitialAd->Show(); });
  } else {
    LoadInterstitial();
  }
}

bool GameController::BannerIsCovered() const {
  // The shop, the skin panel, the game-over panel and the high scores hide
  // the banner while they are shown; a banner that finishes loading
  // meanwhile waits for the request made when they close.
  const bool shopShown = (shopPanelController != nullptr && shopPanelController->isActive) || IsShown(shopPanel);
  const bool skinsShown = skinPanelController != nullptr && skinPanelController->GetGameObject().ActiveInHierarchy();
  return shopShown || skinsShown || IsShown(gameoverPanel) || IsShown(highScorePanel);
}

void GameController::OnAdAvailable(orvex::EnumAdType adType) {
  engine::Log::Info("OnAdAvailable" + std::string(orvex::records::EnumToString(adType)));
  if (adType != orvex::EnumAdType::Banner || BannerIsCovered()) return;
  SetShown(bannerContainer, true);
  if (InGamePanelController* panel = ingamePanel.Get()) SetShown(panel->bannerContainer, true);
  if (_bannerAd) AdCommand("banner show", [&] { _bannerAd->Show(); });
}

void GameController::OnAdNotAvailable(orvex::EnumAdType adType) {
  if (adType != orvex::EnumAdType::Banner) return;
  SetShown(bannerContainer, false);
  if (InGamePanelController* panel = ingamePanel.Get()) SetShown(panel->bannerContainer, false);
  Invoke(kBannerRetryTimer, [this] { RequestBannerAd(); }, kBannerRetrySeconds);
}

void GameController::OnOrvexResponseEventReceived(const orvex::OrvexResponse& response) {
  if (!response.type || TrimmedLower(*response.type) != "advertisement") return;
  if (response.action != std::optional<std::string>("show")) return;
  engine::Log::Info("Showing ad based on Vexo response");
  ShowInterstitial();
}

}  // namespace skyhop
