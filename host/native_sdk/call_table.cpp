/*
 * Describes the native methods by name and argument letters, and checks calls against that
 * description. A method name is first turned into its spec, then the call's arguments are compared
 * with each of the spec's letter lists until one fits. The spec table and the name index are built
 * once, on first use, and handed out by reference or pointer, so callers may keep what they get.
 * Two further helpers work on the arguments alone: one repairs text that is not valid UTF-8, the
 * other spells out the argument types for messages.
 */
#include "host/native_sdk/call_table.h"

#include <map>

namespace host {

const std::vector<NativeMethodSpec>& NativeCallTable() {
  // A list of {""} means one accepted form with no arguments: the empty string has size 0 and so
  // matches an empty call. An empty outer list would match no call at all. Methods with overloads
  // list one string per form, as init does with BB and BBS.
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
  // The index stores pointers into the table, which is a function-local static that is never
  // resized, so they stay valid until the program ends. The lambda runs on the first call only.
  static const std::map<std::string, const NativeMethodSpec*> byName = [] {
    std::map<std::string, const NativeMethodSpec*> map;
    // Assignment means that if a name stood in the table twice, the later row would replace the
    // earlier one here. Overloads therefore belong in one row's argument lists, not in rows of
    // their own.
    for (const NativeMethodSpec& spec : NativeCallTable()) map[spec.name] = &spec;
    return map;
  }();
  // The lookup is exact and case-sensitive.
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

namespace {

bool Matches(char letter, const bridge::JValue& value) {
  switch (value.Type()) {
    // Null fits only a string argument; the other letters stand for primitives, which cannot be
    // null in Java.
    case bridge::JType::Null: return letter == 'S';
    case bridge::JType::String: return letter == 'S';
    case bridge::JType::Bool: return letter == 'B';
    case bridge::JType::Int: return letter == 'I' || letter == 'L' || letter == 'D';
    case bridge::JType::Long: return letter == 'L' || letter == 'D';
    case bridge::JType::Float: return letter == 'D';
    case bridge::JType::Double: return letter == 'D';
    // Objects and string arrays have no letter, so a call that passes one matches no list.
    default: return false;
  }
}

// Gives the type names as Java spells them, for use in messages. This describes the value passed,
// not the letter expected, so a null shows as "null" even where a string was accepted.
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
  // The count is compared first, which also keeps letters[i] within range in the loop. For "SIS",
  // the call (String, int, null) matches, while (String, int) is turned down here.
  if (letters.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!Matches(letters[i], args[i])) return false;
  }
  return true;
}

const std::string* MatchingArgumentList(const NativeMethodSpec& spec, const bridge::JArgs& args) {
  // The first list that fits wins, in the order of the spec. Five strings for showSyncErrorDialog
  // fail "SSS" on the count and then match "SSSSS". The pointer returned refers to the spec's own
  // string and lives as long as the spec.
  for (const std::string& letters : spec.argumentLists) {
    if (ArgumentsMatch(letters, args)) return &letters;
  }
  return nullptr;
}

namespace {

/// Length of the valid UTF-8 sequence at `at`, or 0.
std::size_t SequenceLength(const std::string& text, std::size_t at) {
  // Plain char may be signed, in which case bytes from 0x80 up would compare as negative; the cast
  // makes the range tests below work.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  // Leads 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms,
  // so these give 0. Leads above 0xF4 come out as 3 here and are turned down by the next line.
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  // The size test also rejects a sequence cut off by the end of the text, before its missing bytes
  // would be read.
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  // At least two bytes are known to be present here, since ASCII has already returned. The first
  // continuation byte alone settles the remaining cases: E0 9F BF would be U+07FF, which fits in
  // two bytes, and F4 90 80 80 would be U+110000.
  unsigned char second = byte(at + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // surrogates
  if (lead == 0xF0 && second < 0x90) return 0;   // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
  return length;
}

}  // namespace

bridge::JArgs WithValidText(const bridge::JArgs& args) {
  // The caller's arguments stay untouched; repairs are made in this copy, and values other than
  // strings pass through as they are.
  bridge::JArgs result = args;
  for (bridge::JValue& value : result) {
    if (value.Type() != bridge::JType::String) continue;
    const std::string& text = value.AsString();
    std::string fixed;
    bool changed = false;
    // The loop header has no step: each branch must move `at` forward itself, or the loop would
    // not end.
    for (std::size_t at = 0; at < text.size();) {
      std::size_t length = SequenceLength(text, at);
      if (length == 0) {
        fixed += "\xEF\xBF\xBD";
        changed = true;
        // Only one byte is skipped, so a valid character right after a bad byte survives: E2 41
        // becomes U+FFFD followed by "A". A lone E2 82 at the end yields two U+FFFD, one per byte.
        ++at;
      } else {
        fixed.append(text, at, length);
        at += length;
      }
    }
    // The value is replaced only after the scan, because `text` may refer to the string inside it.
    if (changed) value = bridge::JValue(std::move(fixed));
  }
  return result;
}

// Separators go before each argument but the first, so no arguments give "()" and an int with a
// null gives "(int, null)".
std::string DescribeArguments(const bridge::JArgs& args) {
  std::string text = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) text += ", ";
    text += KindName(args[i]);
  }
  return text + ")";
}

}  // namespace host
