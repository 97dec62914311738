// The player-data and catalogue operations of the wire console: request
// argument order, per-call callbacks printed by kind, transaction steps by id
// or by name, and lookups printing their results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/sdk/core/wire_console_output.h"

namespace orvex {
namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> ConsoleOutput(const std::vector<std::string>& lines) {
  return wiretest::ConsoleOutput(lines, {"log", "event"});
}

// Builds one console operation. A non-empty braced list passed as args becomes a JSON array, but
// bare {} would become null, so calls without arguments pass Json::array() instead.
Json Op(const std::string& name, Json args) { return Json{{"op", name}, {"args", std::move(args)}}; }

// dump() without an indent gives compact text on a single line, which serves both as console input
// and for exact comparison with expected output. The ordered JSON type keeps keys in insertion
// order, so key order is part of those comparisons.
std::string Line(const Json& line) { return line.dump(); }

// Catalogue and mirror the operations below work on.
std::vector<std::string> Setup() {
  // Gives each lookup something to find or reject: a plain item, a gacha, a unique item, and a
  // bundle with a price. Id 7 and the name "missing" are left out because the transaction test
  // depends on their absence.
  Json catalogue = {
      {"currencies", Json::array({{{"id", 25}, {"name", "stars"}}})},
      {"items", Json::array({{{"id", 100077}, {"name", "tappers"}},
                             {{"id", 100088}, {"name", "chest"}, {"isGacha", true}},
                             {{"id", 49}, {"name", "skin"}, {"isUnique", true}}})},
      {"bundles", Json::array({{{"id", 500}, {"name", "starter"}, {"prices", Json::array({{{"currencyId", 25}, {"value", 9}}})}}})}};
  Json wallet = {{"currencies", Json::array({{{"id", 25}, {"name", "stars"}, {"currentBalance", 70}}})}};
  // tappers is listed with amount 0, so tests can tell an item that is known but not held from one
  // that is unknown.
  Json inventory = {{"items", Json::array({{{"id", 100088}, {"name", "chest"}, {"isGacha", true}, {"amount", 2}},
                                           {{"id", 100077}, {"name", "tappers"}, {"amount", 0}}})},
                    {"uniqueItems", Json::array({{{"id", 49}, {"uniqueId", "Skin-A"}}})}};
  // The receiver line comes first, then the catalogue, then the player data. The catalogue, wallet
  // and inventory are dumped to text before being placed in the argument arrays, so these
  // operations receive strings that contain JSON, not nested objects.
  return {R"({"receiver": {"initializeOnAwake": false}})",
          Line(Op("GameData.UpdateOrvexGameData", Json::array({catalogue.dump()}))),
          Line(Op("PlayerData.UpdatePlayerData", Json::array({wallet.dump(), inventory.dump()})))};
}

// Puts the setup lines ahead of the given ones. They add nothing to the returned output, so out[0]
// belongs to the first line the test passed in.
std::vector<Json> RunAfterSetup(std::vector<std::string> lines) {
  std::vector<std::string> all = Setup();
  all.insert(all.end(), lines.begin(), lines.end());
  return ConsoleOutput(all);
}

// Compares whole output lines, so a swapped, missing or extra argument fails the test. Arguments
// given as null must still appear as null in their own position, which keeps the later ones from
// shifting.
TEST(WirePlayerDataTest, RequestsSendTheirArgumentsInOrder) {
  const auto out = RunAfterSetup({
      Line(Op("PlayerData.Wallet.Add", {25, 10, "Reward Ads", "Game Over", "x2", "t-1", nullptr})),
      Line(Op("PlayerData.Wallet.Subtract", {25, 3, "r", "l", nullptr, nullptr, nullptr})),
      Line(Op("PlayerData.Inventory.Add", {100077, 1, "r", "l", "d", "t", nullptr})),
      Line(Op("PlayerData.Inventory.Subtract", {100088, 1, "r", "l", "d", "t", nullptr})),
      Line(Op("PlayerData.BuyBundle", {500, "Item Bought", "Shop", nullptr, nullptr, nullptr, nullptr})),
      Line(Op("PlayerData.OpenGacha",
              {100088, "Open Gacha", "Inventory", nullptr,
               Json::array({{{"name", "w"}, {"gachaWeights", Json::array({{{"id", 49}, {"type", "ITEM"}, {"weight", 3}}})}}}),
               nullptr})),
  });
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(Line(out[0]), R"({"call":"addCurrencyToWallet","args":[25,10,"Reward Ads","Game Over","x2","t-1",null]})");
  EXPECT_EQ(Line(out[1]), R"({"call":"subtractCurrencyFromWallet","args":[25,3,"r","l",null,null,null]})");
  EXPECT_EQ(Line(out[2]), R"({"call":"addItemToInventory","args":[100077,1,"r","l","d","t",null]})");
  EXPECT_EQ(Line(out[3]), R"({"call":"subtractItemFromInventory","args":[100088,1,"r","l","d","t",null]})");
  EXPECT_EQ(Line(out[4]), R"({"call":"buyBundle","args":[500,"Item Bought","Shop",null,null,null,null]})");
  // The list of perks travels as one string of JSON inside the argument array, hence the escaped
  // quotes. Only name and gachaWeights were given; priceReductions and additions are filled in as
  // empty arrays.
  EXPECT_EQ(Line(out[5]),
            R"({"call":"openGacha","args":[100088,"Open Gacha","Inventory",null,)"
            R"("[{\"name\":\"w\",\"priceReductions\":[],\"additions\":[],\"gachaWeights\":[{\"id\":49,\"type\":\"ITEM\",\"weight\":3}]}]",null]})");
}

// The first line registers cb-1 with a request, and the three messages after it carry the same id.
// All three must be reported under it, so the registration has to outlive the first message.
TEST(WirePlayerDataTest, CallbacksPrintEachKindUnderTheirId) {
  const auto out = RunAfterSetup({
      Line(Op("PlayerData.Wallet.Add", {25, 10, "r", "l", nullptr, nullptr, {{"callbackId", "cb-1"}}})),
      R"({"message": "PlayerDataUpdated", "arg": "{\"reason\": \"r\", \"callbackId\": \"cb-1\", \"wallet\": \"{}\", \"inventory\": \"{}\"}"})",
      R"({"message": "UserDataError", "arg": "{\"callbackId\": \"cb-1\", \"error\": {\"id\": 7, \"name\": \"NotEnoughCurrency\"}}"})",
      R"({"message": "PlayerDataNewUniqueItem", "arg": "{\"callbackId\": \"cb-1\", \"newUniqueItemJSON\": {\"uniqueItem\": {\"id\": 49, \"uniqueId\": \"u\"}, \"bundleId\": 500}}"})",
  });
  // One request plus three callbacks, in the order the lines were sent.
  ASSERT_EQ(out.size(), 4u);
  // The callback object in the input is replaced by its id as the last argument of the call.
  EXPECT_EQ(out[0]["args"].back(), "cb-1");
  EXPECT_EQ(out[1]["callback"], "cb-1");
  EXPECT_EQ(out[1]["kind"], "PlayerDataUpdated");
  EXPECT_EQ(out[1]["args"][0], "r");
  EXPECT_EQ(out[2]["kind"], "UserDataError");
  EXPECT_EQ(out[2]["args"][0]["id"], 7);
  EXPECT_EQ(out[3]["kind"], "PlayerDataNewUniqueItem");
  // The incoming uniqueItem key is printed as uniquePlayerItem, while bundleId keeps its name.
  EXPECT_EQ(out[3]["args"][0]["uniquePlayerItem"]["uniqueId"], "u");
  EXPECT_EQ(out[3]["args"][0]["bundleId"], 500);
}

