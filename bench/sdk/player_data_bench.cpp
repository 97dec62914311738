// A "PlayerDataUpdated" message with a 1,000-entry inventory, from its text to
// the raised event (parse, build, wallet and inventory refresh), against
// simdjson's DOM parse of the message and of the two documents it carries.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include <nlohmann/json.hpp>

#include "bench/common/ratio.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/player_data_updated_data.h"

namespace {

using Json = nlohmann::ordered_json;

// The checks below compare the refreshed inventory with this number. Unique items go in a separate
// list and are not counted in it.
constexpr int kInventoryItems = 1000;
constexpr int kUniqueItems = 20;
constexpr int kCurrencies = 12;

// Fields depend only on the two arguments, with no random source, so each run measures the same
// text. Item 57, for example, gets id 100057, type 57 % 7 = 1, speed 1.0 + 7 * 0.25 = 2.75 and
// isGacha false; item 50 gets isGacha true.
Json Item(int i, int amount) {
  return {{"id", 100000 + i},
          {"name", "item_" + std::to_string(i)},
          {"initialValue", 0},
          {"type", i % 7},
          {"reportingName", "Item " + std::to_string(i)},
          {"imageUrl", "https://cdn.example/items/" + std::to_string(i) + ".png"},
          {"displayName", "Item number " + std::to_string(i)},
          {"displayDescription", "A generated inventory item for the benchmark"},
          {"isGacha", i % 50 == 0},
          {"content", Json::array()},
          {"properties", {{"speed", 1.0 + i % 10 * 0.25}, {"value", i % 100}, {"rarity", "common"}}},
          {"limit", 1000},
          {"isUnique", false},
          {"amount", amount},
          {"delta", 1},
          {"value", 0},
          {"overflow", 0}};
}

Json Currency(int i, int balance) {
  return {{"id", 20 + i}, {"name", "currency_" + std::to_string(i)}, {"initialValue", 0}, {"type", i % 3},
          {"imageUrl", "https://cdn.example/cur/" + std::to_string(i) + ".png"},
          {"displayName", "Currency " + std::to_string(i)}, {"displayDescription", "Generated"},
          {"limit", 999999}, {"currentBalance", balance}, {"delta", 5}, {"overflow", 0}};
}

// The payload already embeds the other two texts, but a DOM parse of it yields them only as
// strings. They are kept separately so that the baselines can parse their contents too.
struct Message {
  std::string payload;
  std::string wallet;
  std::string inventory;
};

const Message& TheMessage() {
  // Built once, on the first call, then shared by reference. The benchmarks call this before their
  // timed loops, so generating the documents is not measured.
  static const Message message = [] {
    Json wallet = {{"currencies", Json::array()}, {"offset", 1700000000000}, {"logic", "v2"}};
    for (int i = 0; i < kCurrencies; ++i) wallet["currencies"].push_back(Currency(i, 100 * i));
    Json inventory = {{"items", Json::array()}, {"uniqueItems", Json::array()}, {"offset", 1700000000000}};
    for (int i = 0; i < kInventoryItems; ++i) inventory["items"].push_back(Item(i, 1 + i % 9));
    for (int i = 0; i < kUniqueItems; ++i) {
      // Indexes from 5000 give ids from 105000, clear of the ordinary items' 100000 to 100999.
      Json unique = Item(5000 + i, 1);
      unique.erase("value");
      unique.erase("overflow");
      unique["uniqueId"] = "unique-" + std::to_string(i);
      unique["status"] = "NONE";
      unique["uniqueProperties"] = {{"speed", 1.5}, {"color", "red"}};
      inventory["uniqueItems"].push_back(unique);
    }
    Message m;
    // Both documents are dumped first because the payload takes them as strings, not nested
    // objects. Dumping the payload escapes their quotes, so a reader must parse each one again
    // after the message itself.
    m.wallet = wallet.dump();
    m.inventory = inventory.dump();
    Json payload = {{"reason", "Item Bought"}, {"bundleId", 500001}, {"gachaId", 0}, {"gachaPosition", 0},
                    {"perkItems", Json::array()},
                    {"items", Json::array({Item(3, 4), Item(4, 2)})},
                    {"uniqueItems", Json::array()},
                    {"currencies", Json::array({Currency(0, 90)})},
                    {"claimedContainers", Json::array()},
                    {"claimedMissions", Json::array()},
                    {"wallet", m.wallet},
                    {"inventory", m.inventory},
                    {"transactionId", "t-1"}};
    m.payload = payload.dump();
    return m;
  }();
  return message;
}

void BM_PlayerDataDomParse(benchmark::State& state) {
  const Message& m = TheMessage();
  // Keeping one parser lets its buffers be reused between iterations. Each parse invalidates the
  // previous elements, so doc is consumed before the next text is parsed.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    for (const std::string* text : {&m.payload, &m.wallet, &m.inventory}) {
      simdjson::dom::element doc;
      auto error = parser.parse(*text).get(doc);
      benchmark::DoNotOptimize(error);
      benchmark::DoNotOptimize(doc);
    }
  }
}
BENCHMARK(BM_PlayerDataDomParse)->Unit(benchmark::kMicrosecond);

