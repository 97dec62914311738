// The player-data requests as the native side receives them: argument
// order, the custom callback id of a per-call action, transaction batches,
// perks and unique items, and answers routed back to the action.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/callbacks/player_data_updated_action.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/player_data_update_reasons.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::I;
using coretest::Null;
using coretest::S;
using coretest::Show;
using Args = std::vector<bridge::JValue>;
using Json = nlohmann::ordered_json;

// Each entry serves a case: 58 is a plain item, 100088 a gacha box, 100089 a chest that is
// explicitly not one, and 49 a unique item whose image and properties must reach the requests. The
// ids 7 and 4242 used further down are missing here on purpose.
constexpr const char* kCatalogue = R"({
  "currencies": [{"id": 25, "name": "stars"}, {"id": 28, "name": "diamonds"}],
  "items": [
    {"id": 58, "name": "feather"},
    {"id": 100088, "name": "chest", "isGacha": true,
     "content": [{"id": 25, "type": "CURRENCY", "amount": 5, "weight": 1, "position": 0},
                 {"id": 49, "type": "gacha", "amount": 1, "weight": 2, "position": 1}]},
    {"id": 100089, "name": "plain-chest", "isGacha": false},
    {"id": 49, "name": "skin", "imageUrl": "skin.png", "isUnique": true, "properties": {"speed": 2}}
  ]})";

// Brings the SDK to the point where requests can be sent: a catalogue for resolving names and ids,
// and an empty but present wallet and inventory.
class PlayerDataRequestsTest : public coretest::OrvexFixture {
 protected:
  void SetUp() override {
    // The base setup has to come first, as the lines after it already use the SDK it prepares.
    OrvexFixture::SetUp();
    QuietReceiver();  // delivers the answers
    Sdk().GameData().UpdateOrvexGameData(std::string(kCatalogue));
    // Tests call through the Wallet and Inventory pointers, which are null until an update has
    // supplied both texts. "{}" is enough for an empty inventory.
    Sdk().PlayerData().UpdatePlayerData(std::string(R"({"currencies": []})"), std::string("{}"));
  }

  PlayerDataHelper& PlayerData() { return Sdk().PlayerData(); }

  // Returns the arguments of the one native call made since the record was last cleared, and fails
  // the test if there were more, fewer or another method. It uses the non-fatal EXPECT macros
  // because googletest's ASSERT macros work only in functions returning void. With no call at all
  // it returns an empty list, so callers check the size before taking elements.
  Args OnlyCall(const std::string& method) {
    auto calls = RanCalls();
    EXPECT_EQ(calls.size(), 1u) << method;
    if (calls.empty()) return {};
    EXPECT_EQ(calls[0].method, method);
    return calls[0].args;
  }

  // Makes an instance that has its own status and properties but no image, so an image found in a
  // request must have come from the catalogue. Passing an id the catalogue lacks gives the case
  // where nothing may be sent.
  static UniquePlayerItem Skin(std::string uniqueId, int32_t id = 49) {
    PropertyMap own;
    own["color"] = "red";
    return UniquePlayerItem(id, std::string("skin"), 0, 1, 0, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt, false, std::nullopt, {}, 0, true, std::move(uniqueId),
                            std::string("EQUIPPED"), own);
  }
};

