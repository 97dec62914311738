#pragma once
// The receiver's native messages in families, as its dispatch table groups
// them. Each family is one fuzz target (fuzz/CMakeLists.txt reads the family
// names from the lines below); every target checks at start that the
// families hold every message of the table exactly once, so a message added
// to the table without a family stops the fuzz run.

#include <string>
#include <utility>
#include <vector>

namespace fuzzing {

using MessageFamily = std::pair<std::string, std::vector<std::string>>;

inline const std::vector<MessageFamily>& MessageFamilies() {
  static const std::vector<MessageFamily> families = {
      {"initialization", {"InitializationCompleted", "UserIdChangeRequest", "UserIdChangeCompleted", "GameVersionStatus"}},
      {"account", {"VelmoraLoginSuccessful", "VelmoraLoginFailed"}},
      {"adverts", {"AdsInitialized", "AdAvailable", "AdNotAvailable", "AdStart", "AdFinished", "OpenParentalGate"}},
      {"config", {"ConfigUpdated", "ConfigError", "FirebaseRemoteConfigUpdated"}},
      {"game_data", {"OrvexGameDataAvailable", "OrvexGameDataError"}},
      {"missions", {"MissionConfigurationAvailable", "MissionConfigurationNotAvailable", "MissionConfigurationError"}},
      {"user_data", {"UserDataAvailable", "UserDataError", "UserDataMergeConflict", "UserDataMergeSuccessful",
                     "UserDataMergeFailed", "UserDataHandleMerge", "UserDataSyncError", "UserDataLockError",
                     "PlayerDataUpdated", "PlayerDataNewUniqueItem", "PlayerDataEmptyGacha", "GameStateUpdated",
                     "OtherUsersGameStateLoaded", "MissionDataUpdated"}},
      {"social_login", {"LoginSuccessful", "LoginFailed", "RequestLogin", "LogoutSuccessful", "LogoutFailed",
                        "AuthenticationError"}},
      {"consent", {"AgeGateStatus", "PrivacyPolicyStatus"}},
      {"splash_screens", {"SplashScreenAvailable", "SplashScreenNotAvailable", "SplashScreenOpen", "SplashScreenClosed",
                          "SplashScreenOpenShop", "SplashScreenData", "SplashScreenError"}},
      {"daily_bonus", {"DailyBonusAvailable", "DailyBonusNotAvailable", "DailyBonusOpen", "DailyBonusClosed",
                       "DailyBonusReward", "DailyBonusError"}},
      {"deep_links", {"DeepLinkReceived", "RewardTokenReceived", "RewardTokenClaimed", "RewardTokenClaimFailed"}},
      {"images", {"ImageLoadSuccess", "ImageLoadFailed", "ImagePreloadingCompleted"}},
      {"server_time", {"ServerTimeRequestSuccess", "ServerTimeRequestFailed"}},
      {"promotions", {"PromotionsAvailable", "PromotionsNotAvailable", "PromotionAmountBought"}},
      {"tiered_events", {"TieredEventsAvailable", "TieredEventsNotAvailable", "TieredEventUpdated",
                         "TieredEventProgressOpen", "TieredEventProgressClosed", "TieredEventsError"}},
      {"asset_bundles", {"AssetBundlesAvailable", "AssetBundlesNotAvailable"}},
      {"localization", {"LocalizationAvailable", "LocalizationNotAvailable", "LocalizationError"}},
      {"responses", {"OnResponseReceived", "PermissionResponse"}},
      {"status_checks", {"InvokeAgeGateStatus", "InvokePrivacyPolicyStatus"}},
  };
  return families;
}

}  // namespace fuzzing
