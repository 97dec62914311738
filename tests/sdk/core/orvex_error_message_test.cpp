/*
 * Pins down the SDK's error objects: the fixed table of shared well-known errors, the two mutators
 * that adjust an error, and the conversion to and from JSON. Expected values are spelled out by
 * hand, so a changed id, name or text fails here. The well-known errors are shared mutable objects
 * that live across tests, so a test either works on its own instance or a copy, or undoes what it
 * did to the shared one. Parsing goes through JsonHelper and writing through ToJson, and the last
 * test joins the two in a round trip.
 */
#include "sdk/core/orvex_error_message.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "sdk/core/json_helper.h"

namespace {

using orvex::JsonHelper;
using orvex::OrvexErrorContext;
using orvex::OrvexErrorMessage;
using Json = nlohmann::ordered_json;

// One expected row, compared field by field with the live shared error it points to.
struct KnownError {
  // Holds the address of the static shared_ptr, not a copy of it, so building the table never
  // reads the pointer. It is read only when a test runs, which keeps the table independent of the
  // order in which statics in different source files are initialised.
  const std::shared_ptr<OrvexErrorMessage>* instance;
  int32_t id;
  // The name carried by the error, which need not match the C++ member: ids 12, 13, 32 and 33
  // differ from theirs. The match is exact, so tidying a spelling on one side only breaks the
  // test.
  const char* name;
  const char* message;
};

// The whole table, texts exactly as the native SDK spells them.
const KnownError kKnown[] = {
    {&OrvexErrorMessage::LoadFailed, 1, "LoadFailed", "Data container is empty!"},
    {&OrvexErrorMessage::ItemNotFound, 2, "ItemNotFound", "Item does not exist!"},
    {&OrvexErrorMessage::CurrencyNotFound, 3, "CurrencyNotFound", "Currency does not exist!"},
    {&OrvexErrorMessage::BundleNotFound, 4, "BundleNotFound", "Bundle does not exist!"},
    {&OrvexErrorMessage::WalletNotFound, 5, "WalletNotFound", "No wallet data stored!"},
    {&OrvexErrorMessage::InventoryNotFound, 6, "InventoryNotFound", "No inventory data stored!"},
    {&OrvexErrorMessage::NotEnoughCurrency, 7, "NotEnoughCurrency", "Not enough balance for currency!"},
    {&OrvexErrorMessage::ItemAmountToLow, 8, "ItemAmountToLow", "Could not remove item as amount is too low!"},
    {&OrvexErrorMessage::CurrencyOperation, 9, "CurrencyOperation", "Error updating wallet!"},
    {&OrvexErrorMessage::ItemOperation, 10, "ItemOperation", "Error updating item to player inventory!"},
    {&OrvexErrorMessage::BundleOperation, 11, "BundleOperation", "Error adding bundle to player inventory!"},
    {&OrvexErrorMessage::PublicGameStateOperation, 12, "UserIdMissing",
     "Error adding public game state data! A custom user id must be set in order to save public game state data"},
    {&OrvexErrorMessage::GameStateOtherUsersServerError, 13, "OtherUsersGameStateError",
     "Error when loading provided user id's game states from the server"},
    {&OrvexErrorMessage::DailyBonusServerError, 14, "DailyBonusServerError",
     "Error processing the reward from daily bonus"},
    {&OrvexErrorMessage::DailyBonusLoadError, 15, "DailyBonusLoadError", "Error loading the daily bonus page"},
    {&OrvexErrorMessage::SplashScreenLoadError, 16, "SplashScreenLoadError", "Error loading the splash screen"},
    {&OrvexErrorMessage::ImageLoadFailedError, 17, "ImageLoadFailedError", "Error loading image"},
    {&OrvexErrorMessage::RewardServerError, 18, "RewardServerError", ""},
    {&OrvexErrorMessage::ConfigServerError, 19, "ConfigServerError", "Error retrieving config"},
    {&OrvexErrorMessage::GameDataServerError, 20, "GameDataServerError", "Error retrieving game data"},
    {&OrvexErrorMessage::GameStateServerError, 21, "GameStateServerError",
     "Error communicating with the server for game state"},
    {&OrvexErrorMessage::PlayerDataServerError, 23, "PlayerDataServerError",
     "Error retrieving player data from the server"},
    {&OrvexErrorMessage::ServerTimeRequestError, 24, "ServerTimeRequestError", "Error retrieving server time"},
    {&OrvexErrorMessage::GachaNotFound, 29, "GachaNotFound", "Gacha does not exist!"},
    {&OrvexErrorMessage::GachaOperation, 30, "GachaOperation", "Error opening gacha!"},
    {&OrvexErrorMessage::NotEnoughGachaBoxes, 31, "NotEnoughGachaBoxes", "Not enough gacha boxes in the inventory!"},
    {&OrvexErrorMessage::InvalidOrvexTokenError, 32, "InvalidBrannockTokenError",
     "Brannock Token is invalid! Please login again!"},
    {&OrvexErrorMessage::RequiresLoginError, 33, "RequriesLoginError", "Event requires user login!"},
    {&OrvexErrorMessage::InvalidSocialTokenError, 34, "InvalidSocialTokenError",
     "The provided social token could not be verified with the backend"},
    {&OrvexErrorMessage::UserAlreadyLinkedError, 35, "UserAlreadyLinkedError",
     "User already has a social provider account"},
    {&OrvexErrorMessage::SocialIdAlreadyLinkedError, 36, "SocialIdAlreadyLinkedError",
     "The social id is already linked to another user!"},
    {&OrvexErrorMessage::SocialLoginServerError, 37, "SocialLoginServerError", "Error communicating with the server!"},
    {&OrvexErrorMessage::UserDataServerError, 38, "UserDataServerError",
     "Error retrieving user data from server (gameState and playerData)!"},
    {&OrvexErrorMessage::ConfigResetError, 39, "ConfigResetError",
     "Error while resetting game config. This may be caused by loss of internet connection."},
    {&OrvexErrorMessage::GameDataResetError, 40, "GameDataResetError",
     "Error while resetting game data. This may be caused by loss of internet connection."},
    {&OrvexErrorMessage::UserDataResetError, 41, "UserDataResetError",
     "Error while resetting user data. This may be caused by loss of internet connection."},
    {&OrvexErrorMessage::TieredEventShowProgressError, 42, "TieredEventShowProgressError",
     "Unable to show tiered event progress."},
    {&OrvexErrorMessage::TieredEventUpdateProgressError, 43, "TieredEventUpdateProgressError",
     "Unable to update the tiered event progress."},
    {&OrvexErrorMessage::TieredEventClaimTierError, 44, "TieredEventClaimTierError",
     "Unable to claim the tier reward."},
    {&OrvexErrorMessage::UniqueItemAdd, 45, "UniqueItemAdd",
     "Unable to add unique item to inventory because an item with the same unique id is present. Use Update or "
     "Remove methods first before trying again."},
    {&OrvexErrorMessage::MissionConfigurationServerError, 46, "MissionConfigurationServerError",
     "Error retrieving mission configuration."},
    {&OrvexErrorMessage::ContainerOperation, 47, "ContainerOperation",
     "Error updating container progress information!"},
    {&OrvexErrorMessage::MissionOperation, 48, "MissionOperation", "Error updating mission progress information."},
    {&OrvexErrorMessage::TransactionOperation, 49, "TransactionOperation", "Error performing transaction."},
    {&OrvexErrorMessage::OperationTooFrequent, 100, "OperationTooFrequent",
     "Operation triggered to frequently. Please reduce the amount of calls done for this operation: "},
};

// The prefix SetOperationError puts before the operation name. It ends in a colon and a space, so
// the name can be appended directly, and it is the same text as the message of id 100 in the
// table.
constexpr const char* kTooFrequent =
    "Operation triggered to frequently. Please reduce the amount of calls done for this operation: ";

class OrvexErrorMessageTest : public ::testing::Test {
 protected:
  // Quietness is set through a static call and so outlives the fixture object. TearDown also runs
  // after a failed ASSERT, so logging is turned back on even when a test stops early.
  void SetUp() override { engine::Log::SetQuiet(true); }
  void TearDown() override { engine::Log::SetQuiet(false); }
};

TEST_F(OrvexErrorMessageTest, WellKnownErrorsMatchTheTable) {
  std::set<int32_t> ids;
  for (const KnownError& known : kKnown) {
    // Binds to the shared pointer itself, so the checks below see the instance that other users of
    // the error get, not a copy.
    const std::shared_ptr<OrvexErrorMessage>& error = *known.instance;
    // Has to be a fatal check, because the lines below dereference the pointer.
    ASSERT_NE(error, nullptr) << known.name;
    EXPECT_EQ(error->id, known.id);
    EXPECT_EQ(error->name, known.name) << known.id;
    EXPECT_EQ(error->message, known.message) << known.id;
    // Also depends on other tests cleaning up: a context left on a shared instance would show up
    // here.
    EXPECT_FALSE(error->errorContext.has_value()) << known.id;
    // insert reports false in second when the id is already in the set, so two rows with the same
    // id fail at the later one.
    EXPECT_TRUE(ids.insert(known.id).second) << "duplicate id " << known.id;
  }
  // The ids have gaps: 1 to 21, 23, 24, 29 to 49 and 100 give 21 + 2 + 21 + 1 = 45. Adding or
  // dropping a row means changing this number too.
  EXPECT_EQ(ids.size(), 45u);
}

TEST_F(OrvexErrorMessageTest, ConstructorsSetEveryMember) {
  const OrvexErrorMessage empty;
  EXPECT_EQ(empty.id, 0);
  // The optionals convert to bool by presence, not content, so this holds only if all three are
  // absent.
  EXPECT_FALSE(empty.name || empty.message || empty.errorContext);
  const OrvexErrorMessage own(7, "Own", "text");
  EXPECT_EQ(own.id, 7);
  EXPECT_EQ(own.name, "Own");
  EXPECT_EQ(own.message, "text");
  EXPECT_FALSE(own.errorContext.has_value());
}

TEST_F(OrvexErrorMessageTest, TextWithOnlyAnIdLeavesEverythingElseAbsent) {
  // Id 38 is also that of a well-known error, yet its name and message are not filled in from it:
  // parsing takes only what the text holds.
  const auto error = JsonHelper::getObjectFromJson<OrvexErrorMessage>(R"({"id":38})");
  EXPECT_EQ(error.id, 38);
  EXPECT_FALSE(error.name.has_value());
  EXPECT_FALSE(error.message.has_value());
  EXPECT_FALSE(error.errorContext.has_value());
}

TEST_F(OrvexErrorMessageTest, ReadsAFullNativeErrorWithContext) {
  // The keys come in a different order from the one ToJson writes, and "extra" matches no member,
  // so reading must go by key and tolerate unknown ones.
  const auto error = JsonHelper::getObjectFromJson<OrvexErrorMessage>(
      R"({"errorContext":{"reason":"timeout","methodCalled":"buyBundle","data":{"bundleId":12,"tries":[1,2]}},)"
      R"("message":"Error adding bundle to player inventory!","name":"BundleOperation","id":11,"extra":true})");
  EXPECT_EQ(error.id, 11);
  EXPECT_EQ(error.name, "BundleOperation");
  ASSERT_TRUE(error.errorContext.has_value());
  EXPECT_EQ(error.errorContext->methodCalled, "buyBundle");
  EXPECT_EQ(error.errorContext->reason, "timeout");
  ASSERT_TRUE(error.errorContext->data.has_value());
  EXPECT_EQ(error.errorContext->data->at("bundleId"), 12);
  // Context data keeps nested values as JSON, so the array is compared as a whole rather than
  // element by element.
  EXPECT_EQ(error.errorContext->data->at("tries"), Json::parse("[1,2]"));
}

TEST_F(OrvexErrorMessageTest, SetOperationErrorReplacesAPresentMessageOnly) {
  OrvexErrorMessage withMessage(9, "CurrencyOperation", "Error updating wallet!");
  // The mutator returns the object itself, not a copy, so calls can be chained.
  OrvexErrorMessage& same = withMessage.SetOperationError("addCurrencyToWallet");
  EXPECT_EQ(&same, &withMessage);
  EXPECT_EQ(withMessage.message, std::string(kTooFrequent) + "addCurrencyToWallet");
  EXPECT_EQ(withMessage.id, 9);  // only the message changes
  EXPECT_EQ(withMessage.name, "CurrencyOperation");

  // With no operation the message is still replaced, leaving the bare prefix with nothing after
  // it.
  OrvexErrorMessage noOperation(9, "X", "m");
  noOperation.SetOperationError(std::nullopt);
  EXPECT_EQ(noOperation.message, kTooFrequent);

  // An absent message stays absent: the operation name is dropped rather than creating a message.
  OrvexErrorMessage noMessage(9, "X", std::nullopt);
  noMessage.SetOperationError("op");
  EXPECT_FALSE(noMessage.message.has_value());
}

TEST_F(OrvexErrorMessageTest, SetErrorContextStoresOnlyAPresentContext) {
  OrvexErrorMessage error(1, "LoadFailed", "m");
  const OrvexErrorContext context("getWallet", "offline");
  EXPECT_EQ(&error.SetErrorContext(context), &error);
  ASSERT_TRUE(error.errorContext.has_value());
  EXPECT_EQ(error.errorContext->methodCalled, "getWallet");
  // Passing nullopt leaves the stored context alone, so "offline" survives. Removing a context
  // takes a reset of the member itself.
  error.SetErrorContext(std::nullopt);
  ASSERT_TRUE(error.errorContext.has_value());
  EXPECT_EQ(error.errorContext->reason, "offline");
}

TEST_F(OrvexErrorMessageTest, ChangesToASharedInstanceAreSeenByEveryUserButCopiesAreIndependent) {
  // Dereferencing copies the error object, not the pointer, so rewriting the copy's message leaves
  // the shared text intact.
  OrvexErrorMessage copy = *OrvexErrorMessage::GachaOperation;
  copy.SetOperationError("openGacha");
  EXPECT_EQ(OrvexErrorMessage::GachaOperation->message, "Error opening gacha!");
  // Copying the pointer instead shares the object, so the context set next is visible through
  // alias as well.
  const std::shared_ptr<OrvexErrorMessage> alias = OrvexErrorMessage::GachaOperation;
  OrvexErrorMessage::GachaOperation->SetErrorContext(OrvexErrorContext("openGacha", "test"));
  EXPECT_TRUE(alias->errorContext.has_value());
  // Without this, the check for absent contexts in the table test would fail whenever it ran later
  // in the same process. The EXPECT above is not fatal, so this line is reached even if it fails.
  OrvexErrorMessage::GachaOperation->errorContext.reset();  // leave the shared instance as found
}

TEST_F(OrvexErrorMessageTest, ToJsonWritesEveryMemberWithAbsentContextAsNull) {
  EXPECT_EQ(OrvexErrorMessage::UserDataServerError->ToJson(),
            R"({"id":38,"name":"UserDataServerError","message":"Error retrieving user data from server )"
            R"((gameState and playerData)!","errorContext":null})");
  EXPECT_EQ(OrvexErrorMessage().ToJson(), R"({"id":0,"name":null,"message":null,"errorContext":null})");
  OrvexErrorMessage withContext(5, "W", "m");
  orvex::OrderedMap<Json> data;
  // Inserted as z, then a, on purpose: a container that sorted its keys would write a first and
  // fail the exact text comparison below.
  data.emplace("z", Json(1));
  data.emplace("a", Json("x"));
  withContext.SetErrorContext(OrvexErrorContext("getWallet", std::nullopt, data));
  const std::string text = withContext.ToJson();
  EXPECT_EQ(text, R"({"id":5,"name":"W","message":"m","errorContext":{"methodCalled":"getWallet","reason":null,)"
                  R"("data":{"z":1,"a":"x"}}})");
  // Reading the text back must give an equal error, with the null reason absent again and the data
  // intact.
  EXPECT_EQ(JsonHelper::getObjectFromJson<OrvexErrorMessage>(text), withContext);
}

}  // namespace