// Names are resolved through the catalogue while the steps are collected, and the whole sequence
// goes out as one call at Submit. The second operation uses an unknown step name and must give an
// error line, not a call.
TEST(WirePlayerDataTest, TransactionStepsByIdOrNameInOneSequence) {
  const auto out = RunAfterSetup({
      R"({"op": "PlayerData.TransactionBuilder", "steps": [["AddCurrency", 25, 10], ["AddItem", "tappers", 1],
          ["AddItem", "missing", 1], ["OpenGacha", "chest"], ["OpenGacha", 7],
          ["UpdateUniqueItem", {"id": 49, "uniqueId": "Skin-A", "status": "REMOVE"}],
          ["AddCallback", {"callbackId": "tx"}], ["Submit", "Trade", "details", "Shop", "t-2"]]})",
      R"({"op": "PlayerData.TransactionBuilder", "steps": [["Fly", 1]]})",
  });
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0]["call"], "processUserDataTransactions");
  const Json& args = out[0]["args"];
  // Submit takes "Trade", "details", "Shop", "t-2", but the call carries "Trade", "Shop",
  // "details", "t-2": the second and third values change places. The id from AddCallback follows
  // at the end.
  EXPECT_EQ(Json(std::vector<Json>(args.begin() + 1, args.end())), Json({"Trade", "Shop", "details", "t-2", "tx"}));
  Json batch = Json::parse(args[0].get<std::string>());
  // Six of the steps describe entries, and the one named "missing" is left out because no item has
  // that name, which leaves five. The other steps are still sent.
  ASSERT_EQ(batch.size(), 5u) << batch.dump();
  // "tappers" became 100077 and "chest" became 100088.
  EXPECT_EQ(batch[1]["entityId"], 100077);
  EXPECT_EQ(batch[2]["entityId"], 100088);
  // An id is passed on as given, without needing a catalogue entry: 7 is not in the setup data and
  // is still sent.
  EXPECT_EQ(batch[3]["entityId"], 7);
  EXPECT_EQ(batch[4]["uniquePlayerItem"]["status"], "REMOVE");
  EXPECT_TRUE(out[1].contains("error"));
}

