/*
 * Keeps the client's wallet and inventory in step with the JSON documents it is given, and
 * forwards purchase and gacha requests to the Orvex instance. A refresh runs in two stages,
 * parsing into a detached pair and then swapping both pointers in, so a parse error never reaches
 * the mirror. Requests register their optional callback first and pass its id along; they do not
 * assign the mirror themselves.
 */
#include "sdk/player_data/player_data_helper.h"

#include <utility>

#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/player_data/inventory_data.h"
#include "sdk/player_data/wallet_data.h"

namespace orvex {

void PlayerDataHelper::UpdatePlayerData(const std::optional<std::string>& walletString,
                                        const std::optional<std::string>& inventoryString) {
  // The argument is evaluated before Install runs, so a JsonError leaves here with the previous
  // pointers in place.
  Install(ReadPlayerData(walletString, inventoryString));
}

std::optional<PlayerDataHelper::Refresh> PlayerDataHelper::ReadPlayerData(
    const std::optional<std::string>& walletString, const std::optional<std::string>& inventoryString) {
  // Only absence stops here; an empty string is still handed to the parser.
  if (!walletString || !inventoryString) return std::nullopt;
  // Both documents are read before either mirror is replaced: a failure in
  // the second must not leave a new wallet next to the old inventory.
  auto wallet = JsonHelper::getObjectFromJson<std::optional<WalletData>>(*walletString);
  auto inventory = JsonHelper::getObjectFromJson<std::optional<InventoryData>>(*inventoryString);
  Refresh refresh;
  // The orvex:: prefix is needed because this class has data members named Wallet and Inventory,
  // which hide the types.
  refresh.wallet = std::make_shared<orvex::Wallet>(wallet ? std::move(wallet->currencies) : std::nullopt);
  refresh.inventory = inventory ? std::make_shared<orvex::Inventory>(std::move(inventory->items),
                                                                     std::move(inventory->uniqueItems))
                                : std::make_shared<orvex::Inventory>(std::nullopt, std::nullopt);
  return refresh;
}

void PlayerDataHelper::Install(std::optional<Refresh> refresh) {
  if (!refresh) return;
  // Code that kept the previous shared_ptr goes on seeing the old object, since only the pointers
  // are replaced.
  Wallet = std::move(refresh->wallet);
  Inventory = std::move(refresh->inventory);
}

std::optional<std::string> PlayerDataHelper::RegisterCallback(
    const std::optional<UserDataCallbackAction>& action) {
  if (!action) return std::nullopt;
  Orvex::Instance().UserDataCallbacks.AddCustomCallback(*action);
  return action->CallbackId;
}

void PlayerDataHelper::BuyBundle(int32_t bundleId, const std::optional<std::string>& reason,
                                 const std::optional<std::string>& location,
                                 const std::optional<std::string>& reasonDetails,
                                 const std::optional<std::string>& transactionId,
                                 const std::optional<std::vector<PerkItem>>& perkItems,
                                 const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  // Registered before the request goes out, so the callback is already in place when the answer
  // arrives, however soon that is.
  auto callbackId = RegisterCallback(userDataCallbackAction);
  Orvex::Instance().BuyBundle(bundleId, reason, location, reasonDetails, transactionId, perkItems,
                              callbackId);
}

void PlayerDataHelper::OpenGacha(int32_t gachaId, const std::optional<std::string>& reason,
                                 const std::optional<std::string>& location,
                                 const std::optional<std::string>& reasonDetails,
                                 const std::optional<std::vector<PerkItem>>& perkItems,
                                 const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  // Same order as in BuyBundle; this request has no transaction id to pass.
  auto callbackId = RegisterCallback(userDataCallbackAction);
  Orvex::Instance().OpenGacha(gachaId, reason, location, reasonDetails, perkItems, callbackId);
}

}  // namespace orvex