TEST_F(PlayerDataRequestsTest, WalletAndInventoryRequestsPassTheirArgumentsInOrder) {
  struct Case {
    const char* method;
    std::function<void(PlayerDataHelper&)> request;
    Args expected;
  };
  // Optional arguments that are left out still take up their place, as Null, so later ones do not
  // move forward. The last place is for the callback id and is Null throughout, since no action is
  // given. For bundles and gachas the perks come just before it: no list gives Null, while an
  // empty list gives the text "[]".
  const Case cases[] = {
      {"addCurrencyToWallet", [](PlayerDataHelper& p) { p.Wallet->Add(25, 10, "Reward Ads", "Game Over", "x2", "t-1"); },
       {I(25), I(10), S("Reward Ads"), S("Game Over"), S("x2"), S("t-1"), Null()}},
      {"subtractCurrencyFromWallet", [](PlayerDataHelper& p) { p.Wallet->Subtract(28, 3, "Item Bought", "Shop"); },
       {I(28), I(3), S("Item Bought"), S("Shop"), Null(), Null(), Null()}},
      {"addItemToInventory", [](PlayerDataHelper& p) { p.Inventory->Add(100077, 2, "r", "l", "d", "t"); },
       {I(100077), I(2), S("r"), S("l"), S("d"), S("t"), Null()}},
      {"subtractItemFromInventory", [](PlayerDataHelper& p) { p.Inventory->Subtract(100088, 1, "r", "l"); },
       {I(100088), I(1), S("r"), S("l"), Null(), Null(), Null()}},
      {"buyBundle", [](PlayerDataHelper& p) { p.BuyBundle(500, "Item Bought", "Shop", "d", "t"); },
       {I(500), S("Item Bought"), S("Shop"), S("d"), S("t"), Null(), Null()}},
      {"buyBundle", [](PlayerDataHelper& p) { p.BuyBundle(500, "r", "l", std::nullopt, std::nullopt, std::vector<PerkItem>{}); },
       {I(500), S("r"), S("l"), Null(), Null(), S("[]"), Null()}},
      {"openGacha", [](PlayerDataHelper& p) { p.OpenGacha(100088, "Open Gacha", "Inventory", "d"); },
       {I(100088), S("Open Gacha"), S("Inventory"), S("d"), Null(), Null()}},
  };
  for (const auto& c : cases) {
    // The call record is shared by all rows; without clearing it, OnlyCall would count the earlier
    // requests too.
    Java().Clear();
    c.request(PlayerData());
    Args args = OnlyCall(c.method);
    EXPECT_EQ(args, c.expected) << c.method << " got " << Show(args);
  }
  // A request without an action must leave nothing registered, as no answer would ever come to
  // remove it by its id.
  EXPECT_TRUE(Sdk().UserDataCallbacks.callbackActions.empty());
}

// Paying out needs no mirror: before the first player data arrives (no
// wallet or inventory yet) the requests still reach the native side, with
// the same arguments, and the action still gets its answer.
using PlayerDataRequestsBeforeRefreshTest = coretest::OrvexFixture;

TEST_F(PlayerDataRequestsBeforeRefreshTest, RequestsAreReachableBeforeTheFirstRefresh) {
  QuietReceiver();
  // Shows that the premise holds: this test uses the plain base fixture, so no player data has
  // been installed and both pointers are null.
  ASSERT_FALSE(Sdk().PlayerData().Wallet);
  ASSERT_FALSE(Sdk().PlayerData().Inventory);
  std::vector<int32_t> balances;
  UserDataCallbackAction action([&](const PlayerDataUpdatedAction&) {
    // Wallet is null when this action is created and is dereferenced only when the answer arrives.
    // That works because the mirror is refreshed from the answer before the action runs.
    balances.push_back(Sdk().PlayerData().Wallet->GetCurrencyBalance(25));
  });
  // Called on the class, without an object, which is what makes the request possible while there
  // is no wallet. The same functions are reached through the pointer in the other tests.
  Wallet::Add(25, 7, "Level Complete", "Game Over Screen", std::nullopt, "t-7", action);
  Wallet::Subtract(28, 2, "Item Bought", "Shop");
  Inventory::Add(100077, 1, "Level Complete", "Game Over Screen");
  Inventory::Subtract(100088, 1, "Open Gacha", "Inventory", "d");
  const auto calls = RanCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].method, "addCurrencyToWallet");
  EXPECT_EQ(calls[0].args, (Args{I(25), I(7), S("Level Complete"), S("Game Over Screen"), Null(), S("t-7"),
                                 S(action.CallbackId.c_str())}))
      << Show(calls[0].args);
  EXPECT_EQ(calls[1].method, "subtractCurrencyFromWallet");
  EXPECT_EQ(calls[1].args, (Args{I(28), I(2), S("Item Bought"), S("Shop"), Null(), Null(), Null()}));
  EXPECT_EQ(calls[2].method, "addItemToInventory");
  EXPECT_EQ(calls[2].args, (Args{I(100077), I(1), S("Level Complete"), S("Game Over Screen"), Null(), Null(), Null()}));
  EXPECT_EQ(calls[3].method, "subtractItemFromInventory");
  EXPECT_EQ(calls[3].args, (Args{I(100088), I(1), S("Open Gacha"), S("Inventory"), S("d"), Null(), Null()}));

  // The wallet and inventory are JSON texts inside the JSON answer, so they are strings and not
  // nested objects. Both have to be there for the mirror to be refreshed.
  Json answer = {{"reason", "Level Complete"},
                 {"wallet", R"({"currencies": [{"id": 25, "currentBalance": 7}]})"},
                 {"inventory", "{}"},
                 {"callbackId", action.CallbackId}};
  Deliver("PlayerDataUpdated", answer.dump());
  // Exactly one entry means that the action ran once, and the value 7 means that it already saw
  // the new wallet.
  EXPECT_EQ(balances, std::vector<int32_t>{7});
}

