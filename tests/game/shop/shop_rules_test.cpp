// The shop's rules over catalogue records: which bundles count as owned,
// the bundle display's texts, what the player can afford, the perk lists of
// a purchase and of the chest, and HTML colour texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "sdk/game_data/bundle.h"
#include "sdk/player_data/perk_item.h"
#include "shop/bundle_display_panel_controller.h"
#include "shop/html_color.h"
#include "shop/shop_panel_controller.h"
#include "shop/tab_controller.h"
#include "tests/game/shop/shop_catalogue_support.h"

namespace skyhop::shoptest {
namespace {

// Dereferences the lookup unchecked, so the id has to exist in the shared catalogue.
const orvex::Bundle& BundleOf(int32_t id) { return *Catalogue().GetBundle(id); }

// Ownership decides which bundles the shop leaves out. A unique item is matched by its unique id,
// a plain item by its id with an amount above 0, while currencies, gacha items and ids unknown to
// the catalogue do not count.
TEST(ShopOwnershipTest, ABundleCountsAsOwnedByUniqueIdOrAnyAmount) {
  struct Case {
    const char* what;
    int32_t bundle;
    std::string items;
    std::string uniqueItems;
    bool owned;
  };
  // The unique id is the item's name without spaces, a hyphen and the id: "Blue Skin" and 49 give
  // "BlueSkin-49", so "Blue Skin-49" does not match. Bundle 100102 holds two skins, and owning the
  // blue one is enough to hide it.
  const Case cases[] = {
      {"nothing owned", 100101, "[]", "[]", false},
      {"the skin by its unique id (name + id, spaces removed)", 100101, "[]",
       R"([{"id": 49, "uniqueId": "BlueSkin-49", "amount": 1}])", true},
      {"a unique item under another id is not the skin", 100101, "[]",
       R"([{"id": 49, "uniqueId": "Blue Skin-49", "amount": 1}])", false},
      {"a plain item of the skin's id does not own the unique skin", 100101, R"([{"id": 49, "amount": 1}])", "[]", false},
      {"one owned entity of two hides the bundle", 100102, "[]",
       R"([{"id": 49, "uniqueId": "BlueSkin-49", "amount": 1}])", true},
      {"a plain item held in any amount", 100300, R"([{"id": 100077, "amount": 3}])", "[]", true},
      {"a plain item held at amount 0 is not owned", 100300, R"([{"id": 100077, "amount": 0}])", "[]", false},
      {"currencies only: always listed", 100200, R"([{"id": 28, "amount": 5}])", "[]", false},
      {"gacha items are ignored", 100100, R"([{"id": 100088, "amount": 4}])", "[]", false},
      {"an entity that is no catalogue item is ignored", 100500, R"([{"id": 777, "amount": 1}])", "[]", false},
  };
  for (const Case& c : cases) {
    // Kept in a local variable so that the inventory outlives the call, which takes it by
    // dereference.
    auto inventory = InventoryOf(c.items, c.uniqueItems);
    EXPECT_EQ(TabController::OwnsSomethingIn(BundleOf(c.bundle), *inventory, Catalogue()), c.owned) << c.what;
  }
}

// An empty display name falls back to the bundle's name, and the promotion mark is appended to
// whichever of the two was used.
TEST(BundleDisplayTextTest, TitleFallsBackToTheNameAndMarksPromotions) {
  EXPECT_EQ(BundleDisplayPanelController::TitleText(BundleOf(100101), false), "Blue Plane");  // empty display name
  EXPECT_EQ(BundleDisplayPanelController::TitleText(BundleOf(100101), true), "Blue Plane - Promotion");
  EXPECT_EQ(BundleDisplayPanelController::TitleText(BundleOf(100102), false), "The Green One");
}

// The text is built in a fixed order: contents, speed, extras, promotion status. Whole strings are
// compared, so a changed blank line or bullet fails too.
TEST(BundleDisplayTextTest, ContentsListEntitiesTheSpeedAndThePromotionStatus) {
  // The promotions are locals of the test because the table below stores plain pointers to them.
  const orvex::Promotion withExtrasAndMax = PromotionOf(
      R"({"id": 1, "amountPurchased": 2, "maxPurchase": 3,
          "extraEntities": [{"id": 28, "type": "CURRENCY", "amount": 2}, {"id": 100077, "type": "ITEM", "amount": 7}]})");
  // A maximum of 0 stands for no limit, so the Max line is left out, while a bought count of 0 is
  // still shown.
  const orvex::Promotion unlimited = PromotionOf(R"({"id": 2, "amountPurchased": 0, "maxPurchase": 0})");
  struct Case {
    const char* what;
    int32_t bundle;
    const orvex::Promotion* promotion;
    std::string text;
  };
  // Contents are listed by name alone, extras with their amount, as in "Tappers: 7". Bundle 100102
  // has the green skin with 1.4 before the blue one with 1.2, so the single speed line reads 1.2.
  const Case cases[] = {
      {"a skin's speed follows the contents", 100101, nullptr, "Contains:\n• Blue Skin\n speed: 1.2"},
      {"the last speed wins, a number as well as a text", 100102, nullptr,
       "Contains:\n• Green Skin\n• Blue Skin\n speed: 1.2"},
      {"currencies by their currency name", 100300, nullptr, "Contains:\n• Tappers\n• Stars"},
      {"extras and the status with its maximum", 100200, &withExtrasAndMax,
       "Contains:\n• Diamonds\n\nExtra: \n• Diamonds: 2\n• Tappers: 7\n\nPromo Status: \n• Bought: 2\n• Max: 3"},
      {"no extras, maximum 0: no Extra and no Max lines", 100200, &unlimited,
       "Contains:\n• Diamonds\n\nPromo Status: \n• Bought: 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BundleDisplayPanelController::ContentsText(BundleOf(c.bundle), c.promotion, Catalogue()), c.text)
        << c.what;
  }
}

// The catalogue bundle with the green skin ends on the blue skin's speed, so a bundle with item 52
// alone is made by hand. The number has to print as 1.4, without trailing zeros.
TEST(BundleDisplayTextTest, ANumericSpeedShowsAsItsNumber) {
  // Green Skin's "speed" is the number 1.4; the bundle of it alone.
  const std::string text = BundleDisplayPanelController::ContentsText(
      orvex::Bundle(1, std::string("g"), {}, {orvex::BundleEntity(52, std::string("UNIQUEITEM"), 1)}, std::nullopt,
                    std::nullopt, std::nullopt, {}),
      nullptr, Catalogue());
  EXPECT_EQ(text, "Contains:\n• Green Skin\n speed: 1.4");
}

// Affordability compares the wallet with one price list: the bundle's own, or the promotion's
// overrides when a promotion is given. The two lists are not merged.
TEST(BundleAffordTest, PricesOrTheirPromotionOverridesAgainstTheWallet) {
  // It names stars alone. Bundle 100102 normally costs 400 stars and 10 diamonds, but under this
  // promotion 150 stars and 0 diamonds are enough.
  const orvex::Promotion cheaper =
      PromotionOf(R"({"id": 3, "priceOverride": [{"id": 25, "type": "CURRENCY", "amount": 150}]})");
  // With no overrides the price list is empty, so there is nothing to fall short of and an empty
  // wallet passes.
  const orvex::Promotion noPrice = PromotionOf(R"({"id": 4})");
  struct Case {
    const char* what;
    int32_t bundle;
    const orvex::Promotion* promotion;
    int stars;
    int diamonds;
    bool affordable;
  };
  // The rows sit on both sides of each limit: 200 stars pass and 199 fail, 10 diamonds pass and 9
  // fail. In the failing rows the other currency is plentiful or exactly met, so it cannot be what
  // caused the result.
  const Case cases[] = {
      {"exactly the price", 100101, nullptr, 200, 0, true},
      {"one short", 100101, nullptr, 199, 50, false},
      {"every price counts", 100102, nullptr, 400, 9, false},
      {"both prices met", 100102, nullptr, 400, 10, true},
      {"an override replaces every price", 100102, &cheaper, 150, 0, true},
      {"the override is checked too", 100102, &cheaper, 149, 99, false},
      {"a promotion without overrides is free", 100102, &noPrice, 0, 0, true},
  };
  for (const Case& c : cases) {
    auto wallet = WalletOf(c.stars, c.diamonds);
    EXPECT_EQ(BundleDisplayPanelController::CanAfford(BundleOf(c.bundle), c.promotion, *wallet), c.affordable)
        << c.what;
  }
}

// The list follows a fixed order, diamonds discount before stars addition, whatever order the
// inventory has.
TEST(PerkListTest, PurchasePerksPutTheDiamondsDiscountFirst) {
  struct Case {
    const char* what;
    std::string items;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"no perks: no list", "[]", {}},
      {"stars perk only", R"([{"id": 100848, "amount": 1}])", {"StarsAdditionPerk"}},
      {"diamonds perk only", R"([{"id": 100847, "amount": 1}])", {"DiamondsDiscountPerk"}},
      {"both, whatever the inventory order", R"([{"id": 100848, "amount": 1}, {"id": 100847, "amount": 1}])",
       {"DiamondsDiscountPerk", "StarsAdditionPerk"}},
  };
  for (const Case& c : cases) {
    auto perks = BundleDisplayPanelController::PurchasePerks(*InventoryOf(c.items), Catalogue());
    // An empty list of names stands for no result at all: without perk items the function returns
    // nullopt and not an empty vector.
    if (c.names.empty()) {
      EXPECT_FALSE(perks.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(perks.has_value()) << c.what;
    std::vector<std::string> names;
    // A perk without a name turns into an empty text, so it shows up as a mismatch in the
    // comparison instead of throwing.
    for (const auto& perk : *perks) names.push_back(perk.name.value_or(""));
    EXPECT_EQ(names, c.names) << c.what;
  }
  auto both = BundleDisplayPanelController::PurchasePerks(
      *InventoryOf(R"([{"id": 100847, "amount": 1}, {"id": 100848, "amount": 1}])"), Catalogue());
  // Both the value and its size are checked before the entries are indexed; a short list would
  // otherwise be read out of range.
  ASSERT_TRUE(both && both->size() == 2);
  ASSERT_EQ((*both)[0].priceReductions.size(), 1u);
  // The discount perk takes 2 off currency 28, the diamonds; the addition perk below gives 20 of
  // currency 25, the stars.
  EXPECT_EQ((*both)[0].priceReductions[0].currencyId, 28);
  EXPECT_EQ((*both)[0].priceReductions[0].discountValue, 2);
  ASSERT_EQ((*both)[1].additions.size(), 1u);
  EXPECT_EQ((*both)[1].additions[0].id, 25);
  EXPECT_EQ((*both)[1].additions[0].type, std::optional<std::string>("CURRENCY"));
  EXPECT_EQ((*both)[1].additions[0].additionValue, 20);  // "value" given as a text
}

// Without the perk item the result is nullopt, which reaches the native side as a null argument.
// With item 100849 there is one perk, and it gives currency 28 a weight of 60.
TEST(PerkListTest, TheChestPerkAddsADiamondsWeight) {
  EXPECT_FALSE(ShopPanelController::ChestPerks(*InventoryOf("[]"), Catalogue()).has_value());
  auto perks = ShopPanelController::ChestPerks(*InventoryOf(R"([{"id": 100849, "amount": 1}])"), Catalogue());
  ASSERT_TRUE(perks.has_value());
  ASSERT_EQ(perks->size(), 1u);
  EXPECT_EQ((*perks)[0].name, std::optional<std::string>("SkyhopChestWeightPerk"));
  ASSERT_EQ((*perks)[0].gachaWeights.size(), 1u);
  EXPECT_EQ((*perks)[0].gachaWeights[0].id, 28);
  EXPECT_EQ((*perks)[0].gachaWeights[0].type, std::optional<std::string>("CURRENCY"));
  EXPECT_EQ((*perks)[0].gachaWeights[0].weight, 60);
}

// Parse returns nullopt for text it cannot read, which leaves the caller free to keep its default
// colour.
TEST(HtmlColorTest, HexAndNamedColourTexts) {
  using engine::Color;
  struct Case {
    const char* text;
    std::optional<Color> color;
  };
  // Short forms double each digit: "#F80" is FF 88 00, and a fourth digit is alpha, so "#F808"
  // adds 88. Lengths of 3, 4, 6 and 8 digits are read, while 1-digit gaps such as 5 or 7 are
  // refused. Blanks around the text and the case of names do not matter, but a hex value needs its
  // "#" and a name has to match whole, so "reddish" is not red.
  const Case cases[] = {
      {"#FF0000", Color::FromBytes(255, 0, 0)},
      {"#3399ff", Color::FromBytes(0x33, 0x99, 0xFF)},
      {"#F80", Color::FromBytes(0xFF, 0x88, 0x00)},
      {"#F808", Color::FromBytes(0xFF, 0x88, 0x00, 0x88)},
      {"#11223344", Color::FromBytes(0x11, 0x22, 0x33, 0x44)},
      {"  #00FF00  ", Color::FromBytes(0, 255, 0)},
      {"red", Color::FromBytes(255, 0, 0)},
      {"RebeccaPurple", Color::FromBytes(0x66, 0x33, 0x99)},
      {"aliceblue", Color::FromBytes(0xF0, 0xF8, 0xFF)},
      {"yellowgreen", Color::FromBytes(0x9A, 0xCD, 0x32)},
      {"grey", Color::FromBytes(0x80, 0x80, 0x80)},
      {"transparent", Color::Clear()},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#12", std::nullopt},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"#GG0000", std::nullopt},
      {"FF0000", std::nullopt},
      {"reddish", std::nullopt},
      {"rgb(1,2,3)", std::nullopt},
  };
  // The text is printed in quotes, so the empty case and the padded one can be told apart in a
  // failure message.
  for (const Case& c : cases) EXPECT_EQ(HtmlColor::Parse(c.text), c.color) << '"' << c.text << '"';
}

}  // namespace
}  // namespace skyhop::shoptest
