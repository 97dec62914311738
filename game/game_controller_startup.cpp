// GameController: the wake sequence, the game configuration, the start-up
// requests, the payouts, the app-rating prompt and the test error report.
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/player_data_access.h"
#include "game/prefs_keys.h"
#include "sdk/core/orvex.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/player_data_update_reasons.h"
#include "sdk/tracking/orvex_tracking.h"

namespace skyhop {

namespace {

constexpr double kStartUpTimerDelay = 5.0;

/// The failure a null reference raises: thrown, never made by a real access.
class NullReferenceException : public std::runtime_error {
 public:
  NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object") {}
};

/// A configuration value that is missing, of the wrong kind or no number.
class GameConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The text of string field `name`; a JSON number carries no text.
const std::string& ConfigText(const nlohmann::json& config, const char* name) {
  auto found = config.find(name);
  if (found == config.end() || !found->is_string()) throw GameConfigError(std::string("no text in ") + name);
  return found->get_ref<const std::string&>();
}

/// A decimal number written with a dot ("1.5", "-2", "3e1"), the whole text.
float ParseDecimal(const std::string& text) {
  float value = 0.0f;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || begin == end || !std::isfinite(value)) {
    throw GameConfigError("not a number: " + text);
  }
  return value;
}

}  // namespace

void GameController::Awake() {
  engine::Log::Info("version: v1");
  const std::string developer = GetApp().GetSettings().GetString("developerMode");
  if (developer == "true" || developer == "1") developerMode = true;
  // The platform's own analytics and device statistics: this build has none
  // to switch off.
  SubscribeToSdkEvents();
  HideAppleLoginButton();
  GetAndApplyGameConfig();
  if (PlayerController* plane = player.Get()) {
    initialPosition = plane->GetTransform().Position();
    initialRotation = plane->GetTransform().Rotation();
  }
  SetupNewGame();
  const int audioState = GetApp().GetPrefs().GetInt(prefs::kAudioState, 1);
  engine::AudioSource* music = backgroundMusic.Get();
  if (audioState != 0) {
    isAudioOn = true;
    if (music != nullptr) {
      music->mute = false;
      if (!music->IsPlaying()) music->Play();
    }
  } else {
    isAudioOn = false;
    if (music != nullptr) {
      music->mute = true;
      if (!music->IsPlaying()) music->Play();  // silently, so unmuting resumes it
    }
  }
  ShowAudioIcon();
}

void GameController::Start() { engine::Log::Info("Start"); }

void GameController::GetAndApplyGameConfig() {
  auto& sdk = orvex::Orvex::Instance();
  try {
    const std::optional<std::string> text = sdk.GetConfigAll(false);
    if (!text) throw GameConfigError("no configuration");
    nlohmann::json config = nlohmann::json::parse(*text);
    if (!config.is_object()) throw GameConfigError("the configuration is not an object");
    obsitcleSpawnFrequency = ParseDecimal(ConfigText(config, "obsitcleSpawnFrequency"));
    const float jumpForce = ParseDecimal(ConfigText(config, "playerJumpForce"));
    if (PlayerController* plane = player.Get()) plane->jumpForce = jumpForce;
    const std::string& gameName = ConfigText(config, "gameName");
    if (engine::TextLabel* title = gameTitleText.Get()) title->text = gameName;
    const int64_t version = sdk.GetFeaturesVersionId("gameConfig");
    engine::Log::Info("Game Config Version Id: " + std::to_string(version));
  } catch (const std::exception&) {
    engine::Log::Info("Setup Config Failed");
  }
}

void GameController::InitComponents() {
  engine::Log::Info("[GameController]InitComponents");
  engine::Log::Info("init facebook");
  InitFacebook();
  auto& sdk = orvex::Orvex::Instance();
  sdk.RequestServerTime();
  sdk.RequestTieredEvents();
  sdk.RequestDailyBonus();
  sdk.RequestLocalization(GetApp().GetPrefs().GetString(prefs::kCurrentLocale, prefs::kDefaultLocale), true);
  SavePrivateGameState();
  sdk.SetCurrencyLimit(kDiamondsCurrencyId, 5000);
  SetLabelOf(platformLoginButton.Get(), "PLAY GAMES LOGIN");
  SetLabelOf(platformLogoutButton.Get(), "PLAY GAMES LOGOUT");
  RememberedPlatformSignIn();
  SetupRemoteConfig();
  Invoke(kForceNonLethalTimer, [this] { ForceNonLethal(); }, kStartUpTimerDelay);
  RequestVelmoraConnectUserInfo();
  Invoke(kShowAppRateTimer, [this] { ShowAppRate(); }, kStartUpTimerDelay);
}

void GameController::AddTappersToInventory() {
  GameInventory().Add(kTappersItemId, tempTapperScore, orvex::PlayerDataUpdateReasons::LevelComplete,
                      "Game Over Screen");
  tempTapperScore = 0;
}

void GameController::ShowAppRate() {
  const std::string feedback = GetApp().GetSettings().GetString("ratingPageUrl");
  orvex::Orvex::Instance().ShowAppRatePopup("Never", "Remind me later",
                                            "Are you enjoying Skyhop Plane? Give us a review!", feedback, 3, 6);
}

void GameController::ForceNonLethal() {
  orvex::OrvexTracking::Error("nonLethal", "forcedCrash")
      .AddErrorCode("9999")
      .AddMessage("Testing non lethal crash reporting")
      .Track();
  // The test report: the timer runner catches it, the log reports it as a
  // non-fatal failure, and the game goes on.
  throw NullReferenceException();
}

void GameController::RequestDailyBonus() { orvex::Orvex::Instance().RequestDailyBonus(); }

void GameController::ShowDailyBonus() { orvex::Orvex::Instance().ShowDailyBonus(); }

}  // namespace skyhop