TEST_F(PlayerDataRequestsTest, APerCallActionIsRegisteredAndItsIdSent) {
  UserDataCallbackAction action([](const PlayerDataUpdatedAction&) {});
  // The action is passed as the last argument. It is registered under its own id, and that id is
  // all the native side gets.
  PlayerData().Wallet->Add(25, 1, "r", "l", std::nullopt, std::nullopt, action);
  PerkItem perk(std::string("SkyhopChestWeightPerk"));
  perk.gachaWeights.emplace_back(49, PerkGachaWeightType::ITEM, 7);
  PlayerData().OpenGacha(100088, "r", "l", std::nullopt, std::vector<PerkItem>{perk}, action);

  auto calls = RanCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args.back(), S(action.CallbackId.c_str()));
  // Perks travel as one JSON text, with the lists that were not filled written as []. The two
  // strings left out before them are still sent as Null.
  EXPECT_EQ(calls[1].args, (Args{I(100088), S("r"), S("l"), Null(),
                                 S(R"([{"name":"SkyhopChestWeightPerk","priceReductions":[],"additions":[],)"
                                   R"("gachaWeights":[{"id":49,"type":"ITEM","weight":7}]}])"),
                                 S(action.CallbackId.c_str())}))
      << Show(calls[1].args);
  // Both requests used the same action, and the entry under its id is still there because no
  // answer has been delivered yet.
  EXPECT_EQ(Sdk().UserDataCallbacks.callbackActions.count(action.CallbackId), 1u);
}

TEST_F(PlayerDataRequestsTest, TheAnswerGoesToTheActionWithTheMirrorAlreadyRefreshed) {
  int general = 0;
  // A general listener is added next to the per-call action in order to see which of the two an
  // answer reaches.
  Sdk().UserDataCallbacks.OnPlayerDataUpdated.Add(
      "general", [&](const std::optional<std::string>&, const PlayerDataUpdatedData&) { ++general; });
  std::vector<int32_t> balancesSeen;
  UserDataCallbackAction action([&](const PlayerDataUpdatedAction& answer) {
    // The balance is read from the mirror and the delta from the answer itself, which shows that
    // both are up to date while the action runs.
    balancesSeen.push_back(Sdk().PlayerData().Wallet->GetCurrencyBalance(25));
    // A failed ASSERT in here leaves only the lambda. The test goes on, and the missing second
    // value then makes the comparison below fail as well.
    ASSERT_EQ(answer.PlayerDataUpdatedData.currencies.size(), 1u);
    balancesSeen.push_back(answer.PlayerDataUpdatedData.currencies[0]->Delta());
  });
  PlayerData().Wallet->Add(25, 10, "Reward Ads", "Game Over", std::nullopt, std::nullopt, action);

  // The same change appears twice: as a currency entry with the delta of 10, and as the wallet
  // text with the resulting balance of 110. The first feeds the event data and the second the
  // mirror.
  Json answer = {{"reason", "Reward Ads"},
                 {"currencies", Json::array({{{"id", 25}, {"currentBalance", 110}, {"delta", 10}}})},
                 {"wallet", R"({"currencies": [{"id": 25, "currentBalance": 110}]})"},
                 {"inventory", "{}"},
                 {"callbackId", action.CallbackId}};
  Deliver("PlayerDataUpdated", answer.dump());
  EXPECT_EQ(balancesSeen, (std::vector<int32_t>{110, 10}));
  // An answer with a known callback id goes to its action alone and is not repeated to the general
  // listeners.
  EXPECT_EQ(general, 0);

  // Without a callback id the general event hears it.
  answer.erase("callbackId");
  Deliver("PlayerDataUpdated", answer.dump());
  EXPECT_EQ(general, 1);
}

