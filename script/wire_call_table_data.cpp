// Wire operations: the call-table operations of player data, unique items,
// game data, missions, user data and login, and the live operations.
// Arguments in the operation's parameter order (the SDK reorders where the
// wire order differs). Unique items and perk lists are JSON objects in their
// record form.

#include <string>

#include "sdk/callbacks/tiered_event_progress.h"
#include "sdk/live_ops/tiered_event.h"
#include "sdk/player_data/unique_player_item_data.h"
#include "script/wire_values.h"

namespace wire {
namespace {

// Builds the SDK's item from a JSON record in two steps: Record reads the fields into
// UniquePlayerItemData, and the item is then constructed from that data. The add, update and
// remove operations for unique items all take their argument 0 through here.
orvex::UniquePlayerItem UniqueItemArg(const OpCall& call, std::size_t i) {
  // Tested before the record is read, so that null, text or an array gives a message naming the
  // argument and the operation.
  if (!call.Arg(i).is_object()) {
    throw ArgError("argument " + std::to_string(i) + " of " + call.name + " must be a unique item record");
  }
  return orvex::UniquePlayerItem(call.Record<orvex::UniquePlayerItemData>(i));
}

// Unlike UniqueItemArg this makes no check of its own and leaves the reading to Record. Asking for
// an optional list gives "no perks" a form distinct from an empty list.
std::optional<std::vector<orvex::PerkItem>> PerksArg(const OpCall& call, std::size_t i) {
  return call.Record<std::optional<std::vector<orvex::PerkItem>>>(i);
}

// Only the wallet and inventory getters and CreateUniquePlayerItem write a result; the changing
// operations write none themselves. Their text arguments are handed over as Text returns them,
// without a requirement here that they be present. The index given to each reader is the position
// in the script's "args" array, so moving one changes what existing scripts mean.
const OpRegistration kPlayerData({
    {"UpdatePlayerData", [](const OpCall&) { Sdk().UpdatePlayerData(); }},
    {"GetWalletFromSdk", [](const OpCall& c) { c.Result(ToJson(Sdk().GetWalletFromSdk())); }},
    {"GetInventoryFromSdk", [](const OpCall& c) { c.Result(ToJson(Sdk().GetInventoryFromSdk())); }},
    {"ProcessUserDataTransactions",
     [](const OpCall& c) {
       // Six texts of the same type: the compiler cannot notice two that were swapped, so check
       // the order against the SDK's parameter list when editing.
       Sdk().ProcessUserDataTransactions(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5));
     }},
    {"AddCurrencyToWallet",
     [](const OpCall& c) {
       // Two whole numbers at 0 and 1, then five texts at 2 to 6. The other wallet and inventory
       // amount operations below share this layout, so a script can switch between adding and
       // subtracting by changing the operation name alone.
       Sdk().AddCurrencyToWallet(c.Int(0), c.Int(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), c.Text(6));
     }},
    {"SubtractCurrencyFromWallet",
     [](const OpCall& c) {
       Sdk().SubtractCurrencyFromWallet(c.Int(0), c.Int(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), c.Text(6));
     }},
    {"AddItemToInventory",
     [](const OpCall& c) {
       // The items take the same seven positions as the currencies above; only the SDK method
       // differs.
       Sdk().AddItemToInventory(c.Int(0), c.Int(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), c.Text(6));
     }},
    {"SubtractItemFromInventory",
     [](const OpCall& c) {
       Sdk().SubtractItemFromInventory(c.Int(0), c.Int(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), c.Text(6));
     }},
    {"CreateUniquePlayerItem", [](const OpCall& c) { c.Result(ToJson(Sdk().CreateUniquePlayerItem(c.Int(0), c.Text(1)))); }},
    {"AddUniquePlayerItemToInventory",
     [](const OpCall& c) {
       // The item is converted while the arguments are evaluated, so a malformed record throws
       // before the SDK method is entered and the inventory is left as it was.
       Sdk().AddUniquePlayerItemToInventory(UniqueItemArg(c, 0), c.Text(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5));
     }},
    {"UpdateUniquePlayerItemFromInventory",
     [](const OpCall& c) {
       // The arguments sit where the add operation has them: the item record at 0 and five texts
       // at 1 to 5. The whole record is passed, not just an identifier.
       Sdk().UpdateUniquePlayerItemFromInventory(UniqueItemArg(c, 0), c.Text(1), c.Text(2), c.Text(3), c.Text(4),
                                                 c.Text(5));
     }},
    {"RemoveUniquePlayerItemFromInventory",
     [](const OpCall& c) {
       // Removal also takes a full item record at index 0, so a script has to supply the object
       // form here too.
       Sdk().RemoveUniquePlayerItemFromInventory(UniqueItemArg(c, 0), c.Text(1), c.Text(2), c.Text(3), c.Text(4),
                                                 c.Text(5));
     }},
    {"BuyBundle",
     [](const OpCall& c) {
       // The perk list sits between the texts, at index 5 with one more text at 6. OpenGacha has
       // one text fewer ahead of it, so there the list is at 4 and the last text at 5.
       Sdk().BuyBundle(c.Int(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4), PerksArg(c, 5), c.Text(6));
     }},
    {"OpenGacha",
     [](const OpCall& c) { Sdk().OpenGacha(c.Int(0), c.Text(1), c.Text(2), c.Text(3), PerksArg(c, 4), c.Text(5)); }},
    {"SetCurrencyLimit", [](const OpCall& c) { Sdk().SetCurrencyLimit(c.Int(0), c.Int(1)); }},
    {"SetItemLimit", [](const OpCall& c) { Sdk().SetItemLimit(c.Int(0), c.Int(1)); }},
    {"ResetPlayerData", [](const OpCall&) { Sdk().ResetPlayerData(); }},
    {"ResetWallet", [](const OpCall&) { Sdk().ResetWallet(); }},
    {"ResetInventory", [](const OpCall&) { Sdk().ResetInventory(); }},
    {"ResetData", [](const OpCall&) { Sdk().ResetData(); }},
});

// The five getters convert the SDK's return with ToJson and write it as the result. The update,
// claim and reset operations write no result, so a script that wants to see their effect has to
// call a getter afterwards.
const OpRegistration kGameDataAndMissions({
    {"GetOrvexGameDataFromSdk", [](const OpCall& c) { c.Result(ToJson(Sdk().GetOrvexGameDataFromSdk())); }},
    {"GetContainersConfigurationFromSdk",
     [](const OpCall& c) { c.Result(ToJson(Sdk().GetContainersConfigurationFromSdk())); }},
    {"GetMissionsConfigurationFromSdk",
     [](const OpCall& c) { c.Result(ToJson(Sdk().GetMissionsConfigurationFromSdk())); }},
    {"GetUserAllContainerProgressFromSdk",
     [](const OpCall& c) { c.Result(ToJson(Sdk().GetUserAllContainerProgressFromSdk())); }},
    {"GetUserAllMissionProgressFromSdk",
     [](const OpCall& c) { c.Result(ToJson(Sdk().GetUserAllMissionProgressFromSdk())); }},
    // Progress lists are JSON array texts; parameters (list, reason,
    // reasonDetails, location, transactionId).
    {"UpdateContainerAndMissionProgress",
     [](const OpCall& c) {
       // Takes six texts where the single-list operations below take five, so the positions after
       // the first argument cannot be carried over from one form to the other.
       Sdk().UpdateContainerAndMissionProgress(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5));
     }},
    {"UpdateContainerProgress",
     [](const OpCall& c) { Sdk().UpdateContainerProgress(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); }},
    {"UpdateMissionProgress",
     [](const OpCall& c) { Sdk().UpdateMissionProgress(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); }},
    {"ClaimContainersReward",
     [](const OpCall& c) { Sdk().ClaimContainersReward(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); }},
    {"ClaimMissionsReward",
     [](const OpCall& c) { Sdk().ClaimMissionsReward(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); }},
    {"ResetMissionData", [](const OpCall&) { Sdk().ResetMissionData(); }},
});

