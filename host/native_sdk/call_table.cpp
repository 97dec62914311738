#include "host/native_sdk/call_table.h"

#include <map>

namespace host {

const std::vector<NativeMethodSpec>& NativeCallTable() {
  static const std::vector<NativeMethodSpec> table = {
      // start-up, identity, environment
      {"setStagingEnvironment", {""}},
      {"setProductionEnvironment", {""}},
      {"setPluginInformation", {"SS"}},
      {"setApplicationPackageName", {"S"}},
      {"init", {"BB", "BBS"}},
      {"registerDevice", {"S"}},
      {"confirmUserIdChange", {""}},
      {"setUserId", {"SS"}},
      {"getUserId", {""}, true},
      {"getUserProvider", {""}, true},
      {"getDeviceId", {""}, true},
      {"getOrvexUserId", {""}, true},
      {"addExternalId", {"SS"}},
      {"removeExternalId", {"S"}},
      {"getFeatureVersionId", {"S"}, true},
      // configuration, remote configuration
      {"requestGameConfig", {""}},
      {"getConfigAll", {"B"}, true},
      {"getConfigValue", {"S"}, true},
      {"requestFirebaseRemoteConfig", {"L"}},
      {"setFirebaseRemoteConfigDefaults", {"S"}},
      {"getBooleanFirebaseRemoteConfig", {"SS"}, true},
      {"getDoubleFirebaseRemoteConfig", {"SS"}, true},
      {"getLongFirebaseRemoteConfig", {"SS"}, true},
      {"getStringFirebaseRemoteConfig", {"SS"}, true},
      {"getFirebaseInstanceId", {""}, true},
      // consent, permissions, system screens
      {"checkPrivacyPolicy", {""}},
      {"showPrivacyPolicySettings", {""}},
      {"savePrivValue", {"I"}},
      {"getPrivValue", {""}, true},
      {"checkAgeGate", {"BI"}},
      {"requestDangerousPermission", {"SSS"}},
      {"showAppSettings", {""}},
      {"showNativeDialog", {"SSS"}},
      // tracking, diagnostics
      {"trackEvent", {"SS"}},
      {"recordCustomException", {"SSS"}},
      {"recordFPSValue", {"D"}},
      {"clearLog", {""}, true},
      {"getLog", {""}, true},
      // app promotion
      {"requestMoreApps", {""}},
      {"playMoreApps", {""}},
      // player data
      {"updatePlayerData", {""}},
      {"getWallet", {""}, true},
      {"getInventory", {""}, true},
      {"processUserDataTransactions", {"SSSSSS"}},
      {"addCurrencyToWallet", {"IISSSSS"}},
      {"subtractCurrencyFromWallet", {"IISSSSS"}},
      {"addItemToInventory", {"IISSSSS"}},
      {"subtractItemFromInventory", {"IISSSSS"}},
      {"createUniqueItem", {"IS"}, true},
      {"addUniqueItemToInventory", {"SSSSSS"}},
      {"updateUniqueItemFromInventory", {"SSSSSS"}},
      {"removeUniqueItemFromInventory", {"SSSSSS"}},
      {"buyBundle", {"ISSSSSS"}},
      {"openGacha", {"ISSSSS"}},
      {"setCurrencyLimit", {"II"}},
      {"setItemLimit", {"II"}},
      {"resetPlayerData", {""}},
      {"resetWallet", {""}},
      {"resetInventory", {""}},
      {"resetData", {""}},
      // game data, missions
      {"getOrvexGameData", {""}, true},
      {"getContainersConfiguration", {""}, true},
      {"getMissionsConfiguration", {""}, true},
      {"getUserAllContainerProgress", {""}, true},
      {"getUserAllMissionProgress", {""}, true},
      {"updateContainerAndMissionProgress", {"SSSSSS"}},
      {"updateContainerProgress", {"SSSSS"}},
      {"updateMissionProgress", {"SSSSS"}},
      {"claimContainersReward", {"SSSSS"}},
      {"claimMissionsReward", {"SSSSS"}},
      {"resetMissionData", {""}},
      // user data, game state, login
      {"requestUserData", {""}},
      {"mergeUserData", {"SS"}},
      {"showMergeConflictDialog", {"SSSSS"}},
      {"showSyncErrorDialog", {"SSS", "SSSSS"}},
      {"setPrivateGameState", {"S"}},
      {"getPrivateGameState", {""}, true},
      {"setPublicGameState", {"S"}},
      {"getPublicGameState", {""}, true},
      {"getOtherUsersGameState", {"SS"}},
      {"userLogin", {"SSSS"}},
      {"userLogout", {"B"}},
      {"userPlayAsGuest", {""}},
      {"showUnauthorizedDialog", {"SSSS"}},
      {"isLoggedIn", {""}, true},
      {"loginVelmoraConnect", {"S"}},
      {"logoutVelmoraConnect", {""}},
      {"getUserInfo", {""}},
      {"openDashboard", {""}},
      // live operations
      {"requestDailyBonus", {""}},
      {"showDailyBonus", {""}},
      {"getDailyBonusConfig", {""}, true},
      {"collectDailyBonus", {""}},
      {"requestSplashScreen", {"S"}},
      {"showSplashScreen", {""}},
      {"requestPromotions", {""}},
      {"getAllPromotions", {""}, true},
      {"getBundlePromotion", {"I"}, true},
      {"showPromotionScreen", {"I"}},
      {"requestTieredEvents", {""}},
      {"getAllTieredEvents", {""}, true},
      {"getTieredEventProgress", {"I"}, true},
      {"showTieredEventProgress", {"I"}},
      {"claimTierReward", {"II"}},
      {"claimToken", {"SS"}},
      {"requestServerTime", {""}},
      {"getImagePath", {"S"}, true},
      {"requestImage", {"SIS"}},
      {"clearDiskCache", {""}},
      {"preloadItemAndBundleImages", {""}},
      {"requestAssetBundles", {""}},
      {"getAssetBundles", {""}, true},
      {"requestLocalization", {"SB"}},
      {"getLocalization", {"SS"}, true},
      {"getLocalizationArgs", {"SSS"}, true},
      {"getLocalizationMap", {"SSS"}, true},
      {"showZendeskWebViewHelpCenter", {"SS"}},
      {"showAppRatePopup", {"SSSSII"}},
      {"enableNotifications", {""}},
      {"disableNotification", {""}},
  };
  return table;
}

const NativeMethodSpec* FindNativeMethod(const std::string& name) {
  static const std::map<std::string, const NativeMethodSpec*> byName = [] {
    std::map<std::string, const NativeMethodSpec*> map;
    for (const NativeMethodSpec& spec : NativeCallTable()) map[spec.name] = &spec;
    return map;
  }();
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

namespace {

bool Matches(char letter, const bridge::JValue& value) {
  switch (value.Type()) {
    case bridge::JType::Null: return letter == 'S';
    case bridge::JType::String: return letter == 'S';
    case bridge::JType::Bool: return letter == 'B';
    case bridge::JType::Int: return letter == 'I' || letter == 'L' || letter == 'D';
    case bridge::JType::Long: return letter == 'L' || letter == 'D';
    case bridge::JType::Float: return letter == 'D';
    case bridge::JType::Double: return letter == 'D';
    default: return false;
  }
}

const char* KindName(const bridge::JValue& value) {
  switch (value.Type()) {
    case bridge::JType::Null: return "null";
    case bridge::JType::Bool: return "boolean";
    case bridge::JType::Int: return "int";
    case bridge::JType::Long: return "long";
    case bridge::JType::Float: return "float";
    case bridge::JType::Double: return "double";
    case bridge::JType::String: return "String";
    case bridge::JType::Object: return "Object";
    case bridge::JType::StringArray: return "String[]";
  }
  return "?";
}

}  // namespace

bool ArgumentsMatch(const std::string& letters, const bridge::JArgs& args) {
  if (letters.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!Matches(letters[i], args[i])) return false;
  }
  return true;
}

const std::string* MatchingArgumentList(const NativeMethodSpec& spec, const bridge::JArgs& args) {
  for (const std::string& letters : spec.argumentLists) {
    if (ArgumentsMatch(letters, args)) return &letters;
  }
  return nullptr;
}

std::string DescribeArguments(const bridge::JArgs& args) {
  std::string text = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) text += ", ";
    text += KindName(args[i]);
  }
  return text + ")";
}

}  // namespace host
