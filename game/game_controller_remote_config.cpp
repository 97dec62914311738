// GameController: the remote configuration's local defaults and the request
// for its values, made once the SDK is initialised.
#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/prefs.h"
#include "game/game_controller.h"
#include "game/game_secrets.h"
#include "sdk/core/orvex.h"
#include "sdk/live_ops/firebase_remote_config_helper.h"

namespace skyhop {

namespace {
/// Set once the defaults were handed to the SDK on this installation.
constexpr const char* kDefaultsSetKey = "firebaseConfigDefaultsSet";
/// Cache expiration of the remote values, in the remote service's unit.
constexpr int64_t kCacheExpiration = 60;
}  // namespace

void GameController::SetupRemoteConfig() {
  orvex::FirebaseRemoteConfigHelper::Values defaults;
  defaults["showSkyhopWheel"] = false;
  defaults["skyhopWheelButtonText"] = "The Wheel";
  defaults[GameSecrets::kSecret1Key] = GameSecrets::Secret1();
  defaults[GameSecrets::kSecret2Key] = GameSecrets::Secret2();
  engine::Prefs& prefs = GetApp().GetPrefs();
  orvex::FirebaseRemoteConfigHelper config = orvex::Orvex::Instance().GetFirebaseRemoteConfig();
  if (prefs.GetInt(kDefaultsSetKey, 0) != 0) {
    config.RequestRemoteConfig(kCacheExpiration);
    return;
  }
  config.SetDefaults(defaults);
  config.RequestRemoteConfig(kCacheExpiration);
  prefs.SetInt(kDefaultsSetKey, 1);
}

}  // namespace skyhop
