// The Android SDK object: user-data synchronisation, game states, login, the
// account service, and the live-operation calls (daily bonus, splash screens,
// promotions, tiered events, tokens, server time, images, asset bundles,
// localization, help centre, rating, notifications).

#include <utility>

#include "bridge/jvalue.h"
#include "sdk/callbacks/tiered_event_progress.h"
#include "sdk/live_ops/daily_bonus.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/native_args.h"
#include "sdk/core/orvex_android_implementation.h"
#include "sdk/live_ops/tiered_event.h"

namespace orvex {

// ---- user data, game state, login ----------------------------------------------------------

void OrvexAndroidImplementation::RequestUserData() { CallNativeMethod("requestUserData"); }

// Both values are plain text that goes to the native side unread, so nothing here checks that
// mergeType is a known kind or that mergeData is well formed.
void OrvexAndroidImplementation::MergeUserData(const std::optional<std::string>& mergeData,
                                               const std::optional<std::string>& mergeType) {
  // Arguments are matched by position alone. An absent optional is still converted and keeps its
  // slot, so mergeType stays second even when mergeData is missing.
  CallNativeMethod("mergeUserData", {native::Text(mergeData), native::Text(mergeType)}, true);
}

// Sends five texts in parameter order: title, message, then the local, remote and merge button
// labels. All five share one type, so swapping two of them compiles without complaint and only
// shows up as wrong labels in the dialog.
void OrvexAndroidImplementation::ShowMergeConflictDialog(const std::optional<std::string>& title,
                                                         const std::optional<std::string>& message,
                                                         const std::optional<std::string>& localButtonText,
                                                         const std::optional<std::string>& remoteButtonText,
                                                         const std::optional<std::string>& mergeButtonText) {
  CallNativeMethod("showMergeConflictDialog",
                   {native::Text(title), native::Text(message), native::Text(localButtonText),
                    native::Text(remoteButtonText), native::Text(mergeButtonText)},
                   true);
}

// Sends the three-argument form of showSyncErrorDialog. ShowMergeFailedDialog uses the same native
// name with five, so adding a parameter here means checking that the two forms can still be told
// apart.
void OrvexAndroidImplementation::ShowSyncErrorDialog(const std::optional<std::string>& title,
                                                     const std::optional<std::string>& message,
                                                     const std::optional<std::string>& startMergeButtonText) {
  CallNativeMethod("showSyncErrorDialog",
                   {native::Text(title), native::Text(message), native::Text(startMergeButtonText)}, true);
}

// The count must stay at five even when mergeData or mergeType is absent. Each optional is
// therefore converted in place and not left out: a missing mergeType still gives title, message,
// retry text, merge data and an empty-handed fifth slot, not a shorter list.
void OrvexAndroidImplementation::ShowMergeFailedDialog(const std::optional<std::string>& title,
                                                       const std::optional<std::string>& message,
                                                       const std::optional<std::string>& retryButtonText,
                                                       const std::optional<std::string>& mergeData,
                                                       const std::optional<std::string>& mergeType) {
  // Same native method as the sync-error dialog; the native side tells the
  // two apart by the number of arguments.
  CallNativeMethod("showSyncErrorDialog",
                   {native::Text(title), native::Text(message), native::Text(retryButtonText), native::Text(mergeData),
                    native::Text(mergeType)},
                   true);
}

// Hands the text over whole. No merging with an earlier state happens in this method, so a caller
// that wants to change one part has to build the complete text itself.
void OrvexAndroidImplementation::SetPrivateGameState(const std::optional<std::string>& privateData) {
  CallNativeMethod("setPrivateGameState", native::Text(privateData), true);
}
// Returns the native text unparsed. An empty optional means that the call gave no text, which is a
// different result from a present but empty string.
std::optional<std::string> OrvexAndroidImplementation::GetPrivateGameState() {
  return CallNativeMethod("getPrivateGameState");
}
// Works like SetPrivateGameState but through a separate native method. The two states share no
// code path here, so setting one sends nothing for the other.
void OrvexAndroidImplementation::SetPublicGameState(const std::optional<std::string>& publicData) {
  CallNativeMethod("setPublicGameState", native::Text(publicData), true);
}
std::optional<std::string> OrvexAndroidImplementation::GetPublicGameState() {
  return CallNativeMethod("getPublicGameState");
}

// The ids must already be encoded as a JSON array in one string, because this method neither
// builds nor checks the JSON. It returns nothing, so the states cannot be read from this call.
void OrvexAndroidImplementation::GetOtherUsersGameState(const std::optional<std::string>& provider,
                                                        const std::optional<std::string>& userIdsJsonArray) {
  CallNativeMethod("getOtherUsersGameState", {native::Text(provider), native::Text(userIdsJsonArray)}, true);
}

// The three social values travel as separate texts, while the validation data is flattened into a
// single JSON string and sent as the fourth argument.
void OrvexAndroidImplementation::UserLogin(const std::optional<std::string>& socialId,
                                           const std::optional<std::string>& socialProvider,
                                           const std::optional<std::string>& socialToken,
                                           const nlohmann::ordered_json& socialValidationData) {
  // CompactJson has to run before native::Text, since a JSON value cannot cross the bridge as
  // such. The ordered_json type keeps keys in insertion order, so the text follows the order in
  // which the caller filled the object.
  CallNativeMethod("userLogin",
                   {native::Text(socialId), native::Text(socialProvider), native::Text(socialToken),
                    native::Text(native::CompactJson(socialValidationData))},
                   true);
}

// The flag is passed through as a Java boolean and is not interpreted here, so both kinds of
// logout use this one native call.
void OrvexAndroidImplementation::UserLogout(bool global) { CallNativeMethod("userLogout", native::Bool(global), true); }
void OrvexAndroidImplementation::UserPlayAsGuest() { CallNativeMethod("userPlayAsGuest"); }

// Sends four texts by position, with the login label before the guest label. Reversing the last
// two would put each label on the other button.
void OrvexAndroidImplementation::ShowUnauthorizedDialog(const std::optional<std::string>& title,
                                                        const std::optional<std::string>& message,
                                                        const std::optional<std::string>& loginText,
                                                        const std::optional<std::string>& playAsGuestText) {
  CallNativeMethod("showUnauthorizedDialog",
                   {native::Text(title), native::Text(message), native::Text(loginText), native::Text(playAsGuestText)},
                   true);
}

// The native answer arrives as optional text, like that of the other getters, and ToBool turns it
// into a bool. The method name is written twice, once for the call and once for the converter, so
// a rename has to change both.
bool OrvexAndroidImplementation::IsLoggedIn() { return native::ToBool(CallNativeMethod("isLoggedIn"), "isLoggedIn"); }

// The native name puts its words in a different order from the C++ name. The string is looked up
// as written, so it must not be adjusted to match the method.
void OrvexAndroidImplementation::velmoraConnectLogin(const std::optional<std::string>& provider) {
  CallNativeMethod("loginVelmoraConnect", native::Text(provider), true);
}
void OrvexAndroidImplementation::velmoraConnectLogout() { CallNativeMethod("logoutVelmoraConnect"); }
// Any text that the native call returns is dropped, because the method is void. Callers cannot get
// the user info from this call's result.
void OrvexAndroidImplementation::velmoraConnectUserInfo() { CallNativeMethod("getUserInfo"); }
void OrvexAndroidImplementation::velmoraConnectOpenDashboard() { CallNativeMethod("openDashboard"); }

// ---- daily bonus, splash screens, promotions ---------------------------------------------------

void OrvexAndroidImplementation::RequestDailyBonus() { CallNativeMethod("requestDailyBonus"); }
// The native name has no "Native" suffix; the string is what selects the Java method, so the two
// names may differ.
void OrvexAndroidImplementation::ShowDailyBonusNative() { CallNativeMethod("showDailyBonus"); }
void OrvexAndroidImplementation::CollectDailyBonus() { CallNativeMethod("collectDailyBonus"); }

// Fetches the configuration as JSON text, parses it into an OrvexDailyBonus record and wraps that
// in a new DailyBonus. Nothing is cached, so two calls give two separate objects, and a null
// pointer means that no configuration was available.
std::shared_ptr<DailyBonus> OrvexAndroidImplementation::GetDailyBonusConfig() {
  std::optional<std::string> text = CallNativeMethod("getDailyBonusConfig");
  // The text has to be tested before it is dereferenced below, since reading an empty optional is
  // undefined behaviour.
  if (!text) return nullptr;
  // Parsing into an optional record lets the reader report "no object" without throwing. A
  // JsonError thrown by the reader is not caught here and passes on to the caller, unlike in
  // CreateUniquePlayerItem.
  std::optional<OrvexDailyBonus> record = JsonHelper::getObjectFromJson<std::optional<OrvexDailyBonus>>(*text);
  if (!record) return nullptr;
  // The DailyBonus is built from the local record and ownership is shared with the caller through
  // the pointer.
  return std::make_shared<DailyBonus>(*record);
}

void OrvexAndroidImplementation::RequestSplashScreen(const std::optional<std::string>& type) {
  CallNativeMethod("requestSplashScreen", native::Text(type), true);
}
void OrvexAndroidImplementation::ShowSplashScreen() { CallNativeMethod("showSplashScreen"); }

void OrvexAndroidImplementation::RequestPromotions() { CallNativeMethod("requestPromotions"); }
std::optional<std::string> OrvexAndroidImplementation::GetAllPromotions() { return CallNativeMethod("getAllPromotions"); }
// Looks up by bundle id, whereas ShowPromotionScreen takes a promotion id. Both are int32_t, so
// the compiler does not notice when one is passed for the other. The result is raw text, left for
// the caller to parse.
std::optional<std::string> OrvexAndroidImplementation::GetBundlePromotion(int32_t bundleId) {
  return CallNativeMethod("getBundlePromotion", native::Int(bundleId), true);
}
void OrvexAndroidImplementation::ShowPromotionScreen(int32_t promotionId) {
  CallNativeMethod("showPromotionScreen", native::Int(promotionId), true);
}

// ---- tiered events, tokens, server time ------------------------------------------------------

void OrvexAndroidImplementation::RequestTieredEvents() { CallNativeMethod("requestTieredEvents"); }

// Returns nullopt when the native side gives no text or the parsed value is empty. That is
// distinct from a present vector with no elements, so callers should test the optional before
// looping over the events.
std::optional<std::vector<TieredEvent>> OrvexAndroidImplementation::GetAllTieredEvents() {
  std::optional<std::string> text = CallNativeMethod("getAllTieredEvents");
  if (!text) return std::nullopt;
  return JsonHelper::getObjectFromJson<std::optional<std::vector<TieredEvent>>>(*text);
}

// Reads the progress of a single event, with the same two empty outcomes as GetAllTieredEvents: no
// text from the native call, or text that parses to an empty optional.
std::optional<TieredEventProgress> OrvexAndroidImplementation::GetTieredEventProgress(int32_t tieredEventId) {
  std::optional<std::string> text = CallNativeMethod("getTieredEventProgress", native::Int(tieredEventId), true);
  if (!text) return std::nullopt;
  // A JsonError from the reader is not handled here, so it reaches the caller.
  return JsonHelper::getObjectFromJson<std::optional<TieredEventProgress>>(*text);
}

void OrvexAndroidImplementation::ShowTieredEventProgress(int32_t tieredEventId) {
  CallNativeMethod("showTieredEventProgress", native::Int(tieredEventId), true);
}

// The event id goes first and the tier id second. For event 12 and tier 3 the native call receives
// 12, 3; swapped values would still compile and would name another tier. The native method name is
// singular although the C++ name is plural.
void OrvexAndroidImplementation::ClaimTierRewards(int32_t tieredEventId, int32_t tierId) {
  CallNativeMethod("claimTierReward", {native::Int(tieredEventId), native::Int(tierId)}, true);
}

// Both values are sent as given, and the void return means that the outcome of the claim is not
// reported by this method.
void OrvexAndroidImplementation::ClaimToken(const std::optional<std::string>& token,
                                            const std::optional<std::string>& rewardType) {
  CallNativeMethod("claimToken", {native::Text(token), native::Text(rewardType)}, true);
}

void OrvexAndroidImplementation::RequestServerTime() { CallNativeMethod("requestServerTime"); }

// ---- images and asset bundles --------------------------------------------------------------------

std::optional<std::string> OrvexAndroidImplementation::GetImagePath(const std::optional<std::string>& url) {
  return CallNativeMethod("getImagePath", native::Text(url), true);
}

// The integer id sits between the two texts, so the native argument list is text, int, text.
// GetImagePath, by contrast, takes only the url and returns a path at once.
void OrvexAndroidImplementation::RequestImage(const std::optional<std::string>& url, int32_t id,
                                              const std::optional<std::string>& imageType) {
  CallNativeMethod("requestImage", {native::Text(url), native::Int(id), native::Text(imageType)}, true);
}

void OrvexAndroidImplementation::ClearDiskCache() { CallNativeMethod("clearDiskCache"); }
void OrvexAndroidImplementation::PreloadItemAndBundleImages() { CallNativeMethod("preloadItemAndBundleImages"); }

void OrvexAndroidImplementation::RequestAssetBundles() { CallNativeMethod("requestAssetBundles"); }
// Calls getAssetBundles, without the "All" of the C++ name, and returns its text unparsed.
std::optional<std::string> OrvexAndroidImplementation::GetAllAssetBundles() { return CallNativeMethod("getAssetBundles"); }

// ---- localization --------------------------------------------------------------------------------

void OrvexAndroidImplementation::RequestLocalization(const std::optional<std::string>& locale,
                                                     bool fallbackToDefaultLocale) {
  CallNativeMethod("requestLocalization", {native::Text(locale), native::Bool(fallbackToDefaultLocale)}, true);
}

// Plain lookup with no format arguments. The default is sent along with the key, so the fallback
// is applied on the native side and not here.
std::optional<std::string> OrvexAndroidImplementation::GetLocalization(const std::optional<std::string>& key,
                                                                       const std::optional<std::string>& defaultValue) {
  return CallNativeMethod("getLocalization", {native::Text(key), native::Text(defaultValue)}, true);
}

// Overload for positional arguments. It uses its own native method, and it does so even when args
// is empty, so an empty list does not fall back to the plain getLocalization call.
std::optional<std::string> OrvexAndroidImplementation::GetLocalization(const std::optional<std::string>& key,
                                                                       const std::optional<std::string>& defaultValue,
                                                                       const std::vector<std::string>& args) {
  // The list crosses the bridge as one JSON string, which keeps the native signature at three
  // texts however many arguments there are. With args {"Ann", "5"} the third text is a JSON array
  // of those two strings in that order.
  return CallNativeMethod("getLocalizationArgs",
                          {native::Text(key), native::Text(defaultValue),
                           native::Text(JsonHelper::getJSONFromObject(args))},
                          true);
}

// Overload for named arguments. The map type selects getLocalizationMap, so changing the container
// type at a call site also changes which native method runs.
std::optional<std::string> OrvexAndroidImplementation::GetLocalization(const std::optional<std::string>& key,
                                                                       const std::optional<std::string>& defaultValue,
                                                                       const OrderedMap<std::string>& args) {
  return CallNativeMethod("getLocalizationMap",
                          {native::Text(key), native::Text(defaultValue),
                           native::Text(JsonHelper::getJSONFromObject(args))},
                          true);
}

// ---- help centre, rating, notifications -------------------------------------------------------------

void OrvexAndroidImplementation::ShowHelpCenterWebview(const std::optional<std::string>& url,
                                                       const std::optional<std::vector<std::string>>& tags) {
  // The whole optional is serialised, so JsonHelper decides how absent tags are written. This
  // differs from PerkList in the player-data calls, which sends a Java null when there is no list.
  CallNativeMethod("showZendeskWebViewHelpCenter",
                   {native::Text(url), native::Text(JsonHelper::getJSONFromObject(tags))}, true);
}

// The parameters are sent in the order declared, with the reject and later labels ahead of the
// message. The other dialogs here put the message before the button labels, so the order is easy
// to get wrong.
void OrvexAndroidImplementation::ShowAppRatePopup(const std::optional<std::string>& rejectText,
                                                  const std::optional<std::string>& laterText,
                                                  const std::optional<std::string>& message,
                                                  const std::optional<std::string>& feedbackUrl, int32_t triggerCount,
                                                  int32_t laterCount) {
  // Four texts come first and the two integers last. The trigger count precedes the later count,
  // and since both are int32_t an accidental swap is not caught at compile time.
  CallNativeMethod("showAppRatePopup",
                   {native::Text(rejectText), native::Text(laterText), native::Text(message),
                    native::Text(feedbackUrl), native::Int(triggerCount), native::Int(laterCount)},
                   true);
}

}  // namespace orvex
