// The Android SDK object: wallet, inventory, unique items, bundles, gacha,
// game data and mission calls.

#include <utility>

#include "bridge/jvalue.h"
#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/native_args.h"
#include "sdk/core/orvex_android_implementation.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/unique_player_item.h"
#include "sdk/player_data/unique_player_item_data.h"

namespace orvex {

namespace {

/// The five trailing context strings, in the given order.
void AppendTexts(std::vector<bridge::JValue>& args, std::initializer_list<const std::optional<std::string>*> texts) {
  // The list holds pointers so that the strings are not copied into the initializer list. Each
  // pointer must be non-null, which holds because callers pass addresses of their own parameters.
  // An absent string still adds an entry, so later arguments keep their positions. The list can be
  // of any length and is added after whatever args already holds.
  for (const std::optional<std::string>* text : texts) args.push_back(native::Text(*text));
}

/// A perk list as a JSON array text, or a Java null when there is none.
bridge::JValue PerkList(const std::optional<std::vector<PerkItem>>& perkItems) {
  // Absent and empty are kept apart: no list gives a Java null, while a present list with no perks
  // is still serialised and sent as text.
  if (!perkItems) return native::Null();
  return native::Text(JsonHelper::getJSONFromObject(*perkItems));
}

}  // namespace

void OrvexAndroidImplementation::UpdatePlayerData() { CallNativeMethod("updatePlayerData"); }
// Returns the wallet text exactly as the native call gives it, with no parsing and no cached copy,
// so each call goes through the bridge again.
std::optional<std::string> OrvexAndroidImplementation::GetWalletFromSdk() { return CallNativeMethod("getWallet"); }
std::optional<std::string> OrvexAndroidImplementation::GetInventoryFromSdk() {
  return CallNativeMethod("getInventory");
}

// All six values are texts, so no AmountArgs prefix is needed. The transactions string is
// forwarded without being parsed, which leaves its format for the caller to get right.
void OrvexAndroidImplementation::ProcessUserDataTransactions(const std::optional<std::string>& transactions,
                                                             const std::optional<std::string>& reason,
                                                             const std::optional<std::string>& location,
                                                             const std::optional<std::string>& reasonDetails,
                                                             const std::optional<std::string>& transactionId,
                                                             const std::optional<std::string>& customCallbackId) {
  std::vector<bridge::JValue> args;
  // The order of this list is the order on the wire, with the transactions first and the callback
  // id last.
  AppendTexts(args, {&transactions, &reason, &location, &reasonDetails, &transactionId, &customCallbackId});
  CallNativeMethod("processUserDataTransactions", args, true);
}

namespace {
// Builds the seven arguments shared by the four wallet and inventory amount calls, so their layout
// is defined in one place. For id 7, amount 50 and reason "quest" with the rest absent, the result
// is int 7, int 50, the reason text and four more entries for the absent strings. Changing the
// order here changes all four calls.
std::vector<bridge::JValue> AmountArgs(int32_t id, int32_t amount, const std::optional<std::string>& reason,
                                       const std::optional<std::string>& location,
                                       const std::optional<std::string>& reasonDetails,
                                       const std::optional<std::string>& transactionId,
                                       const std::optional<std::string>& customCallbackId) {
  // The two integers must go in before AppendTexts runs, because it only adds at the end.
  std::vector<bridge::JValue> args{native::Int(id), native::Int(amount)};
  AppendTexts(args, {&reason, &location, &reasonDetails, &transactionId, &customCallbackId});
  return args;
}
}  // namespace

// Neither the id nor the amount is checked here; a zero or negative amount is sent on unchanged.
void OrvexAndroidImplementation::AddCurrencyToWallet(int32_t currencyId, int32_t amount,
                                                     const std::optional<std::string>& reason,
                                                     const std::optional<std::string>& location,
                                                     const std::optional<std::string>& reasonDetails,
                                                     const std::optional<std::string>& transactionId,
                                                     const std::optional<std::string>& customCallbackId) {
  CallNativeMethod("addCurrencyToWallet",
                   AmountArgs(currencyId, amount, reason, location, reasonDetails, transactionId, customCallbackId),
                   true);
}

// The amount is not negated. The native method name alone carries the direction, so taking away 20
// is sent as 20; a caller that passes -20 sends -20.
void OrvexAndroidImplementation::SubtractCurrencyFromWallet(int32_t currencyId, int32_t amount,
                                                            const std::optional<std::string>& reason,
                                                            const std::optional<std::string>& location,
                                                            const std::optional<std::string>& reasonDetails,
                                                            const std::optional<std::string>& transactionId,
                                                            const std::optional<std::string>& customCallbackId) {
  CallNativeMethod("subtractCurrencyFromWallet",
                   AmountArgs(currencyId, amount, reason, location, reasonDetails, transactionId, customCallbackId),
                   true);
}

// Uses the same argument layout as the currency calls, with an item id in the first slot. Item and
// currency ids are both int32_t, so only the method chosen tells them apart.
void OrvexAndroidImplementation::AddItemToInventory(int32_t itemId, int32_t amount,
                                                    const std::optional<std::string>& reason,
                                                    const std::optional<std::string>& location,
                                                    const std::optional<std::string>& reasonDetails,
                                                    const std::optional<std::string>& transactionId,
                                                    const std::optional<std::string>& customCallbackId) {
  CallNativeMethod("addItemToInventory",
                   AmountArgs(itemId, amount, reason, location, reasonDetails, transactionId, customCallbackId), true);
}

// As with the currency subtraction, the amount goes out with the sign the caller gave it, and this
// method does not look at how many of the item are held.
void OrvexAndroidImplementation::SubtractItemFromInventory(int32_t itemId, int32_t amount,
                                                           const std::optional<std::string>& reason,
                                                           const std::optional<std::string>& location,
                                                           const std::optional<std::string>& reasonDetails,
                                                           const std::optional<std::string>& transactionId,
                                                           const std::optional<std::string>& customCallbackId) {
  CallNativeMethod("subtractItemFromInventory",
                   AmountArgs(itemId, amount, reason, location, reasonDetails, transactionId, customCallbackId), true);
}

// ---- unique items ---------------------------------------------------------------------

std::shared_ptr<UniquePlayerItem> OrvexAndroidImplementation::CreateUniquePlayerItem(
    int32_t itemId, const std::optional<std::string>& uniqueId) {
  // The unique id is optional, and when absent it still fills the second slot.
  std::optional<std::string> text = CallNativeMethod("createUniqueItem", {native::Int(itemId), native::Text(uniqueId)}, true);
  // No text, unreadable JSON and an empty parsed record all end in a null pointer, so the caller
  // has one check to make but cannot tell the three apart.
  if (!text) return nullptr;
  // Declared outside the try block so that the parsed value is still in scope after it.
  std::optional<UniquePlayerItemData> record;
  try {
    // Only JsonError is turned into a null result. An exception of another type would pass through
    // to the caller.
    record = JsonHelper::getObjectFromJson<std::optional<UniquePlayerItemData>>(*text);
  } catch (const JsonError&) {
    return nullptr;  // the reader has logged the failure; nothing usable came back
  }
  if (!record) return nullptr;
  // The record is local and not used again, so its contents are moved into the new object and not
  // copied.
  return std::make_shared<UniquePlayerItem>(std::move(*record));
}

// Common path for adding, updating and removing a unique item. It finds the catalogue item with
// the same id, combines the two into a request record, and sends that as JSON followed by the five
// context texts. nativeMethod must not be null, since it is used both for the call and in the log
// text.
void OrvexAndroidImplementation::SendUniqueItem(const char* nativeMethod, const UniquePlayerItem& uniquePlayerItem,
                                                const std::optional<std::string>& reason,
                                                const std::optional<std::string>& location,
                                                const std::optional<std::string>& reasonDetails,
                                                const std::optional<std::string>& transactionId,
                                                const std::optional<std::string>& customCallbackId) {
  // The request record needs catalogue data as well as the player's item, so game data that
  // contains the item's id must be available before any of the three public methods is used.
  std::shared_ptr<Item> item = GameData().GetItem(uniquePlayerItem.Id());
  // Without a catalogue item there is nothing to dereference for ForRequest, so the request is
  // dropped before reaching the bridge. The methods are void, so the warning in the log is the
  // only sign of it.
  if (!item) {
    // The std::string has to come first, because a string literal and a const char* cannot be
    // joined with +.
    engine::Log::Warning(std::string("Orvex: ") + nativeMethod + " not sent: no catalogue item with id " +
                         std::to_string(uniquePlayerItem.Id()));
    return;
  }
  // The shared pointer in item stays alive to the end of the function, so the reference passed
  // here remains valid throughout the call.
  UniquePlayerItemData record = UniquePlayerItemData::ForRequest(*item, uniquePlayerItem);
  // The JSON record takes the first slot. With the five texts added below, the native method
  // receives six arguments, even if some of the context strings are absent.
  std::vector<bridge::JValue> args{native::Text(JsonHelper::getJSONFromObject(record))};
  AppendTexts(args, {&reason, &location, &reasonDetails, &transactionId, &customCallbackId});
  CallNativeMethod(nativeMethod, args, true);
}

// This method and the update and remove variants differ only in the native name they pass to
// SendUniqueItem, so all three skip the call when the item's id is not in the catalogue.
void OrvexAndroidImplementation::AddUniquePlayerItemToInventory(const UniquePlayerItem& uniquePlayerItem,
                                                                const std::optional<std::string>& reason,
                                                                const std::optional<std::string>& location,
                                                                const std::optional<std::string>& reasonDetails,
                                                                const std::optional<std::string>& transactionId,
                                                                const std::optional<std::string>& customCallbackId) {
  SendUniqueItem("addUniqueItemToInventory", uniquePlayerItem, reason, location, reasonDetails, transactionId,
                 customCallbackId);
}

// Sends a complete record built from the item as it is now, not a list of changes, so the caller
// should modify the item before calling this.
void OrvexAndroidImplementation::UpdateUniquePlayerItemFromInventory(
    const UniquePlayerItem& uniquePlayerItem, const std::optional<std::string>& reason,
    const std::optional<std::string>& location, const std::optional<std::string>& reasonDetails,
    const std::optional<std::string>& transactionId, const std::optional<std::string>& customCallbackId) {
  SendUniqueItem("updateUniqueItemFromInventory", uniquePlayerItem, reason, location, reasonDetails, transactionId,
                 customCallbackId);
}

// Removal also sends the full record and not just an id, so it too depends on the catalogue lookup
// in SendUniqueItem.
void OrvexAndroidImplementation::RemoveUniquePlayerItemFromInventory(
    const UniquePlayerItem& uniquePlayerItem, const std::optional<std::string>& reason,
    const std::optional<std::string>& location, const std::optional<std::string>& reasonDetails,
    const std::optional<std::string>& transactionId, const std::optional<std::string>& customCallbackId) {
  SendUniqueItem("removeUniqueItemFromInventory", uniquePlayerItem, reason, location, reasonDetails, transactionId,
                 customCallbackId);
}

// ---- bundles, gacha, limits, resets ---------------------------------------------------------

void OrvexAndroidImplementation::BuyBundle(int32_t bundleId, const std::optional<std::string>& reason,
                                           const std::optional<std::string>& location,
                                           const std::optional<std::string>& reasonDetails,
                                           const std::optional<std::string>& transactionId,
                                           const std::optional<std::vector<PerkItem>>& perkItems,
                                           const std::optional<std::string>& customCallbackId) {
  // The list is put together in steps because the perk list is not a plain text optional and sits
  // between the transaction id and the callback id. The final order is bundle id, reason,
  // location, reason details, transaction id, perks, callback id: seven entries in all.
  std::vector<bridge::JValue> args{native::Int(bundleId)};
  AppendTexts(args, {&reason, &location, &reasonDetails, &transactionId});
  // Has to come after the four texts and before the callback id. PerkList yields one value in
  // either case, so the callback id stays in seventh place with or without perks.
  args.push_back(PerkList(perkItems));
  args.push_back(native::Text(customCallbackId));
  CallNativeMethod("buyBundle", args, true);
}

// Resembles BuyBundle but has no transaction id, so it sends six arguments and the perks come
// fifth. The two layouts are therefore not interchangeable.
void OrvexAndroidImplementation::OpenGacha(int32_t gachaId, const std::optional<std::string>& reason,
                                           const std::optional<std::string>& location,
                                           const std::optional<std::string>& reasonDetails,
                                           const std::optional<std::vector<PerkItem>>& perkItems,
                                           const std::optional<std::string>& customCallbackId) {
  std::vector<bridge::JValue> args{native::Int(gachaId)};
  AppendTexts(args, {&reason, &location, &reasonDetails});
  // The perks directly follow the three context texts, and as in BuyBundle a missing list still
  // takes up its slot.
  args.push_back(PerkList(perkItems));
  args.push_back(native::Text(customCallbackId));
  CallNativeMethod("openGacha", args, true);
}

// The id comes first and the limit second. The limit is forwarded without a range check, so zero
// and negative values reach the native side as they are.
void OrvexAndroidImplementation::SetCurrencyLimit(int32_t currencyId, int32_t limit) {
  CallNativeMethod("setCurrencyLimit", {native::Int(currencyId), native::Int(limit)}, true);
}

// Same layout as SetCurrencyLimit, but the id is that of an item.
void OrvexAndroidImplementation::SetItemLimit(int32_t itemId, int32_t limit) {
  CallNativeMethod("setItemLimit", {native::Int(itemId), native::Int(limit)}, true);
}

// The four resets here are separate native calls that do not call one another in this code. They
// take effect without a prompt from this layer, so any confirmation belongs in the caller.
void OrvexAndroidImplementation::ResetPlayerData() { CallNativeMethod("resetPlayerData"); }
void OrvexAndroidImplementation::ResetWallet() { CallNativeMethod("resetWallet"); }
void OrvexAndroidImplementation::ResetInventory() { CallNativeMethod("resetInventory"); }
void OrvexAndroidImplementation::ResetData() { CallNativeMethod("resetData"); }

// ---- game data and missions ------------------------------------------------------------------

std::optional<std::string> OrvexAndroidImplementation::GetOrvexGameDataFromSdk() {
  // Hands back raw text, as do the four getters that follow; turning it into objects is left to
  // the caller. An empty optional passes straight through, so it has to be checked before parsing.
  return CallNativeMethod("getOrvexGameData");
}
std::optional<std::string> OrvexAndroidImplementation::GetContainersConfigurationFromSdk() {
  return CallNativeMethod("getContainersConfiguration");
}
std::optional<std::string> OrvexAndroidImplementation::GetMissionsConfigurationFromSdk() {
  return CallNativeMethod("getMissionsConfiguration");
}
// Takes no user or container id: one text covers the whole answer, and callers pick out the
// container they need after parsing it.
std::optional<std::string> OrvexAndroidImplementation::GetUserAllContainerProgressFromSdk() {
  return CallNativeMethod("getUserAllContainerProgress");
}
std::optional<std::string> OrvexAndroidImplementation::GetUserAllMissionProgressFromSdk() {
  return CallNativeMethod("getUserAllMissionProgress");
}

// The progress calls take (reason, reasonDetails, location) and send them in
// the wire order (reason, location, reasonDetails).

void OrvexAndroidImplementation::UpdateContainerAndMissionProgress(
    const std::optional<std::string>& containerProgressList, const std::optional<std::string>& missionProgressList,
    const std::optional<std::string>& reason, const std::optional<std::string>& reasonDetails,
    const std::optional<std::string>& location, const std::optional<std::string>& transactionId) {
  // Builds its own list and does not use ProgressArgs, because two progress lists come before the
  // context texts. The container list goes first and the mission list second.
  std::vector<bridge::JValue> args;
  // Location moves ahead of reasonDetails at this point. Given reason "win", reasonDetails "level
  // 3" and location "map", the texts after the two lists are "win", "map", "level 3", then the
  // transaction id. All are the same type, so a wrong order would compile and mislabel the values.
  AppendTexts(args, {&containerProgressList, &missionProgressList, &reason, &location, &reasonDetails, &transactionId});
  CallNativeMethod("updateContainerAndMissionProgress", args, true);
}

namespace {
// Shared by the two single-list update calls and the two claim calls. Its parameters follow the
// callers' order, with reasonDetails before location, and the swap to wire order is made once
// inside. Callers must pass their values unswapped, or the two would be exchanged twice.
std::vector<bridge::JValue> ProgressArgs(const std::optional<std::string>& list, const std::optional<std::string>& reason,
                                         const std::optional<std::string>& reasonDetails,
                                         const std::optional<std::string>& location,
                                         const std::optional<std::string>& transactionId) {
  std::vector<bridge::JValue> args;
  // Gives five entries, and unlike AmountArgs has no callback id at the end. An absent list is
  // still sent as the first entry.
  AppendTexts(args, {&list, &reason, &location, &reasonDetails, &transactionId});
  return args;
}
}  // namespace

// The list is already encoded text and is not inspected here. Use
// UpdateContainerAndMissionProgress to send container and mission changes in a single native call.
void OrvexAndroidImplementation::UpdateContainerProgress(const std::optional<std::string>& containerProgressList,
                                                         const std::optional<std::string>& reason,
                                                         const std::optional<std::string>& reasonDetails,
                                                         const std::optional<std::string>& location,
                                                         const std::optional<std::string>& transactionId) {
  CallNativeMethod("updateContainerProgress",
                   ProgressArgs(containerProgressList, reason, reasonDetails, location, transactionId), true);
}

// Same argument layout as UpdateContainerProgress; the native name is what marks the list as
// missions, so a container list passed here would not be caught.
void OrvexAndroidImplementation::UpdateMissionProgress(const std::optional<std::string>& missionProgressList,
                                                       const std::optional<std::string>& reason,
                                                       const std::optional<std::string>& reasonDetails,
                                                       const std::optional<std::string>& location,
                                                       const std::optional<std::string>& transactionId) {
  CallNativeMethod("updateMissionProgress",
                   ProgressArgs(missionProgressList, reason, reasonDetails, location, transactionId), true);
}

// Takes the same five values as UpdateContainerProgress, and only the native name turns the
// request into a claim. Nothing here checks whether the listed containers are complete.
void OrvexAndroidImplementation::ClaimContainersReward(const std::optional<std::string>& containerProgressList,
                                                       const std::optional<std::string>& reason,
                                                       const std::optional<std::string>& reasonDetails,
                                                       const std::optional<std::string>& location,
                                                       const std::optional<std::string>& transactionId) {
  CallNativeMethod("claimContainersReward",
                   ProgressArgs(containerProgressList, reason, reasonDetails, location, transactionId), true);
}

// Claims by mission list. As with the other progress calls the return is void, so the result of
// the claim is not available from this method.
void OrvexAndroidImplementation::ClaimMissionsReward(const std::optional<std::string>& missionProgressList,
                                                     const std::optional<std::string>& reason,
                                                     const std::optional<std::string>& reasonDetails,
                                                     const std::optional<std::string>& location,
                                                     const std::optional<std::string>& transactionId) {
  CallNativeMethod("claimMissionsReward",
                   ProgressArgs(missionProgressList, reason, reasonDetails, location, transactionId), true);
}

// Separate from the four player resets above, none of which calls it, so a caller that wants
// mission data reset through this native method has to call it explicitly.
void OrvexAndroidImplementation::ResetMissionData() { CallNativeMethod("resetMissionData"); }

}  // namespace orvex
