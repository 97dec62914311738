/*
 * Pins down how the wallet and inventory objects answer lookups after being built from parsed
 * JSON. Two small helpers parse the text and move the lists into the object under test, and the
 * tests then query it by id, name or unique id. Across the tests the first matching entry decides,
 * text is compared exactly, and a missing entry gives -1, null or false, depending on the call.
 * The last test edits an entry through the pointer a lookup returned and expects the inventory to
 * reflect it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json_helper.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/inventory_data.h"
#include "sdk/player_data/wallet.h"
#include "sdk/player_data/wallet_data.h"

namespace orvex {
namespace {

// The parsed list is moved into the wallet, so the local data object must not be read after this.
// An absent or null list takes the same route and gives an empty wallet.
Wallet WalletFrom(const std::string& json) {
  auto data = JsonHelper::getObjectFromJson<WalletData>(json);
  return Wallet(std::move(data.currencies));
}

Inventory InventoryFrom(const std::string& json) {
  auto data = JsonHelper::getObjectFromJson<InventoryData>(json);
  return Inventory(std::move(data.items), std::move(data.uniqueItems));
}

TEST(WalletTest, BuildsCurrenciesInOrderWithBalances) {
  // Id 25 appears twice, with balances 120 and 7, so a lookup that took the last match or added
  // them up would be caught. The offset is too large for 32 bits, and parsing must still succeed.
  Wallet wallet = WalletFrom(R"({"currencies": [
      {"id": 25, "name": "stars", "initialValue": 5, "type": 1, "imageUrl": "s.png", "displayName": "Stars",
       "displayDescription": "d", "limit": 999, "currentBalance": 120, "delta": 20, "overflow": 3},
      {"id": 28, "name": "diamonds", "currentBalance": 0},
      {"id": 25, "name": "stars", "currentBalance": 7}],
      "offset": 123456789012, "logic": "whatever"})");
  ASSERT_EQ(wallet.Currencies().size(), 3u);
  const PlayerCurrency& stars = *wallet.Currencies()[0];
  EXPECT_EQ(stars.Id(), 25);
  EXPECT_EQ(stars.Name(), "stars");
  EXPECT_EQ(stars.Type(), 1);
  EXPECT_EQ(stars.imageUrl, "s.png");
  EXPECT_EQ(stars.DisplayName(), "Stars");
  EXPECT_EQ(stars.DisplayDescription(), "d");
  EXPECT_EQ(stars.Limit(), 999);
  EXPECT_EQ(stars.CurrentBalance(), 120);
  EXPECT_EQ(stars.Delta(), 20);
  EXPECT_EQ(stars.Overflow(), 3);
  // First match wins for ids and names; a held balance of 0 is 0, not -1.
  EXPECT_EQ(wallet.GetCurrencyBalance(25), 120);
  // The name lookup must agree with the id lookup: both stop at the first stars entry, with 120,
  // and never reach the one with 7.
  EXPECT_EQ(wallet.GetCurrencyBalance("stars"), 120);
  EXPECT_EQ(wallet.GetCurrencyBalance(28), 0);
  EXPECT_EQ(wallet.GetCurrency("diamonds")->Id(), 28);
}

TEST(WalletTest, MissingEntriesGiveMinusOneOrNull) {
  // An absent key, a null list and an empty list must be indistinguishable to callers. The JSON is
  // streamed into each check so that a failure shows which form broke.
  for (const char* json : {"{}", R"({"currencies": null})", R"({"currencies": []})"}) {
    Wallet wallet = WalletFrom(json);
    EXPECT_TRUE(wallet.Currencies().empty()) << json;
    EXPECT_EQ(wallet.GetCurrencyBalance(25), -1) << json;
    EXPECT_EQ(wallet.GetCurrencyBalance("stars"), -1) << json;
    EXPECT_EQ(wallet.GetCurrency(25), nullptr) << json;
  }
  // The second entry has no name on purpose; it is the target of the absent-name lookup at the
  // end.
  Wallet wallet = WalletFrom(R"({"currencies": [{"id": 25, "name": "stars", "currentBalance": 4},
                                                {"id": 26, "currentBalance": 9}]})");
  EXPECT_EQ(wallet.GetCurrencyBalance("Stars"), -1);
  EXPECT_EQ(wallet.GetCurrencyBalance(""), -1);
  // In the wallet an entry without a name matches an absent name.
  EXPECT_EQ(wallet.GetCurrencyBalance(std::nullopt), 9);
}

// Shared by several tests, so changing an entry affects more than one of them. The first tappers
// entry holds 0 and the second holds 5, the item with id 60 has no name, one gacha is stackable
// and the other unique, and the second unique item has a null uniqueId.
constexpr const char* kInventory = R"({
  "items": [
    {"id": 100077, "name": "tappers", "amount": 0, "delta": -1, "value": 4, "overflow": 1},
    {"id": 100077, "name": "tappers", "amount": 5},
    {"id": 100088, "name": "chest", "isGacha": true, "amount": 2,
     "content": [{"id": 25, "type": "CURRENCY", "amount": 10}], "properties": {"tier": "gold"}},
    {"id": 60, "amount": 3}
  ],
  "uniqueItems": [
    {"id": 49, "name": "skin", "isGacha": true, "uniqueId": "Skin-A", "amount": 1, "delta": 1,
     "status": "NONE", "uniqueProperties": {"speed": 2}},
    {"id": 52, "uniqueId": null, "amount": 1}
  ],
  "offset": 7, "logic": "x"})";

// Having an item means that its first entry has a positive amount. With entries of 0 and 5 for id
// 100077, the answer is false and the amount is 0, because the second entry is not consulted.
TEST(InventoryTest, FirstItemDecidesEvenWhenItHoldsNothing) {
  Inventory inventory = InventoryFrom(kInventory);
  EXPECT_FALSE(inventory.InventoryHasItem(100077));
  EXPECT_FALSE(inventory.InventoryHasItem("tappers"));
  EXPECT_EQ(inventory.GetItemAmount(100077), 0);
  EXPECT_EQ(inventory.GetItemAmount("tappers"), 0);
  EXPECT_EQ(inventory.GetItem(100077)->Delta(), -1);
  EXPECT_EQ(inventory.GetItem(100077)->Value(), 4);
  EXPECT_EQ(inventory.GetItem(100077)->Overflow(), 1);
  EXPECT_TRUE(inventory.InventoryHasItem(100088));
  // An unknown item gives -1, which keeps it apart from an item that is listed with amount 0.
  // "Chest" fails only because of its capital letter.
  EXPECT_EQ(inventory.GetItemAmount(12345), -1);
  EXPECT_EQ(inventory.GetItemAmount("Chest"), -1);
  EXPECT_FALSE(inventory.InventoryHasItem(12345));
  // An absent name matches the first item without a name, here id 60 with amount 3.
  EXPECT_EQ(inventory.GetItemAmount(std::nullopt), 3);
  const PlayerItem& chest = *inventory.GetItem("chest");
  ASSERT_EQ(chest.Entities().size(), 1u);
  EXPECT_EQ(chest.Entities()[0].Type(), GameDataType::CURRENCY);
  EXPECT_EQ(chest.Properties().at("tier"), "gold");
}

TEST(InventoryTest, UniqueItemsMatchTheExactUniqueId) {
  Inventory inventory = InventoryFrom(kInventory);
  ASSERT_EQ(inventory.UniqueItems().size(), 2u);
  EXPECT_TRUE(inventory.InventoryHasUniquePlayerItem("Skin-A"));
  EXPECT_FALSE(inventory.InventoryHasUniquePlayerItem("skin-a"));
  // An absent unique id matches nothing, even though the entry with id 52 has a null uniqueId.
  // This is the opposite of the rule for absent names, so the two lookups cannot share one
  // comparison.
  EXPECT_FALSE(inventory.InventoryHasUniquePlayerItem(std::nullopt));
  EXPECT_EQ(inventory.GetUniqueItem(std::nullopt), nullptr);
  auto skin = inventory.GetUniqueItem("Skin-A");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->Id(), 49);
  EXPECT_EQ(skin->Status(), "NONE");
  EXPECT_EQ(skin->UniqueProperties().at("speed"), 2);
  // Unique items are not stackable items.
  EXPECT_EQ(inventory.GetItem(49), nullptr);
}

// The fixture flags both the stackable item 100088 and the unique item 49 as gachas, and only the
// first is returned. The second inventory holds just a unique gacha, so its list must be empty.
TEST(InventoryTest, GetGachasListsStackableBoxesOnly) {
  Inventory inventory = InventoryFrom(kInventory);
  auto gachas = inventory.GetGachas();
  ASSERT_EQ(gachas.size(), 1u);
  EXPECT_EQ(gachas[0]->Id(), 100088);
  Inventory onlyUnique = InventoryFrom(R"({"uniqueItems": [{"id": 100088, "isGacha": true, "uniqueId": "u"}]})");
  EXPECT_TRUE(onlyUnique.GetGachas().empty());
}

TEST(InventoryTest, AbsentListsGiveAnEmptyInventory) {
  // Passes absent lists straight to the constructor, without the parsing step the other tests go
  // through.
  Inventory inventory(std::nullopt, std::nullopt);
  EXPECT_TRUE(inventory.Items().empty());
  EXPECT_TRUE(inventory.UniqueItems().empty());
  EXPECT_EQ(inventory.GetItemAmount(1), -1);
}

// The lookup returns a pointer to the entry the inventory holds, so changes made through it show
// up in later lookups without being stored back.
TEST(InventoryTest, UniqueEntriesCanBeEditedInPlace) {
  Inventory inventory = InventoryFrom(kInventory);
  auto skin = inventory.GetUniqueItem("Skin-A");
  skin->Status(std::string("REMOVE"));
  skin->Amount(0);
  skin->UniqueProperties()["color"] = "red";
  skin->UniqueId(std::string("Skin-B"));
  // The search reads the current unique id of each entry, so a rename takes effect at once: the
  // old id stops matching and the new one finds the entry.
  EXPECT_FALSE(inventory.InventoryHasUniquePlayerItem("Skin-A"));
  auto again = inventory.GetUniqueItem("Skin-B");
  // Compares pointers, not contents: the second lookup must return the very same object. The two
  // properties counted below are the original speed and the added color.
  ASSERT_EQ(again, skin);
  EXPECT_EQ(again->Status(), "REMOVE");
  EXPECT_EQ(again->UniqueProperties().size(), 2u);
}

}  // namespace
}  // namespace orvex