// Results come only from the private and public game state getters and IsLoggedIn;
// GetOtherUsersGameState writes none in spite of its name. UserLogin passes argument 3 on as raw
// JSON, so no shape is checked here, unlike the three texts before it. The dialogs differ in
// length: five texts for the two merge dialogs, four for the unauthorized one and three for the
// sync error.
const OpRegistration kUserData({
    {"RequestUserData", [](const OpCall&) { Sdk().RequestUserData(); }},
    {"MergeUserData", [](const OpCall& c) { Sdk().MergeUserData(c.Text(0), c.Text(1)); }},
    {"ShowMergeConflictDialog",
     [](const OpCall& c) { Sdk().ShowMergeConflictDialog(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); }},
    {"ShowSyncErrorDialog", [](const OpCall& c) { Sdk().ShowSyncErrorDialog(c.Text(0), c.Text(1), c.Text(2)); }},
    {"ShowMergeFailedDialog",
     [](const OpCall& c) { Sdk().ShowMergeFailedDialog(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); }},
    {"SetPrivateGameState", [](const OpCall& c) { Sdk().SetPrivateGameState(c.Text(0)); }},
    {"GetPrivateGameState", [](const OpCall& c) { c.Result(ToJson(Sdk().GetPrivateGameState())); }},
    {"SetPublicGameState", [](const OpCall& c) { Sdk().SetPublicGameState(c.Text(0)); }},
    {"GetPublicGameState", [](const OpCall& c) { c.Result(ToJson(Sdk().GetPublicGameState())); }},
    {"GetOtherUsersGameState", [](const OpCall& c) { Sdk().GetOtherUsersGameState(c.Text(0), c.Text(1)); }},
    {"UserLogin", [](const OpCall& c) { Sdk().UserLogin(c.Text(0), c.Text(1), c.Text(2), c.Arg(3)); }},
    {"UserLogout", [](const OpCall& c) { Sdk().UserLogout(c.Bool(0)); }},
    {"UserPlayAsGuest", [](const OpCall&) { Sdk().UserPlayAsGuest(); }},
    {"ShowUnauthorizedDialog",
     [](const OpCall& c) { Sdk().ShowUnauthorizedDialog(c.Text(0), c.Text(1), c.Text(2), c.Text(3)); }},
    {"IsLoggedIn", [](const OpCall& c) { c.Result(Sdk().IsLoggedIn()); }},
    {"velmoraConnectLogin", [](const OpCall& c) { Sdk().velmoraConnectLogin(c.Text(0)); }},
    {"velmoraConnectLogout", [](const OpCall&) { Sdk().velmoraConnectLogout(); }},
    {"velmoraConnectUserInfo", [](const OpCall&) { Sdk().velmoraConnectUserInfo(); }},
    {"velmoraConnectOpenDashboard", [](const OpCall&) { Sdk().velmoraConnectOpenDashboard(); }},
});