// Each operation prints exactly one line, so out[n] answers the operation at position n. Adding
// one in the middle shifts the indexes after it.
TEST(WirePlayerDataTest, LookupsPrintResults) {
  const auto out = RunAfterSetup({
      Line(Op("PlayerData.Wallet.GetCurrencyBalance", {25})),
      Line(Op("PlayerData.Wallet.GetCurrencyBalance", {"nothing"})),
      Line(Op("PlayerData.Inventory.GetItemAmount", {"tappers"})),
      Line(Op("PlayerData.Inventory.InventoryHasItem", {100077})),
      Line(Op("PlayerData.Inventory.InventoryHasItem", {100088})),
      Line(Op("PlayerData.Inventory.InventoryHasUniquePlayerItem", {"skin-a"})),
      Line(Op("PlayerData.Inventory.GetGachas", Json::array())),
      Line(Op("GameData.GetCurrency", {"stars"})),
      Line(Op("GameData.GetGacha", {100077})),
      Line(Op("GameData.GetBundle", {"starter"})),
      Line(Op("GameData.GetAllGachas", Json::array())),
      Line(Op("GameData.GetItem", {true})),
  });
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(out[0]["result"], 70);
  // A currency that is not found is an ordinary result of -1, not an error.
  EXPECT_EQ(out[1]["result"], -1);
  // tappers is listed with amount 0, so the amount is 0 rather than -1, and the next check reports
  // it as not held.
  EXPECT_EQ(out[2]["result"], 0);
  EXPECT_EQ(out[3]["result"], false);
  EXPECT_EQ(out[4]["result"], true);
  // The stored unique id is "Skin-A", and the comparison respects case.
  EXPECT_EQ(out[5]["result"], false);
  ASSERT_EQ(out[6]["result"].size(), 1u);
  EXPECT_EQ(out[6]["result"][0]["id"], 100088);
  EXPECT_EQ(out[7]["result"]["id"], 25);
  // Id 100077 exists but is not a gacha, so the result is null rather than the item or an error.
  EXPECT_TRUE(out[8]["result"].is_null());
  EXPECT_EQ(out[9]["result"]["prices"][0]["value"], 9);
  EXPECT_EQ(out[10]["result"].size(), 1u);
  // A boolean is neither an id nor a name, so the operation gives an error instead of an empty
  // result.
  EXPECT_TRUE(out[11].contains("error"));
}

// Requests need no mirror: a payout before the first refresh still reaches
// the native side. Lookups need the mirror and are errors until it exists.
TEST(WirePlayerDataTest, RequestsBeforeAnyPlayerDataAreSentLookupsAreErrors) {
  // Calls ConsoleOutput directly because RunAfterSetup would load the catalogue and player data
  // first, and this test needs both to be absent.
  const auto out = ConsoleOutput({
      R"({"receiver": {"initializeOnAwake": false}})",
      Line(Op("PlayerData.Wallet.Add", {25, 1, "r", "l", nullptr, nullptr, nullptr})),
      Line(Op("PlayerData.Inventory.Subtract", {100077, 2, "r", "l", nullptr, nullptr, nullptr})),
      Line(Op("PlayerData.Inventory.GetItemAmount", {1})),
      Line(Op("PlayerData.Wallet.GetCurrencyBalance", {25})),
  });
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(Line(out[0]), R"({"call":"addCurrencyToWallet","args":[25,1,"r","l",null,null,null]})");
  EXPECT_EQ(Line(out[1]), R"({"call":"subtractItemFromInventory","args":[100077,2,"r","l",null,null,null]})");
  // Without player data, a lookup must not answer -1, since that would claim the item or currency
  // had been searched for and not found.
  EXPECT_TRUE(out[2].contains("error")) << out[2].dump();
  EXPECT_TRUE(out[3].contains("error")) << out[3].dump();
}

}  // namespace
}  // namespace orvex
