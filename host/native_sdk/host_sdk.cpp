/*
 * Dispatches the native SDK's calls by method name. Names in the Handlers table are requests:
 * Handle notes the method, clears the ids of the previous request, logs the name and runs the
 * handler, which answers through the outbox. Other names are getters, which Get answers directly
 * with a string or with nothing. The remaining functions serve these two paths: argument reading,
 * localization with placeholders, the failure answer for a store error, and the stored consent
 * state. Handlers and their helpers share currentMethod_ and ids_, so a failure deep in a request
 * can still name its method and echo its ids.
 */
#include "host/native_sdk/host_sdk.h"

#include <climits>
#include <ctime>
#include <map>
#include <set>
#include <string_view>

#include "engine/json_depth.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/player_data_support.h"
#include "host/native_sdk/random_source.h"

namespace host {

using nlohmann::json;

// An argument beyond the end and a null both count as absent, so callers may pass shorter lists.
// An empty string is kept as a present value.
std::optional<std::string> OptString(const bridge::JArgs& args, std::size_t index) {
  if (index >= args.size() || args[index].IsNull()) return std::nullopt;
  return args[index].AsString();
}

// For callers that need not tell an absent argument from an empty one.
std::string Str(const bridge::JArgs& args, std::size_t index) { return OptString(args, index).value_or(""); }

// Gives the calendar day in the machine's time zone, so the same second can fall on different
// dates on two hosts. localtime_r fills a local struct instead of the shared one that localtime
// returns.
std::string LocalDate(int64_t seconds) {
  std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  // "2024-05-31" takes 10 characters and the terminator, so 16 leaves some room.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

HostSdk::HostSdk(Store& store, const Content& content, RandomSource& random, std::string device)
    : store_(store), content_(content), random_(random), device_(std::move(device)) {}

// The table also decides what counts as a request: IsGetter is true for every name missing from
// it. A new request must be added here, or Handle returns without running or logging anything.
// Methods that need no reaction are listed with Nothing for the same reason.
const std::map<std::string, HostSdk::Handler>& HostSdk::Handlers() {
  // Built once, on the first call, and then shared by all instances; it holds member pointers, so
  // the object is supplied at the call in Handle.
  static const std::map<std::string, Handler> handlers = {
      // start-up and identity
      {"setStagingEnvironment", &HostSdk::Nothing},
      {"setProductionEnvironment", &HostSdk::Nothing},
      {"setPluginInformation", &HostSdk::Nothing},
      {"setApplicationPackageName", &HostSdk::Nothing},
      {"init", &HostSdk::Init},
      {"registerDevice", &HostSdk::Nothing},
      {"confirmUserIdChange", &HostSdk::ConfirmUserIdChange},
      {"setUserId", &HostSdk::SetUserId},
      {"addExternalId", &HostSdk::AddExternalId},
      {"removeExternalId", &HostSdk::RemoveExternalId},
      // configuration
      {"requestGameConfig", &HostSdk::RequestGameConfig},
      {"requestFirebaseRemoteConfig", &HostSdk::RequestFirebaseRemoteConfig},
      {"setFirebaseRemoteConfigDefaults", &HostSdk::SetFirebaseRemoteConfigDefaults},
      // consent and system screens (without screens installed)
      {"checkPrivacyPolicy", &HostSdk::CheckPrivacyPolicy},
      {"showPrivacyPolicySettings", &HostSdk::Nothing},
      {"savePrivValue", &HostSdk::SavePrivValue},
      {"checkAgeGate", &HostSdk::CheckAgeGate},
      {"requestDangerousPermission", &HostSdk::RequestDangerousPermission},
      {"showAppSettings", &HostSdk::Nothing},
      {"showNativeDialog", &HostSdk::Nothing},
      // tracking
      {"trackEvent", &HostSdk::TrackEvent},
      {"recordCustomException", &HostSdk::RecordCustomException},
      {"recordFPSValue", &HostSdk::RecordFpsValue},
      {"requestMoreApps", &HostSdk::RequestMoreApps},
      {"playMoreApps", &HostSdk::Nothing},
      // player data
      {"updatePlayerData", &HostSdk::UpdatePlayerData},
      {"processUserDataTransactions", &HostSdk::ProcessTransactions},
      {"addCurrencyToWallet", &HostSdk::AddCurrency},
      {"subtractCurrencyFromWallet", &HostSdk::SubtractCurrency},
      {"addItemToInventory", &HostSdk::AddItem},
      {"subtractItemFromInventory", &HostSdk::SubtractItem},
      {"addUniqueItemToInventory", &HostSdk::AddUnique},
      {"updateUniqueItemFromInventory", &HostSdk::UpdateUnique},
      {"removeUniqueItemFromInventory", &HostSdk::RemoveUnique},
      {"buyBundle", &HostSdk::BuyBundle},
      {"openGacha", &HostSdk::OpenGacha},
      {"setCurrencyLimit", &HostSdk::SetCurrencyLimit},
      {"setItemLimit", &HostSdk::SetItemLimit},
      {"resetPlayerData", &HostSdk::ResetPlayerData},
      {"resetWallet", &HostSdk::ResetWallet},
      {"resetInventory", &HostSdk::ResetInventory},
      {"resetData", &HostSdk::ResetData},
      // missions
      {"updateContainerAndMissionProgress", &HostSdk::UpdateContainerAndMissionProgress},
      {"updateContainerProgress", &HostSdk::UpdateContainerProgress},
      {"updateMissionProgress", &HostSdk::UpdateMissionProgress},
      {"claimContainersReward", &HostSdk::ClaimContainersReward},
      {"claimMissionsReward", &HostSdk::ClaimMissionsReward},
      {"resetMissionData", &HostSdk::ResetMissionData},
      // user data and login
      {"requestUserData", &HostSdk::RequestUserData},
      {"mergeUserData", &HostSdk::MergeUserData},
      {"showMergeConflictDialog", &HostSdk::Nothing},
      {"showSyncErrorDialog", &HostSdk::Nothing},
      {"setPrivateGameState", &HostSdk::SetPrivateGameState},
      {"setPublicGameState", &HostSdk::SetPublicGameState},
      {"getOtherUsersGameState", &HostSdk::GetOtherUsersGameState},
      {"userLogin", &HostSdk::UserLogin},
      {"userLogout", &HostSdk::UserLogout},
      {"userPlayAsGuest", &HostSdk::UserPlayAsGuest},
      {"showUnauthorizedDialog", &HostSdk::Nothing},
      {"loginVelmoraConnect", &HostSdk::LoginVelmoraConnect},
      {"logoutVelmoraConnect", &HostSdk::LogoutVelmoraConnect},
      {"getUserInfo", &HostSdk::GetUserInfo},
      {"openDashboard", &HostSdk::Nothing},
      // live operations
      {"requestDailyBonus", &HostSdk::RequestDailyBonus},
      {"showDailyBonus", &HostSdk::ShowDailyBonus},
      {"collectDailyBonus", &HostSdk::CollectDailyBonus},
      {"requestSplashScreen", &HostSdk::RequestSplashScreen},
      {"showSplashScreen", &HostSdk::ShowSplashScreen},
      {"requestPromotions", &HostSdk::RequestPromotions},
      {"showPromotionScreen", &HostSdk::Nothing},
      {"requestTieredEvents", &HostSdk::RequestTieredEvents},
      {"showTieredEventProgress", &HostSdk::ShowTieredEventProgress},
      {"claimTierReward", &HostSdk::ClaimTierReward},
      {"claimToken", &HostSdk::ClaimToken},
      {"requestServerTime", &HostSdk::RequestServerTime},
      {"requestImage", &HostSdk::RequestImage},
      {"clearDiskCache", &HostSdk::Nothing},
      {"preloadItemAndBundleImages", &HostSdk::PreloadImages},
      {"requestAssetBundles", &HostSdk::RequestAssetBundles},
      {"requestLocalization", &HostSdk::RequestLocalization},
      {"showZendeskWebViewHelpCenter", &HostSdk::Nothing},
      {"showAppRatePopup", &HostSdk::Nothing},
      {"enableNotifications", &HostSdk::SetNotifications},
      {"disableNotification", &HostSdk::SetNotifications},
  };
  return handlers;
}

bool HostSdk::IsGetter(const std::string& method) { return Handlers().count(method) == 0; }

void HostSdk::Handle(const std::string& method, const bridge::JArgs& args, Outbox& out) {
  auto found = Handlers().find(method);
  if (found == Handlers().end()) return;  // a getter: nothing to answer later
  // Set before the handler runs because failure texts and BeginChange read it.
  currentMethod_ = method;
  // Without this, a request that fails before it has read its own ids could echo those of the
  // request before it.
  ids_ = {};
  log.push_back(method);
  // Trims in blocks: the 501st entry removes the oldest 100 and leaves 401, so the front is not
  // erased on every call.
  if (log.size() > 500) log.erase(log.begin(), log.begin() + 100);
  (this->*(found->second))(args, out);
}

void HostSdk::Nothing(const bridge::JArgs&, Outbox&) {}

namespace {

// Capitalised, unlike the "true" and "false" that json's dump() gives. Callers that compare the
// text depend on the difference.
std::string BoolText(bool value) { return value ? "True" : "False"; }

/// The longest text a substitution gives; the rest is cut (at a character's
/// start) so a few arguments that repeat a placeholder cannot blow it up.
constexpr std::size_t kMaxLocalizedBytes = 64 * 1024;

/// `text` with each "{name}" that `lookup` knows replaced by its value, in
/// one pass: substituted values are never searched again.
template <class Lookup>
std::string SubstituteAll(const std::string& text, Lookup&& lookup) {
  std::string out;
  std::size_t at = 0;
  // The size test ends the loop once the result is over the limit, however many placeholders are
  // left.
  while (at < text.size() && out.size() <= kMaxLocalizedBytes) {
    const std::size_t open = text.find('{', at);
    if (open == std::string::npos) {
      out.append(text, at, std::string::npos);
      break;
    }
    out.append(text, at, open - at);
    // Looks for either brace, so a placeholder is always the innermost pair. In "{a{0}" the search
    // from the first brace meets another '{', the first is copied as plain text, and "{0}" is then
    // found on its own.
    const std::size_t close = text.find_first_of("{}", open + 1);
    const std::string* value =
        close != std::string::npos && text[close] == '}' ? lookup(std::string_view(text).substr(open + 1, close - open - 1)) : nullptr;
    if (value) {
      // One byte more than the limit is enough to show that the result is too long, without
      // copying the whole of a huge value.
      out.append(*value, 0, kMaxLocalizedBytes + 1);
      // Continues behind the placeholder, so a value that itself contains "{1}" is left as it is.
      at = close + 1;
    } else {
      // Only the brace is copied, and the scan resumes right behind it. Unknown names therefore
      // come out unchanged, and a valid placeholder further inside is still found.
      out.push_back('{');
      at = open + 1;
    }
  }
  if (out.size() > kMaxLocalizedBytes) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts at
    // byte 65535, the byte at 65536 is such a continuation; the loop steps back to 65535 and the
    // whole character is dropped, not split.
    std::size_t cut = kMaxLocalizedBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

// Strings are given without JSON quotes; other values keep their JSON form, so 5 becomes "5" and
// null becomes "null".
std::string ValueText(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

std::string HostSdk::Locale() const {
  std::optional<std::string> stored = store_.DeviceValue("locale");
  // value_or() takes a finished argument, so the default is read even when a locale is stored: the
  // localization document must always have a string defaultLocale.
  return stored.value_or(content_.Document("localization")["defaultLocale"].get<std::string>());
}

// Uses only the current locale's table. If the table or the key is missing the caller's fallback
// is returned; the default locale is not tried as a second choice.
std::string HostSdk::Localize(const std::string& key, const std::string& fallback) const {
  const json* table = content_.LocalizationTable(Locale());
  if (!table) return fallback;
  auto found = table->find(key);
  return found == table->end() ? fallback : found->get<std::string>();
}

// Answers at once and sends no events. An empty result means that there is no value, or that the
// method is not known here; several getters give a textual default such as "0" instead.
NativeResult HostSdk::Get(const std::string& method, const bridge::JArgs& args) {
  int64_t player = Player();
  if (method == "getUserId") {
    // An id set for the player comes before the stored one, and the last resort is built from the
    // player number, so there is always an answer. getOrvexUserId below uses the number alone.
    if (auto custom = store_.PlayerValue(player, "customUserId")) return custom;
    return store_.PlayerValue(player, "orvexUserId").value_or("orvex-" + std::to_string(player));
  }
  if (method == "getUserProvider") {
    // The account is stored per device and wins over the provider kept with the player.
    if (auto account = store_.DeviceValue("accountProvider")) return account;
    return store_.PlayerValue(player, "customProvider");
  }
  if (method == "getDeviceId") return "device-" + device_;
  if (method == "getOrvexUserId") return "orvex-" + std::to_string(player);
  if (method == "getFeatureVersionId") {
    const json& config = content_.Document("game_config");
    auto versions = config.find("featureVersions");
    std::string name = Str(args, 0);
    if (versions != config.end() && versions->contains(name)) return std::to_string((*versions)[name].get<int64_t>());
    return "0";
  }
  if (method == "getConfigAll") return ConfigAll(args.at(0).AsBool()).dump();
  if (method == "getConfigValue") {
    const json& config = content_.Document("game_config");
    std::string key = Str(args, 0);
    if (!config.contains(key)) return std::nullopt;
    const json& value = config[key];
    // A string setting is returned bare; numbers, objects and the like are returned as JSON text.
    return value.is_string() ? value.get<std::string>() : value.dump();
  }
  if (method == "getBooleanFirebaseRemoteConfig" || method == "getDoubleFirebaseRemoteConfig" ||
      method == "getLongFirebaseRemoteConfig" || method == "getStringFirebaseRemoteConfig") {
    std::optional<std::string> raw = RemoteValue(Str(args, 0));
    if (!raw) return std::nullopt;
    // The stored value is JSON text whose type need not match the getter, so each branch below
    // converts from whatever type it finds.
    json value = json::parse(*raw, nullptr, false);
    if (method == "getBooleanFirebaseRemoteConfig") {
      if (value.is_boolean()) return BoolText(value.get<bool>());
      // Exactly these two spellings count as true; "TRUE" or "1" as a string gives "False", while
      // the number 1 gives "True" in the next line.
      if (value.is_string()) return BoolText(value.get<std::string>() == "true" || value.get<std::string>() == "True");
      return BoolText(value.is_number() && value.get<double>() != 0);
    }
    if (method == "getLongFirebaseRemoteConfig") {
      // Must come before the integer branch: is_number_integer() is also true for unsigned values,
      // and 9223372036854775808 read as int64_t would come out negative. It is held at the largest
      // signed value instead.
      if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return "9223372036854775807";
      if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
      if (value.is_number()) {
        // Whole part of a decimal value, held inside the 64-bit range.
        double number = value.get<double>();
        // Casting a double outside the int64_t range is undefined, so values from 9.2e18 on, a
        // little inside the real bound, are answered with the extreme. Below that the cast drops
        // the fraction: 12.9 gives "12" and -12.9 gives "-12".
        if (!(number > -9.2e18 && number < 9.2e18)) return number > 0 ? "9223372036854775807" : "-9223372036854775808";
        return std::to_string(static_cast<int64_t>(number));
      }
      return "0";
    }
    if (method == "getDoubleFirebaseRemoteConfig") return value.is_number() ? value.dump() : "0";
    return value.is_string() ? value.get<std::string>() : value.dump();
  }
  if (method == "getFirebaseInstanceId") {
    return content_.Document("remote_config").value("instanceId", std::string("local-firebase-instance"));
  }
  // "0" stands in until a value is stored, the same default that Consent uses.
  if (method == "getPrivValue") return store_.DeviceValue("privValue").value_or("0");
  if (method == "getLog") {
    std::string text;
    for (const std::string& line : log) text += line + "\n";
    return text;
  }
  // Returns the same text as getLog and then empties the log, so the lines are handed over once.
  if (method == "clearLog") {
    std::string text;
    for (const std::string& line : log) text += line + "\n";
    log.clear();
    return text;
  }
  if (method == "getWallet") return WalletDocument().dump();
  if (method == "getInventory") return InventoryDocument().dump();
  if (method == "createUniqueItem") {
    const json* item = content_.Item(args.at(0).AsInt());
    std::optional<std::string> uniqueId = OptString(args, 1);
    // The id comes from the caller, so an absent, empty or over 200 byte one gives no item, as
    // does an id unknown to the catalogue.
    if (!item || !uniqueId || uniqueId->empty() || uniqueId->size() > 200) return std::nullopt;
    json properties = json::object();
    if (item->contains("properties") && (*item)["properties"].contains("starsMultiplier")) {
      properties["starsMultiplier"] = (*item)["properties"]["starsMultiplier"];
    }
    // Builds a record only; nothing is stored, hence delta 0. The properties are chosen as in
    // GrantEntity, but the unique id is the caller's, not one derived from the name.
    return UniqueRecord(UniqueItemRow{*uniqueId, args.at(0).AsInt(), 1, "NONE", properties.dump()}, 0).dump();
  }
  if (method == "getOrvexGameData") return content_.Document("catalogue").dump();
  if (method == "getContainersConfiguration") return content_.Document("missions")["containers"].dump();
  if (method == "getMissionsConfiguration") return content_.Document("missions")["missions"].dump();
  if (method == "getUserAllContainerProgress") return ContainerProgress().dump();
  if (method == "getUserAllMissionProgress") return MissionProgress().dump();
  if (method == "getPrivateGameState") return store_.PlayerValue(player, "gameState.private");
  if (method == "getPublicGameState") return store_.PlayerValue(player, "gameState.public");
  if (method == "isLoggedIn") return BoolText(store_.DeviceValue("accountProvider").has_value());
  if (method == "getDailyBonusConfig") return DailyBonusConfig().dump();
  if (method == "getAllPromotions") return ActivePromotions().dump();
  if (method == "getBundlePromotion") {
    json promotion = PromotionFor(args.at(0).AsInt());
    // Null is the helper's sign for "no such promotion" and becomes an empty answer, not the text
    // "null".
    if (promotion.is_null()) return std::nullopt;
    return promotion.dump();
  }
  if (method == "getAllTieredEvents") return ActiveTieredEvents().dump();
  if (method == "getTieredEventProgress") {
    json progress = TieredProgress(args.at(0).AsInt());
    if (progress.is_null()) return std::nullopt;
    return progress.dump();
  }
  if (method == "getImagePath") return ImagePath(Str(args, 0));
  if (method == "getAssetBundles") return AssetBundleList().dump();
  if (method == "getLocalization") return Localize(Str(args, 0), Str(args, 1));
  if (method == "getLocalizationArgs" || method == "getLocalizationMap") {
    std::string text = Localize(Str(args, 0), Str(args, 1));
    const std::string valuesText = Str(args, 2);
    // Depth is checked before parsing, so deeply nested text never reaches the parser. Too deep,
    // malformed or wrongly typed values leave the localized text with its placeholders in place.
    const json values = engine::JsonDepthWithin(valuesText) ? json::parse(valuesText, nullptr, false) : json();
    std::vector<std::string> texts;
    if (method == "getLocalizationArgs" && values.is_array()) {
      // All texts are collected before substitution starts, because the lookup hands out pointers
      // into this vector and a later push_back could move them.
      for (const json& value : values) texts.push_back(ValueText(value));
      text = SubstituteAll(text, [&](std::string_view name) -> const std::string* {
        // "{0}", "{1}", ...: a decimal index without leading zeros.
        if (name.empty() || name.size() > 9 || (name.size() > 1 && name[0] == '0')) return nullptr;
        std::size_t index = 0;
        for (char c : name) {
          if (c < '0' || c > '9') return nullptr;
          index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        // A placeholder beyond the last value is left in the text: with two values "{2}" is not
        // replaced.
        return index < texts.size() ? &texts[index] : nullptr;
      });
    } else if (method == "getLocalizationMap" && values.is_object()) {
      // std::less<> lets find() take the string_view directly, without building a string for each
      // placeholder.
      std::map<std::string, std::string, std::less<>> byName;
      for (const auto& [name, value] : values.items()) byName.emplace(name, ValueText(value));
      text = SubstituteAll(text, [&](std::string_view name) -> const std::string* {
        auto found = byName.find(name);
        return found == byName.end() ? nullptr : &found->second;
      });
    }
    return text;
  }
  return std::nullopt;
}

// Returns the event name and payload for the caller to send, where FailUserData would throw. The
// ids are taken from the raw arguments by position, so the answer does not depend on how far the
// handler got before the store failed.
std::pair<std::string, std::string> HostSdk::StoreFailureAnswer(const std::string& method, const bridge::JArgs& args,
                                                               const std::string& what) {
  json payload = {{"error", ErrorRecord(error::PlayerDataServerError, method, what)}};
  // The callback id is the last argument of the player-data requests that carry one.
  static const std::set<std::string> withCallback = {
      "addCurrencyToWallet",  "subtractCurrencyFromWallet", "addItemToInventory", "subtractItemFromInventory",
      "addUniqueItemToInventory", "updateUniqueItemFromInventory", "removeUniqueItemFromInventory", "buyBundle",
      "openGacha", "processUserDataTransactions"};
  auto echo = [&](const char* key, std::size_t at) {
    // Checks position, type and size first, because the arguments may not have been validated yet.
    // An id that does not qualify is left out, and the size limit is the one BeginChange applies.
    if (at < args.size() && args[at].Type() == bridge::JType::String && args[at].AsString().size() <= player_data::kMaxContextText) {
      payload[key] = args[at].AsString();
    }
  };
  // Taking the last argument avoids a second position table, but a request listed above must keep
  // its callback id at the end.
  if (withCallback.count(method) && !args.empty()) echo("callbackId", args.size() - 1);
  // The transaction id's place in each request that carries one.
  static const std::map<std::string, std::size_t> transactionAt = {
      {"addCurrencyToWallet", 5},      {"subtractCurrencyFromWallet", 5},    {"addItemToInventory", 5},
      {"subtractItemFromInventory", 5}, {"addUniqueItemToInventory", 4},     {"updateUniqueItemFromInventory", 4},
      {"removeUniqueItemFromInventory", 4}, {"buyBundle", 4},               {"processUserDataTransactions", 4}};
  if (auto found = transactionAt.find(method); found != transactionAt.end()) echo("transactionId", found->second);
  return {"UserDataError", payload.dump()};
}

// Collects the state from the device's stored values, not the player's. Flags count as set only
// when stored as "1"; a missing key leaves the default of ConsentState.
ConsentState HostSdk::Consent() {
  ConsentState state;
  if (auto accepted = store_.DeviceValue("privacyAccepted")) state.privacyAccepted = *accepted == "1";
  if (auto passed = store_.DeviceValue("ageGatePassed")) state.ageGatePassed = *passed == "1";
  state.age = store_.DeviceValue("ageGateAge").value_or("");
  // std::stol throws on text without a leading number, so whatever writes privValue has to store
  // digits. The result is narrowed to 32 bits.
  state.privValue = static_cast<int32_t>(std::stol(store_.DeviceValue("privValue").value_or("0")));
  Statement& s = store_.Db().Prepare("SELECT key, value FROM device_values WHERE device = ? AND key LIKE 'consent.%'");
  s.Bind(1, device_);
  while (s.Step()) state.consents[s.Text(0).substr(8)] = s.Text(1) == "1";
  s.Reset();
  return state;
}

}  // namespace host
