/*
 * Parses a player-data update payload into an intermediate object, builds the public update object
 * from it, and checks that the values survive. One JSON literal feeds the main test, which builds
 * first from a named object and then from a temporary, and passes both results to the same
 * checker. The second test sends nulls and missing keys down the same path and expects empty lists
 * and unset optionals.
 */
#include "sdk/player_data/player_data_updated_data_pre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/core/json_helper.h"

namespace orvex {
namespace {

// The null entries in claimedContainers and claimedMissions are deliberate, because the checks
// expect them to disappear. wallet and inventory are strings that hold JSON, not nested objects.
constexpr const char* kPayload = R"({
  "reason": "Item Bought", "bundleId": 500, "gachaId": 100088, "gachaPosition": 3,
  "perkItems": [{"name": "perk", "priceReductions": [{"currencyId": 25, "discountValue": 5}]}],
  "items": [{"id": 100077, "name": "tappers", "amount": 4, "delta": 1, "value": 2, "overflow": 1}],
  "uniqueItems": [{"id": 49, "uniqueId": "u", "status": "NONE", "amount": 1, "delta": 1,
                   "uniqueProperties": {"speed": 2}}],
  "currencies": [{"id": 25, "name": "stars", "currentBalance": 90, "delta": -10, "limit": 999}],
  "claimedContainers": [null, "c1"], "claimedMissions": ["m1", null, "m2"],
  "wallet": "{}", "inventory": "{}", "transactionId": "t-1", "callbackId": "cb-1"})";

// A failed ASSERT here leaves only this helper, not the calling test. The size checks must stay
// ahead of the indexing they protect.
void ExpectBuilt(const PlayerDataUpdatedData& data) {
  EXPECT_EQ(data.reason, "Item Bought");
  EXPECT_EQ(data.bundleId, 500);
  EXPECT_EQ(data.gachaId, 100088);
  EXPECT_EQ(data.gachaPostion, 3);
  ASSERT_EQ(data.perkItems.size(), 1u);
  EXPECT_EQ(data.perkItems[0].priceReductions[0].discountValue, 5);
  ASSERT_EQ(data.items.size(), 1u);
  EXPECT_EQ(data.items[0]->Amount(), 4);
  EXPECT_EQ(data.items[0]->Delta(), 1);
  EXPECT_EQ(data.items[0]->Value(), 2);
  EXPECT_EQ(data.items[0]->Overflow(), 1);
  ASSERT_EQ(data.uniqueItems.size(), 1u);
  EXPECT_EQ(data.uniqueItems[0]->UniqueId(), "u");
  EXPECT_EQ(data.uniqueItems[0]->UniqueProperties().at("speed"), 2);
  ASSERT_EQ(data.currencies.size(), 1u);
  EXPECT_EQ(data.currencies[0]->CurrentBalance(), 90);
  EXPECT_EQ(data.currencies[0]->Delta(), -10);
  EXPECT_EQ(data.currencies[0]->Limit(), 999);
  // Null entries are dropped and the rest keep their order: [null, "c1"] becomes {"c1"}, and
  // ["m1", null, "m2"] becomes {"m1", "m2"}.
  EXPECT_EQ(data.claimedContainers, std::vector<std::string>{"c1"});
  EXPECT_EQ(data.claimedMissions, (std::vector<std::string>{"m1", "m2"}));
}

TEST(PlayerDataUpdatedDataPreTest, BuildCarriesEveryListedField) {
  auto pre = JsonHelper::getObjectFromJson<PlayerDataUpdatedDataPre>(kPayload);
  // These two ids are read from the parsed object, before any build.
  EXPECT_EQ(pre.transactionId, "t-1");
  EXPECT_EQ(pre.callbackId, "cb-1");
  ExpectBuilt(pre.Build());
  // Building from a temporary moves instead of copying, with the same result.
  ExpectBuilt(JsonHelper::getObjectFromJson<PlayerDataUpdatedDataPre>(kPayload).Build());
  // The payload itself is untouched by a copying build.
  EXPECT_EQ(pre.items.size(), 1u);
  // The name would be the first thing to show a build that moved out of the named object, since a
  // moved-from item could still be counted in the list.
  EXPECT_EQ(pre.items[0].name, "tappers");
}

TEST(PlayerDataUpdatedDataPreTest, AbsentAndNullArraysAreEmpty) {
  auto pre = JsonHelper::getObjectFromJson<PlayerDataUpdatedDataPre>(
      R"({"reason": null, "items": null, "claimedMissions": null})");
  PlayerDataUpdatedData data = pre.Build();
  EXPECT_EQ(data.reason, std::nullopt);
  EXPECT_TRUE(data.items.empty());
  // uniqueItems, currencies and perkItems are missing from the JSON, while items and
  // claimedMissions are explicit nulls. Both forms must end as empty lists.
  EXPECT_TRUE(data.uniqueItems.empty());
  EXPECT_TRUE(data.currencies.empty());
  EXPECT_TRUE(data.perkItems.empty());
  EXPECT_TRUE(data.claimedMissions.empty());
  EXPECT_EQ(pre.wallet, std::nullopt);
  EXPECT_EQ(pre.inventory, std::nullopt);
}

}  // namespace
}  // namespace orvex
