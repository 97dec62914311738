/*
 * Implements the error record and creates the shared table of well-known errors. Each table entry
 * is built by one factory, Known, during static initialisation, with an id, a name and a message
 * but no context. The two setters change a record in place and return it, so calls can be chained,
 * and RecordInfo lists the four fields that make up its JSON form. Because the setters also work
 * on the shared entries, a change made through one of those pointers lasts for the rest of the
 * run.
 */
#include "sdk/core/orvex_error_message.h"

#include "sdk/core/json_helper.h"

namespace orvex {
namespace {

// The OperationTooFrequent text, also used by SetOperationError. Kept as a
// constant so SetOperationError never depends on the shared instance (whose
// message a caller may have changed).
constexpr const char* kOperationTooFrequentText =
    "Operation triggered to frequently. Please reduce the amount of calls done for this operation: ";

// Builds a separate record on each call. Both texts must be non-null, since each pointer is turned
// into a std::string inside an optional; the record therefore owns copies, and name and message
// are present even when given as "". The context is left absent.
std::shared_ptr<OrvexErrorMessage> Known(int32_t id, const char* name, const char* message) {
  return std::make_shared<OrvexErrorMessage>(id, name, message);
}

}  // namespace

OrvexErrorMessage::OrvexErrorMessage() = default;

OrvexErrorMessage::OrvexErrorMessage(int32_t idIn, std::optional<std::string> nameIn,
                                     std::optional<std::string> messageIn)
    : id(idIn), name(std::move(nameIn)), message(std::move(messageIn)) {}

// Only the message changes: a record with id 7 keeps its id and name, though its text now speaks
// of frequent calls. The old text is dropped, not extended, so calling this with "load" and then
// "save" leaves a message ending in "operation: save".
OrvexErrorMessage& OrvexErrorMessage::SetOperationError(const std::optional<std::string>& operation) {
  // The test is for presence, not content: an empty message, as in RewardServerError, is replaced,
  // while an absent one stays absent and the operation is not recorded anywhere.
  if (message) message = std::string(kOperationTooFrequentText) + operation.value_or("");
  return *this;
}

// Replaces the whole context instead of merging fields: if the stored one has a reason and the new
// one has only methodCalled, the reason is gone.
OrvexErrorMessage& OrvexErrorMessage::SetErrorContext(const std::optional<OrvexErrorContext>& context) {
  // A context whose members are all absent still counts as present and overwrites the stored one.
  // Passing std::nullopt cannot clear it; reset errorContext directly for that.
  if (context) errorContext = context;
  return *this;
}

std::string OrvexErrorMessage::ToJson() const { return JsonHelper::getJSONFromObject(*this); }

// The quoted strings are the JSON keys, separate from the C++ names, so renaming a field need not
// change the format. A new field joins operator== by itself, because that is defaulted, but needs
// its own entry here to take part in JSON.
const records::RecordInfo& OrvexErrorMessage::RecordInfo() {
  // A function-local static is built on the first call, so the table is usable even while other
  // statics are still being initialised. Later calls return the same object.
  static const records::RecordInfo info = records::MakeRecord<OrvexErrorMessage>(
      "OrvexErrorMessage", records::Member<&OrvexErrorMessage::id>("id"),
      records::Member<&OrvexErrorMessage::name>("name"),
      records::Member<&OrvexErrorMessage::message>("message"),
      records::Member<&OrvexErrorMessage::errorContext>("errorContext"));
  return info;
}

// clang-format off
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::LoadFailed = Known(1, "LoadFailed", "Data container is empty!");
// Ids are written by hand and do not follow from position, so a line can be moved or added without
// renumbering the others. Callers compare by id, so an id in use must not change or be given to a
// second entry.
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::ItemNotFound = Known(2, "ItemNotFound", "Item does not exist!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::CurrencyNotFound = Known(3, "CurrencyNotFound", "Currency does not exist!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::BundleNotFound = Known(4, "BundleNotFound", "Bundle does not exist!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::WalletNotFound = Known(5, "WalletNotFound", "No wallet data stored!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::InventoryNotFound = Known(6, "InventoryNotFound", "No inventory data stored!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::NotEnoughCurrency = Known(7, "NotEnoughCurrency", "Not enough balance for currency!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::ItemAmountToLow = Known(8, "ItemAmountToLow", "Could not remove item as amount is too low!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::CurrencyOperation = Known(9, "CurrencyOperation", "Error updating wallet!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::ItemOperation = Known(10, "ItemOperation", "Error updating item to player inventory!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::BundleOperation = Known(11, "BundleOperation", "Error adding bundle to player inventory!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::PublicGameStateOperation = Known(12, "UserIdMissing", "Error adding public game state data! A custom user id must be set in order to save public game state data");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::GameStateOtherUsersServerError = Known(13, "OtherUsersGameStateError", "Error when loading provided user id's game states from the server");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::DailyBonusServerError = Known(14, "DailyBonusServerError", "Error processing the reward from daily bonus");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::DailyBonusLoadError = Known(15, "DailyBonusLoadError", "Error loading the daily bonus page");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::SplashScreenLoadError = Known(16, "SplashScreenLoadError", "Error loading the splash screen");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::ImageLoadFailedError = Known(17, "ImageLoadFailedError", "Error loading image");
// The message is present but empty, so it is written to JSON as "" rather than null.
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::RewardServerError = Known(18, "RewardServerError", "");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::ConfigServerError = Known(19, "ConfigServerError", "Error retrieving config");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::GameDataServerError = Known(20, "GameDataServerError", "Error retrieving game data");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::GameStateServerError = Known(21, "GameStateServerError", "Error communicating with the server for game state");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::PlayerDataServerError = Known(23, "PlayerDataServerError", "Error retrieving player data from the server");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::ServerTimeRequestError = Known(24, "ServerTimeRequestError", "Error retrieving server time");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::GachaNotFound = Known(29, "GachaNotFound", "Gacha does not exist!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::GachaOperation = Known(30, "GachaOperation", "Error opening gacha!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::NotEnoughGachaBoxes = Known(31, "NotEnoughGachaBoxes", "Not enough gacha boxes in the inventory!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::InvalidOrvexTokenError = Known(32, "InvalidBrannockTokenError", "Brannock Token is invalid! Please login again!");
// The name text must keep its spelling: operator== compares names too, so a respelled one would no
// longer equal a record arriving from the native SDK.
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::RequiresLoginError = Known(33, "RequriesLoginError", "Event requires user login!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::InvalidSocialTokenError = Known(34, "InvalidSocialTokenError", "The provided social token could not be verified with the backend");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::UserAlreadyLinkedError = Known(35, "UserAlreadyLinkedError", "User already has a social provider account");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::SocialIdAlreadyLinkedError = Known(36, "SocialIdAlreadyLinkedError", "The social id is already linked to another user!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::SocialLoginServerError = Known(37, "SocialLoginServerError", "Error communicating with the server!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::UserDataServerError = Known(38, "UserDataServerError", "Error retrieving user data from server (gameState and playerData)!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::ConfigResetError = Known(39, "ConfigResetError", "Error while resetting game config. This may be caused by loss of internet connection.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::GameDataResetError = Known(40, "GameDataResetError", "Error while resetting game data. This may be caused by loss of internet connection.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::UserDataResetError = Known(41, "UserDataResetError", "Error while resetting user data. This may be caused by loss of internet connection.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::TieredEventShowProgressError = Known(42, "TieredEventShowProgressError", "Unable to show tiered event progress.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::TieredEventUpdateProgressError = Known(43, "TieredEventUpdateProgressError", "Unable to update the tiered event progress.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::TieredEventClaimTierError = Known(44, "TieredEventClaimTierError", "Unable to claim the tier reward.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::UniqueItemAdd = Known(45, "UniqueItemAdd", "Unable to add unique item to inventory because an item with the same unique id is present. Use Update or Remove methods first before trying again.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::MissionConfigurationServerError = Known(46, "MissionConfigurationServerError", "Error retrieving mission configuration.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::ContainerOperation = Known(47, "ContainerOperation", "Error updating container progress information!");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::MissionOperation = Known(48, "MissionOperation", "Error updating mission progress information.");
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::TransactionOperation = Known(49, "TransactionOperation", "Error performing transaction.");
// The constant is initialised at compile time, so it is ready when this line runs. On a copy,
// SetOperationError("load") makes the text end in "operation: load"; an absent operation gives
// back this starting text.
const std::shared_ptr<OrvexErrorMessage> OrvexErrorMessage::OperationTooFrequent = Known(100, "OperationTooFrequent", kOperationTooFrequentText);
// clang-format on

}  // namespace orvex