// The Request, Show, Collect and Claim entries write no result; the Get entries write what the SDK
// returns at that moment. A script that calls a Get right after the matching Request therefore
// sees whatever the SDK holds by then. GetLocalization is the one entry that chooses between
// overloads by the type of an argument.
const OpRegistration kLiveOps({
    {"RequestDailyBonus", [](const OpCall&) { Sdk().RequestDailyBonus(); }},
    {"ShowDailyBonusNative", [](const OpCall&) { Sdk().ShowDailyBonusNative(); }},
    {"GetDailyBonusConfig", [](const OpCall& c) { c.Result(ToJson(Sdk().GetDailyBonusConfig())); }},
    {"CollectDailyBonus", [](const OpCall&) { Sdk().CollectDailyBonus(); }},
    {"RequestSplashScreen", [](const OpCall& c) { Sdk().RequestSplashScreen(c.Text(0)); }},
    {"ShowSplashScreen", [](const OpCall&) { Sdk().ShowSplashScreen(); }},
    {"RequestPromotions", [](const OpCall&) { Sdk().RequestPromotions(); }},
    {"GetAllPromotions", [](const OpCall& c) { c.Result(ToJson(Sdk().GetAllPromotions())); }},
    {"GetBundlePromotion", [](const OpCall& c) { c.Result(ToJson(Sdk().GetBundlePromotion(c.Int(0)))); }},
    {"ShowPromotionScreen", [](const OpCall& c) { Sdk().ShowPromotionScreen(c.Int(0)); }},
    {"RequestTieredEvents", [](const OpCall&) { Sdk().RequestTieredEvents(); }},
    {"GetAllTieredEvents", [](const OpCall& c) { c.Result(ToJson(Sdk().GetAllTieredEvents())); }},
    {"GetTieredEventProgress", [](const OpCall& c) { c.Result(ToJson(Sdk().GetTieredEventProgress(c.Int(0)))); }},
    {"ShowTieredEventProgress", [](const OpCall& c) { Sdk().ShowTieredEventProgress(c.Int(0)); }},
    {"ClaimTierRewards", [](const OpCall& c) { Sdk().ClaimTierRewards(c.Int(0), c.Int(1)); }},
    {"ClaimToken", [](const OpCall& c) { Sdk().ClaimToken(c.Text(0), c.Text(1)); }},
    {"RequestServerTime", [](const OpCall&) { Sdk().RequestServerTime(); }},
    {"GetImagePath", [](const OpCall& c) { c.Result(ToJson(Sdk().GetImagePath(c.Text(0)))); }},
    {"RequestImage", [](const OpCall& c) { Sdk().RequestImage(c.Text(0), c.Int(1), c.Text(2)); }},
    {"ClearDiskCache", [](const OpCall&) { Sdk().ClearDiskCache(); }},
    {"PreloadItemAndBundleImages", [](const OpCall&) { Sdk().PreloadItemAndBundleImages(); }},
    {"RequestAssetBundles", [](const OpCall&) { Sdk().RequestAssetBundles(); }},
    {"GetAllAssetBundles", [](const OpCall& c) { c.Result(ToJson(Sdk().GetAllAssetBundles())); }},
    {"RequestLocalization", [](const OpCall& c) { Sdk().RequestLocalization(c.Text(0), c.Bool(1)); }},
    // The third argument picks the overload: absent (left out or null), an
    // array of strings or an object of strings.
    {"GetLocalization",
     [](const OpCall& c) {
       // Bound by reference, so the argument is not copied just to look at its type.
       const Json& args = c.Arg(2);
       // Both ["key","default"] and ["key","default",null] take this branch. An empty array or
       // object does not: it counts as given and goes to the matching overload below.
       if (c.Count() < 3 || args.is_null()) {
         c.Result(ToJson(Sdk().GetLocalization(c.Text(0), c.Text(1))));
       } else if (args.is_array()) {
         // TextList returns an optional. The dereference depends on the tests above, which leave
         // only an array here, with null already handled.
         c.Result(ToJson(Sdk().GetLocalization(c.Text(0), c.Text(1), *c.TextList(2))));
       } else if (args.is_object()) {
         // The same rule for the map: is_object() has to hold before the optional is dereferenced.
         c.Result(ToJson(Sdk().GetLocalization(c.Text(0), c.Text(1), *c.TextMap(2))));
       } else {
         // A text, number or boolean lands here, for instance ["key","default",5], and is refused
         // before the SDK is called.
         throw ArgError("argument 2 of GetLocalization must be an array or an object of strings");
       }
     }},
    {"ShowHelpCenterWebview", [](const OpCall& c) { Sdk().ShowHelpCenterWebview(c.Text(0), c.TextList(1)); }},
    {"ShowAppRatePopup",
     [](const OpCall& c) {
       // Four texts at 0 to 3 are followed by two whole numbers at 4 and 5.
       Sdk().ShowAppRatePopup(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Int(4), c.Int(5));
     }},
});

}  // namespace
}  // namespace wire