TEST_F(PlayerDataRequestsTest, TransactionBatchesResolveNamesAndSubmitInWireOrder) {
  UserDataCallbackAction first, last;
  // Names are resolved while the batch is being built: "diamonds" becomes 28 and "feather" becomes
  // 58. A step whose name is unknown adds no entry and does not interrupt the chain, so the caller
  // gets no sign of it.
  PlayerData()
      .TransactionBuilder()
      .AddCurrency("no-such-currency", 5)  // skipped silently
      .AddItem(58, 1)
      .SubtractCurrency("diamonds", 2)
      .AddItem("feather", 3)
      .SubtractItem("nothing", 1)
      .OpenGacha("plain-chest")  // not a gacha box: skipped
      .OpenGacha("chest")
      .OpenGacha(7)
      .AddCallback(first)
      .AddCallback(last)
      .Submit("Trade", "details", "Shop", "t-9");

  Args args = OnlyCall("processUserDataTransactions");
  // Has to be fatal, because the next line starts one past the beginning, which is not allowed on
  // an empty list.
  ASSERT_EQ(args.size(), 6u);
  // Submit takes the reason, details, location and transaction id in that order, but the wire has
  // the location before the details: "Trade", "Shop", "details", "t-9". The callback id comes
  // last.
  EXPECT_EQ(Args(args.begin() + 1, args.end()),
            (Args{S("Trade"), S("Shop"), S("details"), S("t-9"), S(last.CallbackId.c_str())}));
  Json batch = Json::parse(args[0].AsString());
  // Builds one expected entry in the key order the batch is written in. The order counts, because
  // the ordered JSON type compares objects member by member in sequence.
  auto entry = [](const char* source, const char* operation, const char* type, int id, int amount) {
    return Json{{"source", source}, {"operation", operation}, {"type", type},
                {"entityId", id},   {"amount", amount},       {"uniquePlayerItem", nullptr}};
  };
  // Eight steps leave five entries. The two additions of item 58 stay separate, with amounts 1 and
  // 3, and are not summed. OpenGacha(7) is kept although the catalogue has no item 7, because a
  // numeric id is taken as it is, whereas a name has to resolve to a gacha box.
  EXPECT_EQ(batch, Json::array({entry("Inventory", "Add", "Item", 58, 1),
                                entry("Wallet", "Subtract", "Currency", 28, 2),
                                entry("Inventory", "Add", "Item", 58, 3),
                                entry("Inventory", "Add", "Gacha", 100088, 1),
                                entry("Inventory", "Add", "Gacha", 7, 1)}))
      << batch.dump();
  // Only the callback that was set last is registered.
  EXPECT_EQ(Sdk().UserDataCallbacks.callbackActions.count(first.CallbackId), 0u);
  EXPECT_EQ(Sdk().UserDataCallbacks.callbackActions.count(last.CallbackId), 1u);
}

