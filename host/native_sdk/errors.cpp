/*
 * Turns a numeric error id into the JSON record that is sent to the game. The id selects a name
 * and a default message from a fixed table, and the caller's method, reason and data become the
 * context beside them. Nothing is sent or thrown here: request handlers dump the record to text
 * and put it in a RequestFailed or in a message of their own.
 */
#include "host/native_sdk/errors.h"

#include <map>
#include <utility>

namespace host {

// An id missing from the table is still copied into the record. As an example, id 7 with method
// "buyBundle" and no reason or data gives the name "NotEnoughCurrency", its balance message, and a
// context of methodCalled "buyBundle", an empty reason and an empty data object.
nlohmann::json ErrorRecord(int id, const std::string& method, const std::string& reason, const nlohmann::json& data) {
  // Built once, on the first call, and only read afterwards. The ids have gaps (22, 25 to 28, 39
  // to 41), which end as "UnknownError". The names here are the text the game receives and can
  // differ from the constants in errors.h, as with id 12, so keep the two lists in step by number.
  static const std::map<int, std::pair<const char*, const char*>> known = {
      {1, {"LoadFailed", "Data container is empty!"}},
      {2, {"ItemNotFound", "Item does not exist!"}},
      {3, {"CurrencyNotFound", "Currency does not exist!"}},
      {4, {"BundleNotFound", "Bundle does not exist!"}},
      {5, {"WalletNotFound", "No wallet data stored!"}},
      {6, {"InventoryNotFound", "No inventory data stored!"}},
      {7, {"NotEnoughCurrency", "Not enough balance for currency!"}},
      {8, {"ItemAmountToLow", "Could not remove item as amount is too low!"}},
      {9, {"CurrencyOperation", "Error updating wallet!"}},
      {10, {"ItemOperation", "Error updating item to player inventory!"}},
      {11, {"BundleOperation", "Error adding bundle to player inventory!"}},
      {12, {"UserIdMissing",
            "Error adding public game state data! A custom user id must be set in order to save public game state data"}},
      {13, {"OtherUsersGameStateError", "Error when loading provided user id's game states from the server"}},
      {14, {"DailyBonusServerError", "Error processing the reward from daily bonus"}},
      {15, {"DailyBonusLoadError", "Error loading the daily bonus page"}},
      {16, {"SplashScreenLoadError", "Error loading the splash screen"}},
      {17, {"ImageLoadFailedError", "Error loading image"}},
      {18, {"RewardServerError", ""}},
      {19, {"ConfigServerError", "Error retrieving config"}},
      {20, {"GameDataServerError", "Error retrieving game data"}},
      {21, {"GameStateServerError", "Error communicating with the server for game state"}},
      {23, {"PlayerDataServerError", "Error retrieving player data from the server"}},
      {24, {"ServerTimeRequestError", "Error retrieving server time"}},
      {29, {"GachaNotFound", "Gacha does not exist!"}},
      {30, {"GachaOperation", "Error opening gacha!"}},
      {31, {"NotEnoughGachaBoxes", "Not enough gacha boxes in the inventory!"}},
      {32, {"InvalidBrannockTokenError", "Brannock Token is invalid! Please login again!"}},
      {33, {"RequriesLoginError", "Event requires user login!"}},
      {34, {"InvalidSocialTokenError", "The provided social token could not be verified with the backend"}},
      {35, {"UserAlreadyLinkedError", "User already has a social provider account"}},
      {36, {"SocialIdAlreadyLinkedError", "The social id is already linked to another user!"}},
      {37, {"SocialLoginServerError", "Error communicating with the server!"}},
      {38, {"UserDataServerError", "Error retrieving user data from server (gameState and playerData)!"}},
      {42, {"TieredEventShowProgressError", "Unable to show tiered event progress."}},
      {43, {"TieredEventUpdateProgressError", "Unable to update the tiered event progress."}},
      {44, {"TieredEventClaimTierError", "Unable to claim the tier reward."}},
      {45, {"UniqueItemAdd",
            "Unable to add unique item to inventory because an item with the same unique id is present. Use Update or "
            "Remove methods first before trying again."}},
      {46, {"MissionConfigurationServerError", "Error retrieving mission configuration."}},
      {47, {"ContainerOperation", "Error updating container progress information!"}},
      {48, {"MissionOperation", "Error updating mission progress information."}},
      {49, {"TransactionOperation", "Error performing transaction."}},
  };
  nlohmann::json record = nlohmann::json::object();
  record["id"] = id;
  auto found = known.find(id);
  // The end iterator must not be dereferenced, hence the test before each use. An empty message
  // alone does not mean an unknown id, because id 18 has one too.
  record["name"] = found == known.end() ? "UnknownError" : found->second.first;
  record["message"] = found == known.end() ? "" : found->second.second;
  // The context is null only when all three parts are absent; a single given part produces the
  // full object with all three keys.
  if (method.empty() && reason.empty() && data.is_null()) {
    record["errorContext"] = nullptr;
  } else {
    // A null data value becomes an empty object, so whoever reads a context finds an object there
    // by default.
    record["errorContext"] = {{"methodCalled", method}, {"reason", reason},
                              {"data", data.is_null() ? nlohmann::json::object() : data}};
  }
  return record;
}

}  // namespace host