void BM_PlayerDataUpdatedMessage(benchmark::State& state) {
  const Message& m = TheMessage();
  orvex::testing::ResetOrvexForTests();
  auto& sdk = orvex::Orvex::Instance();
  int raised = 0;
  // The handler refers to a local counter, so it must not run after this function returns. The
  // payload lists two changed items; a count still at zero after the loop means the event did not
  // deliver them.
  sdk.UserDataCallbacks.OnPlayerDataUpdated.Add(
      "bench", [&](const std::optional<std::string>&, const orvex::PlayerDataUpdatedData& data) {
        raised += static_cast<int>(data.items.size());
      });
  // The same message is applied on every pass, yet the check below expects exactly 1,000 items
  // however many passes ran, so a refresh that piled up duplicates would fail it.
  for (auto _ : state) sdk.UserDataCallbacks.firePlayerDataUpdated(m.payload);
  auto inventory = sdk.PlayerData().Inventory;
  if (raised == 0 || !inventory || inventory->Items().size() != kInventoryItems)
    state.SkipWithError("the message was not handled completely");
  orvex::testing::ResetOrvexForTests();
}
BENCHMARK(BM_PlayerDataUpdatedMessage)->Unit(benchmark::kMicrosecond);

// Both sides timed inside one benchmark, alternating (see bench::MeasurePair).
void BM_PairPlayerDataMessageVsDomParse(benchmark::State& state) {
  const Message& m = TheMessage();
  orvex::testing::ResetOrvexForTests();
  auto& sdk = orvex::Orvex::Instance();
  simdjson::dom::parser parser;
  bench::MeasurePair(
      state, [&] { sdk.UserDataCallbacks.firePlayerDataUpdated(m.payload); },
      [&] {
        for (const std::string* text : {&m.payload, &m.wallet, &m.inventory}) {
          simdjson::dom::element doc;
          auto error = parser.parse(*text).get(doc);
          benchmark::DoNotOptimize(error);
          benchmark::DoNotOptimize(doc);
        }
      });
  auto inventory = sdk.PlayerData().Inventory;
  // No handler is added in this benchmark, so the inventory is the only evidence that the message
  // was processed.
  if (!inventory || inventory->Items().size() != kInventoryItems)
    state.SkipWithError("the message was not handled completely");
  orvex::testing::ResetOrvexForTests();
}
BENCHMARK(BM_PairPlayerDataMessageVsDomParse)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The second string must match the registered benchmark's name, as only that text links them. With
// the limit of 3.0, DOM parses taking 2 ms allow the message 6 ms.
static bench::PairedRatio messageVsDom("PlayerDataUpdated message / simdjson DOM parse of its documents",
                                       "BM_PairPlayerDataMessageVsDomParse", 3.0);

}  // namespace