// Submitting does not empty the builder. Reusing one sends all its earlier entries again, so a new
// batch needs a new builder.
TEST_F(PlayerDataRequestsTest, AnEmptyBatchIsAnEmptyArrayAndSubmittingTwiceSendsTwice) {
  auto sequence = PlayerData().TransactionBuilder();
  sequence.Submit("r", std::nullopt, std::nullopt, std::nullopt);
  sequence.AddCurrency(25, 1);
  sequence.Submit("r", std::nullopt, "l", std::nullopt);
  sequence.Submit("r", std::nullopt, "l", std::nullopt);
  auto calls = Java().CallsTo("processUserDataTransactions");
  std::vector<std::string> batches;
  // The batch text is the first argument of each call, gathered here in the order of submission.
  for (const auto& c : RanCalls()) batches.push_back(c.args[0].AsString());
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0], "[]");
  // The second and third submissions had no step between them, so equal texts show that the first
  // of the two left the entries in place.
  EXPECT_EQ(batches[1], batches[2]);
  EXPECT_EQ(RanCalls()[0].args, (Args{S("[]"), S("r"), Null(), Null(), Null(), Null()}));
}

TEST_F(PlayerDataRequestsTest, UniqueItemsInABatchCarryTheCatalogueRecord) {
  UniquePlayerItem skin = Skin("u-1");
  // Id 4242 is not in the catalogue, so there is no record to build and its step must add nothing
  // to the batch.
  UniquePlayerItem unknown = Skin("u-2", 4242);
  PlayerData()
      .TransactionBuilder()
      .AddUniqueItem(skin)
      .RemoveUniqueItem(skin)
      .UpdateUniqueItem(unknown)  // not in the catalogue: nothing appended
      .UpdateUniqueItem(skin)
      .Submit("r", "d", "l", "t");
  Json batch = Json::parse(OnlyCall("processUserDataTransactions").at(0).AsString());
  ASSERT_EQ(batch.size(), 3u) << batch.dump();
  // The amount mirrors the operation: 1 for adding, -1 for removing and 0 for an update, which
  // changes the instance but not how many there are. The rows follow the order of the builder
  // calls, with the unknown item already gone.
  const int amounts[] = {1, -1, 0};
  const char* operations[] = {"Add", "Subtract", "Update"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(batch[i]["source"], "Inventory");
    EXPECT_EQ(batch[i]["operation"], operations[i]);
    EXPECT_EQ(batch[i]["type"], "UniqueItem");
    // Unique items are not identified by the entity id, which stays 0; the attached record names
    // them through its id and uniqueId.
    EXPECT_EQ(batch[i]["entityId"], 0);
    EXPECT_EQ(batch[i]["amount"], amounts[i]);
    const Json& record = batch[i]["uniquePlayerItem"];
    // Catalogue fields from the catalogue item, instance fields from the item sent.
    EXPECT_EQ(record["imageUrl"], "skin.png");
    EXPECT_EQ(record["properties"], Json({{"speed", 2}}));
    EXPECT_TRUE(record["content"].is_null());
    EXPECT_EQ(record["uniqueId"], "u-1");
    EXPECT_EQ(record["status"], "EQUIPPED");
    EXPECT_EQ(record["uniqueProperties"], Json({{"color", "red"}}));
  }
}

TEST_F(PlayerDataRequestsTest, UniqueItemRequestsSendTheRecordThenTheContext) {
  UserDataCallbackAction action;
  struct Case {
    const char* method;
    std::function<void(const Inventory&, const UniquePlayerItem&, const UserDataCallbackAction&)> request;
  };
  // Three requests with the same shape, so one loop can check them. Each lambda passes all
  // optional arguments, so that every place in the call holds a distinct value.
  const Case cases[] = {
      {"addUniqueItemToInventory",
       [](const Inventory& inv, const UniquePlayerItem& u, const UserDataCallbackAction& a) {
         inv.AddUniquePlayerItemToInventory(u, "r", "l", "d", "t", a);
       }},
      {"updateUniqueItemFromInventory",
       [](const Inventory& inv, const UniquePlayerItem& u, const UserDataCallbackAction& a) {
         inv.UpdateUniquePlayerItemFromInventory(u, "r", "l", "d", "t", a);
       }},
      {"removeUniqueItemFromInventory",
       [](const Inventory& inv, const UniquePlayerItem& u, const UserDataCallbackAction& a) {
         inv.RemoveUniquePlayerItemFromInventory(u, "r", "l", "d", "t", a);
       }},
  };
  for (const auto& c : cases) {
    Java().Clear();
    c.request(*PlayerData().Inventory, Skin("u-1"), action);
    Args args = OnlyCall(c.method);
    ASSERT_EQ(args.size(), 6u) << c.method;
    Json record = Json::parse(args[0].AsString());
    EXPECT_EQ(record["uniqueId"], "u-1");
    EXPECT_EQ(record["name"], "skin");
    // Here the wire order is reason, location, details, transaction id, the same as the parameter
    // order; the swap seen in Submit does not apply to these requests.
    EXPECT_EQ(Args(args.begin() + 1, args.end()), (Args{S("r"), S("l"), S("d"), S("t"), S(action.CallbackId.c_str())}))
        << c.method;
    // A unique item of an id the catalogue lacks is not sent at all.
    Java().Clear();
    c.request(*PlayerData().Inventory, Skin("u-2", 4242), action);
    EXPECT_TRUE(RanCalls().empty()) << c.method;
  }
}

