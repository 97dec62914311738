/*
 * Checks the local copy of the player's wallet and inventory that PlayerDataHelper keeps. The
 * helper starts with neither, and an update takes two JSON texts, reads both, and only then puts
 * new objects in place of the old. An absent text or an unreadable one leaves both objects
 * untouched, so wallet and inventory always come from the same update. Tests compare pointers to
 * see whether a replacement happened, and values to see that objects held from before do not
 * change.
 */
#include "sdk/player_data/player_data_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {
namespace {

constexpr const char* kWallet = R"({"currencies": [{"id": 25, "name": "stars", "currentBalance": 10}]})";
constexpr const char* kInventory =
    R"({"items": [{"id": 100077, "name": "tappers", "amount": 3}], "uniqueItems": [{"id": 49, "uniqueId": "u"}]})";

// Each test starts with a filled mirror: 10 of currency 25, 3 of item 100077 and one unique item.
// The helper's pointers are therefore non-null in every test of this fixture.
class PlayerDataHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { helper.UpdatePlayerData(std::string(kWallet), std::string(kInventory)); }
  PlayerDataHelper helper;
};

// Deliberately outside the fixture, whose setup would already have filled the mirror. Code that
// reads Wallet or Inventory before the first update has to expect null.
TEST(PlayerDataHelperEmptyTest, StartsWithoutMirror) {
  PlayerDataHelper helper;
  EXPECT_EQ(helper.Wallet, nullptr);
  EXPECT_EQ(helper.Inventory, nullptr);
}

TEST_F(PlayerDataHelperTest, RefreshReplacesBothAndOldReferencesKeepOldValues) {
  ASSERT_NE(helper.Wallet, nullptr);
  ASSERT_NE(helper.Inventory, nullptr);
  auto oldWallet = helper.Wallet;
  auto oldInventory = helper.Inventory;
  // The members "offset" and "logic" do not stop the texts from being read.
  helper.UpdatePlayerData(std::string(R"({"currencies": [{"id": 25, "currentBalance": 99}], "offset": 5})"),
                          std::string(R"({"items": [], "logic": "l", "offset": -1})"));
  EXPECT_NE(helper.Wallet, oldWallet);
  EXPECT_EQ(helper.Wallet->GetCurrencyBalance(25), 99);
  // An item the inventory does not hold reports -1 and not 0. The new text has an empty item list,
  // so nothing of the previous inventory is merged in.
  EXPECT_EQ(helper.Inventory->GetItemAmount(100077), -1);
  EXPECT_TRUE(helper.Inventory->UniqueItems().empty());
  EXPECT_EQ(oldWallet->GetCurrencyBalance(25), 10);
  EXPECT_EQ(oldInventory->GetItemAmount(100077), 3);
}

// Each call gives one good text and leaves out the other. The good one is not installed alone, as
// that would pair a new wallet with an older inventory.
TEST_F(PlayerDataHelperTest, AnAbsentTextChangesNothing) {
  auto wallet = helper.Wallet;
  auto inventory = helper.Inventory;
  helper.UpdatePlayerData(std::nullopt, std::string(kInventory));
  helper.UpdatePlayerData(std::string(kWallet), std::nullopt);
  EXPECT_EQ(helper.Wallet, wallet);
  EXPECT_EQ(helper.Inventory, inventory);
}

TEST_F(PlayerDataHelperTest, UnreadableTextsKeepTheWholePreviousMirror) {
  struct Case {
    const char* wallet;
    const char* inventory;
  };
  // The second group has a good wallet: it must not be installed next to
  // the old inventory.
  const Case cases[] = {
      {"{", kInventory},
      {R"({"currencies": {"id": 1}})", kInventory},
      {R"({"currencies": [{"id": 25, "currentBalance": "ten"}]})", kInventory},
      {kWallet, ""},
      {kWallet, R"({"items": [{"id": 1, "amount": 3000000000}]})"},
      {kWallet, R"({"uniqueItems": [{"uniqueProperties": 4}]})"},
      {kWallet, "[]"},
  };
  auto wallet = helper.Wallet;
  auto inventory = helper.Inventory;
  for (const auto& c : cases) {
    EXPECT_THROW(helper.UpdatePlayerData(std::string(c.wallet), std::string(c.inventory)), JsonError)
        << c.wallet << " / " << c.inventory;
    EXPECT_EQ(helper.Wallet, wallet);
    EXPECT_EQ(helper.Inventory, inventory);
  }
}

// The JSON literal null is a readable text, so it does replace the mirror, with an empty wallet
// and an empty inventory. That sets it apart from an absent text, which keeps the old objects.
TEST_F(PlayerDataHelperTest, JsonNullReadsAsEmpty) {
  helper.UpdatePlayerData(std::string("null"), std::string("null"));
  ASSERT_NE(helper.Wallet, nullptr);
  ASSERT_NE(helper.Inventory, nullptr);
  EXPECT_TRUE(helper.Wallet->Currencies().empty());
  EXPECT_TRUE(helper.Inventory->Items().empty());
  EXPECT_TRUE(helper.Inventory->UniqueItems().empty());
}

// Builders are separate values: entries added to the first must not appear in the second, and a
// new one carries no callback.
TEST_F(PlayerDataHelperTest, TransactionBuilderGivesANewSequenceEachTime) {
  auto first = helper.TransactionBuilder();
  auto second = helper.TransactionBuilder();
  first.AddCurrency(25, 1).AddItem(58, 1);
  EXPECT_EQ(first.transactions.size(), 2u);
  EXPECT_TRUE(second.transactions.empty());
  EXPECT_FALSE(second.customCallback.has_value());
}

}  // namespace
}  // namespace orvex