TEST_F(PlayerDataRequestsTest, CreateUniquePlayerItemBuildsTheReturnedInstance) {
  // Unlike the requests above, creating an item gives its result directly: the native side returns
  // the new record as JSON text. The answer is therefore scripted before the call is made.
  Java().Script("createUniqueItem", bridge::JValue(std::string(
      R"({"id": 49, "name": "skin", "uniqueId": "u-7", "status": "NONE", "amount": 1, "uniqueProperties": {"a": 1}})")));
  auto item = PlayerData().Inventory->CreateUniquePlayerItem(49, "u-7");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->UniqueId(), "u-7");
  EXPECT_EQ(item->UniqueProperties().at("a"), 1);
  // Only the item id and the unique id are sent, with no reason, location or callback id.
  EXPECT_EQ(LastArgs("createUniqueItem"), (Args{I(49), S("u-7")}));
  // Creating does not add it to the inventory mirror.
  EXPECT_FALSE(PlayerData().Inventory->InventoryHasUniquePlayerItem("u-7"));

  // A returned text that cannot be parsed gives a null pointer and no exception, so callers have
  // to test the result before using it.
  Java().Script("createUniqueItem", bridge::JValue(std::string("not json")));
  EXPECT_EQ(PlayerData().Inventory->CreateUniquePlayerItem(49, "u-8"), nullptr);
}

TEST_F(PlayerDataRequestsTest, AnUnreadableAnswerKeepsTheMirrorAndRaisesNothing) {
  // Replaces the fixture's empty wallet with one holding a balance of 5, so that the last check
  // can tell the old wallet from an empty one.
  PlayerData().UpdatePlayerData(std::string(R"({"currencies": [{"id": 25, "currentBalance": 5}]})"),
                                std::string("{}"));
  int raised = 0;
  Sdk().UserDataCallbacks.OnPlayerDataUpdated.Add(
      "t", [&](const std::optional<std::string>&, const PlayerDataUpdatedData&) { ++raised; });
  auto wallet = PlayerData().Wallet;
  // The four texts fail at different depths: the answer itself is cut off, its items are no array,
  // the inner wallet text has the wrong shape, and finally the wallet is good but the inventory is
  // an array. The last one shows again that a good half is not installed alone.
  for (const char* text : {"{", R"({"items": 4})",
                           R"({"wallet": "{\"currencies\": 3}", "inventory": "{}"})",
                           R"({"wallet": "{}", "inventory": "[1]"})"}) {
    Deliver("PlayerDataUpdated", text);
    EXPECT_EQ(PlayerData().Wallet, wallet) << text;
  }
  // Listeners hear nothing of an answer that could not be read, not even when only one of its
  // inner texts was at fault.
  EXPECT_EQ(raised, 0);
  // A wallet without an inventory raises the event and leaves the mirror.
  Deliver("PlayerDataUpdated", R"({"reason": "r", "wallet": "{\"currencies\": []}"})");
  // This answer is readable, so the event is raised. The new wallet is still not taken over,
  // because a refresh needs both texts, and the balance stays at 5.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(PlayerData().Wallet, wallet);
  EXPECT_EQ(PlayerData().Wallet->GetCurrencyBalance(25), 5);
}

}  // namespace
}  // namespace orvex
