/*
 * Tests loading a catalogue document into the helper's currency, item, bundle and shop data, and
 * the lookups over them. Most tests start from one shared document full of duplicates and gaps,
 * then read it, reload it or feed it broken text. Together they pin three rules: lookups return
 * the first match, a load replaces everything or nothing, and objects already handed out outlive a
 * reload. The last test repeats the lookups on lists of hundreds of entries.
 */
#include "sdk/game_data/orvex_game_data_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {
namespace {

// A small catalogue with the duplicates and gaps the lookups must handle:
// item 7 appears twice (a plain item first, then a gacha box), two items
// share the name "twin", one item has no name.
constexpr const char* kCatalogue = R"({
  "currencies": [
    {"id": 25, "name": "stars", "initialValue": 100, "type": 1, "imageUrl": "s.png",
     "displayName": "Stars", "displayDescription": "Shiny", "limit": 9999},
    {"id": 28, "name": "diamonds", "type": 2, "limit": 50},
    {"id": 25, "name": "stars-again"}
  ],
  "items": [
    {"id": 7, "name": "crate", "isGacha": false, "properties": {"speed": 1.5, "tags": ["a"]}},
    {"id": 7, "name": "chest", "isGacha": true, "content": [
      {"id": 25, "type": "CURRENCY", "amount": 10, "weight": 3, "position": 1, "imageUrl": "c.png"},
      {"id": 49, "type": "item", "amount": 1, "weight": 1, "position": 2}]},
    {"id": 8, "name": "twin", "reportingName": "first twin", "limit": 3, "isUnique": true},
    {"id": 9, "name": "twin", "reportingName": "second twin"},
    {"id": 10, "isGacha": true, "content": []},
    {"id": 11, "name": "empty-box", "isGacha": true, "content": null}
  ],
  "bundles": [
    {"id": 500, "name": "starter", "prices": [{"currencyId": 25, "value": 100}, {"currencyId": 28, "value": 2}],
     "items": [{"id": 7, "type": "GACHA", "amount": 1}, {"id": 25, "type": "CURRENCY", "amount": 50}],
     "imageUrl": "b.png", "displayName": "Starter", "properties": {"badge": "new"}},
    {"id": 501, "name": "bare"}
  ],
  "shop": [
    {"name": "Skins", "imageEntries": [{"name": "icon", "imageUrl": "i.png"}],
     "entries": [{"id": 49, "type": "ITEM", "label": "Red", "position": 2,
                  "imageEntries": [{"name": "preview", "imageUrl": "p.png"}], "properties": {"x": 1}},
                 {"id": 50, "type": "ITEM ", "position": 3},
                 {"id": 51, "type": "item"}],
     "properties": {"order": 1}},
    {"name": "Empty"}
  ]
})";

// The framework builds a new fixture object for each test, so a test may reload or damage its
// catalogue without affecting the next one.
class OrvexGameDataHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { helper.UpdateOrvexGameData(std::string(kCatalogue)); }
  OrvexGameDataHelper helper;
};

TEST_F(OrvexGameDataHelperTest, LoadsEveryListInDocumentOrder) {
  ASSERT_EQ(helper.Currencies.size(), 3u);
  const Currency& stars = *helper.Currencies[0];
  EXPECT_EQ(stars.Id(), 25);
  EXPECT_EQ(stars.Name(), "stars");
  EXPECT_EQ(stars.Type(), 1);
  EXPECT_EQ(stars.imageUrl, "s.png");
  EXPECT_EQ(stars.DisplayName(), "Stars");
  EXPECT_EQ(stars.DisplayDescription(), "Shiny");
  EXPECT_EQ(stars.Limit(), 9999);
  // "diamonds" has no displayName key, and the missing text reads as absent instead of as some
  // default string.
  EXPECT_EQ(helper.Currencies[1]->DisplayName(), std::nullopt);

  // All six items are kept, including both with id 7: loading does not merge duplicates, it leaves
  // the choice to the lookups.
  ASSERT_EQ(helper.Items.size(), 6u);
  const Item& chest = *helper.Items[1];
  EXPECT_TRUE(chest.IsGacha());
  ASSERT_EQ(chest.Entities().size(), 2u);
  EXPECT_EQ(chest.Entities()[0].Id(), 25);
  EXPECT_EQ(chest.Entities()[0].Type(), GameDataType::CURRENCY);
  EXPECT_EQ(chest.Entities()[0].Amount(), 10);
  EXPECT_EQ(chest.Entities()[0].Weight(), 3);
  EXPECT_EQ(chest.Entities()[0].Position(), 1);
  EXPECT_EQ(chest.Entities()[0].ImageUrl(), "c.png");
  // The lower-case "item" does not map to a type, yet the entry is still loaded and TypeName keeps
  // the original text.
  EXPECT_EQ(chest.Entities()[1].Type(), GameDataType::UNKNOWN);
  EXPECT_EQ(chest.Entities()[1].TypeName(), "item");
  const Item& crate = *helper.Items[0];
  ASSERT_EQ(crate.Properties().size(), 2u);
  EXPECT_EQ(crate.Properties().at("speed"), 1.5);
  // Nested property values stay JSON, so the array is compared with a parsed array and not with a
  // string.
  EXPECT_EQ(crate.Properties().at("tags"), nlohmann::ordered_json::parse(R"(["a"])"));
  EXPECT_EQ(helper.Items[2]->ReportingName(), "first twin");
  EXPECT_EQ(helper.Items[2]->Limit(), 3);
  EXPECT_TRUE(helper.Items[2]->IsUnique());

  ASSERT_EQ(helper.Bundles.size(), 2u);
  const Bundle& starter = *helper.Bundles[0];
  ASSERT_EQ(starter.Prices().size(), 2u);
  EXPECT_EQ(starter.Prices()[1].CurrencyId(), 28);
  EXPECT_EQ(starter.Prices()[1].Value(), 2);
  ASSERT_EQ(starter.Entities().size(), 2u);
  EXPECT_EQ(starter.Entities()[0].Type(), GameDataType::GACHA);
  EXPECT_EQ(starter.Entities()[1].Amount(), 50);
  EXPECT_EQ(starter.imageURL, "b.png");
  EXPECT_EQ(starter.Properties().at("badge"), "new");
  // Bundle 501 has neither prices nor items in the document; missing arrays read as empty lists
  // and do not fail the load.
  EXPECT_TRUE(helper.Bundles[1]->Prices().empty());
  EXPECT_TRUE(helper.Bundles[1]->Entities().empty());
}

// Index 4 is item 10, whose content is an empty array, and index 5 is item 11, whose content is
// null. Both are gacha boxes, and both must load without entities.
TEST_F(OrvexGameDataHelperTest, GachaContentEmptyOrNullGivesNoEntities) {
  EXPECT_TRUE(helper.Items[4]->IsGacha());
  EXPECT_TRUE(helper.Items[4]->Entities().empty());
  EXPECT_TRUE(helper.Items[5]->Entities().empty());
}

TEST_F(OrvexGameDataHelperTest, ShopTabsEntriesAndTypeNames) {
  // Shop is a pointer that is null until a document has been loaded, so it is asserted before
  // being dereferenced.
  ASSERT_NE(helper.Shop, nullptr);
  ASSERT_EQ(helper.Shop->Tabs().size(), 2u);
  const Tab& skins = helper.Shop->Tabs()[0];
  EXPECT_EQ(skins.Name(), "Skins");
  ASSERT_EQ(skins.ImageEntries().size(), 1u);
  EXPECT_EQ(skins.ImageEntries()[0].Name(), "icon");
  EXPECT_EQ(skins.ImageEntries()[0].ImageUrl(), "i.png");
  EXPECT_EQ(skins.Properties().at("order"), 1);
  ASSERT_EQ(skins.Entries().size(), 3u);
  const Entry& red = skins.Entries()[0];
  EXPECT_EQ(red.Id(), 49);
  EXPECT_EQ(red.Type(), GameDataType::ITEM);
  EXPECT_EQ(red.Label(), "Red");
  EXPECT_EQ(red.Position(), 2);
  ASSERT_EQ(red.ImageEntries().size(), 1u);
  EXPECT_EQ(red.ImageEntries()[0].Name(), "preview");
  EXPECT_EQ(red.Properties().at("x"), 1);
  // Exact mapping: a trailing blank or lower case is not "ITEM".
  EXPECT_EQ(skins.Entries()[1].Type(), GameDataType::UNKNOWN);
  EXPECT_EQ(skins.Entries()[2].Type(), GameDataType::UNKNOWN);
  // The second tab consists of a name only, so its missing entries array must read as empty.
  EXPECT_TRUE(helper.Shop->Tabs()[1].Entries().empty());
}

// Where ids or names repeat, document order decides: currency 25 is "stars" and not "stars-again",
// and "twin" is item 8 and not 9. Names must match exactly, including case and trailing blanks,
// and a miss gives null.
TEST_F(OrvexGameDataHelperTest, LookupsReturnTheFirstMatch) {
  EXPECT_EQ(helper.GetCurrency(25)->Name(), "stars");
  EXPECT_EQ(helper.GetCurrency("diamonds")->Id(), 28);
  EXPECT_EQ(helper.GetItem(7)->Name(), "crate");
  EXPECT_EQ(helper.GetItem("twin")->Id(), 8);
  EXPECT_EQ(helper.GetBundle(501)->Name(), "bare");
  EXPECT_EQ(helper.GetBundle("starter")->Id(), 500);
  EXPECT_EQ(helper.GetCurrency(99), nullptr);
  EXPECT_EQ(helper.GetItem("Twin"), nullptr);
  EXPECT_EQ(helper.GetBundle("starter "), nullptr);
  // An entry without a name never matches, not even an absent name.
  EXPECT_EQ(helper.GetItem(std::nullopt), nullptr);
}

// The gacha filter applies during the search, not to its result. Item 7 is first "crate", a plain
// item, so taking the first match and then testing it would give null; the lookup must go on to
// "chest".
TEST_F(OrvexGameDataHelperTest, GachaLookupsSkipPlainItems) {
  EXPECT_EQ(helper.GetGacha(7)->Name(), "chest");
  EXPECT_EQ(helper.GetGacha("chest")->Id(), 7);
  EXPECT_EQ(helper.GetGacha("crate"), nullptr);
  // Item 8 exists, as the next line confirms, but it is not a gacha box, so this lookup treats it
  // as missing.
  EXPECT_EQ(helper.GetGacha(8), nullptr);
  EXPECT_NE(helper.GetItem(8), nullptr);
  std::vector<int32_t> ids;
  for (const auto& g : helper.GetAllGachas()) ids.push_back(g->Id());
  // Document order is kept, and id 7 appears once because only "chest" carries the flag.
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 10, 11}));
}

TEST_F(OrvexGameDataHelperTest, ReloadRefillsTheSameListsAndKeepsHandedOutObjects) {
  const auto* itemsList = &helper.Items;
  // These shared pointers are taken before the reload and checked after it, standing in for
  // callers that still hold objects from the old catalogue.
  auto oldChest = helper.GetGacha(7);
  auto oldShop = helper.Shop;
  helper.UpdateOrvexGameData(std::string(R"({"items": [{"id": 7, "name": "new", "isGacha": true}]})"));

  // The list object itself stays at its address and only its contents change, so a pointer to the
  // list taken before a reload remains usable.
  EXPECT_EQ(&helper.Items, itemsList);
  ASSERT_EQ(helper.Items.size(), 1u);
  EXPECT_EQ(helper.GetGacha(7)->Name(), "new");
  EXPECT_EQ(helper.GetItem("chest"), nullptr);
  // Shared ownership keeps the old item alive with its two entities, although the helper no longer
  // lists it.
  EXPECT_EQ(oldChest->Name(), "chest");
  ASSERT_EQ(oldChest->Entities().size(), 2u);
  // Arrays missing from the new document empty their lists; the shop is a
  // new object without tabs, never null.
  EXPECT_TRUE(helper.Currencies.empty());
  EXPECT_TRUE(helper.Bundles.empty());
  EXPECT_EQ(helper.GetCurrency(25), nullptr);
  ASSERT_NE(helper.Shop, nullptr);
  // The shop is swapped for another object and not emptied in place; otherwise the old pointer
  // checked below would lose its two tabs.
  EXPECT_NE(helper.Shop, oldShop);
  EXPECT_TRUE(helper.Shop->Tabs().empty());
  EXPECT_EQ(oldShop->Tabs().size(), 2u);
}

TEST_F(OrvexGameDataHelperTest, UnreadableDocumentsLeaveTheWholeCatalogue) {
  // Each text fails somewhere after the first arrays were readable, so a
  // reader that replaced list by list would leave a mixed catalogue.
  const std::vector<std::string> bad = {
      "",
      "{",
      "[1, 2]",
      R"({"currencies": [{"id": 1}], "items": 5})",
      R"({"currencies": [], "items": [{"id": "seven"}]})",
      R"({"items": [], "bundles": [{"id": 1, "prices": [{"currencyId": 25, "value": 1e40}]}]})",
      R"({"items": [], "shop": [{"name": 3}]})",
      R"({"items": [{"id": 1, "properties": [1, 2]}]})",
      R"({"items": [{"id": 4294967296}]})",
  };
  // Two of the texts are valid JSON with numbers out of range: 1e40 exceeds what a float or a
  // 32-bit integer can hold, and 4294967296 is 2 to the power 32, which would become 0 if cut to
  // 32 bits. They must be rejected, not silently converted.
  for (const auto& text : bad) {
    EXPECT_THROW(helper.UpdateOrvexGameData(text), JsonError) << text;
    EXPECT_EQ(helper.Currencies.size(), 3u) << text;
    EXPECT_EQ(helper.Items.size(), 6u) << text;
    EXPECT_EQ(helper.Bundles.size(), 2u) << text;
    ASSERT_NE(helper.Shop, nullptr);
    EXPECT_EQ(helper.Shop->Tabs().size(), 2u) << text;
    // The name lookup is repeated after every failure, since the counts alone would not reveal an
    // index that no longer fits its list.
    EXPECT_EQ(helper.GetGacha(7)->Name(), "chest") << text;
  }
}

// Absent text and a JSON null, with or without blanks around it, count as "no new data": no
// exception and no reload. The unchanged shop pointer proves it, because a real load creates a new
// shop object.
TEST_F(OrvexGameDataHelperTest, AbsentTextAndJsonNullChangeNothing) {
  auto shop = helper.Shop;
  helper.UpdateOrvexGameData(std::nullopt);
  helper.UpdateOrvexGameData(std::string("null"));
  helper.UpdateOrvexGameData(std::string("  null "));
  EXPECT_EQ(helper.Items.size(), 6u);
  EXPECT_EQ(helper.Shop, shop);
}

TEST(OrvexGameDataHelperEmptyTest, StartsEmptyWithoutShop) {
  OrvexGameDataHelper helper;
  EXPECT_TRUE(helper.Currencies.empty());
  EXPECT_TRUE(helper.Items.empty());
  EXPECT_TRUE(helper.Bundles.empty());
  // Before the first load the shop is null, unlike after a load, so code that may run early has to
  // check it.
  EXPECT_EQ(helper.Shop, nullptr);
  EXPECT_EQ(helper.GetItem(1), nullptr);
  EXPECT_TRUE(helper.GetAllGachas().empty());
}

// A null inside the document is treated like a missing member, while a document that is null as a
// whole leaves the catalogue alone. Keys such as "extra" and "version" must not make the load
// fail.
TEST(OrvexGameDataHelperEmptyTest, NullMembersAndUnknownKeysReadAsDefaults) {
  OrvexGameDataHelper helper;
  helper.UpdateOrvexGameData(std::string(
      R"({"currencies": null, "items": [{"id": 3, "name": null, "properties": null, "extra": {"a": [1]},
          "content": null, "duplicateReward": {"id": 1}}], "shop": null, "version": 12})"));
  EXPECT_TRUE(helper.Currencies.empty());
  ASSERT_EQ(helper.Items.size(), 1u);
  EXPECT_EQ(helper.Items[0]->Name(), std::nullopt);
  EXPECT_TRUE(helper.Items[0]->Properties().empty());
  // Even "shop": null produces a shop object, only without tabs.
  ASSERT_NE(helper.Shop, nullptr);
  EXPECT_TRUE(helper.Shop->Tabs().empty());
}

// Lists long enough for the lookup index: first-match semantics with
// duplicates spread across the list, and an index that follows reloads.
TEST(OrvexGameDataHelperLargeTest, IndexedLookupsKeepFirstMatchAcrossReloads) {
  // Each item's limit is its position plus the offset, which identifies the exact occurrence a
  // lookup returned. The first 50 items are plain and all later ones are gacha boxes, so every id
  // starts with a plain item.
  auto document = [](int count, int offset) {
    std::string text = R"({"items": [)";
    for (int i = 0; i < count; ++i) {
      if (i) text += ",";
      int id = i % 50;  // every id appears count/50 times
      text += R"({"id": )" + std::to_string(id) + R"(, "name": "n)" + std::to_string(id) +
              R"(", "isGacha": )" + (i >= 50 ? "true" : "false") + R"(, "limit": )" +
              std::to_string(i + offset) + "}";
    }
    return text + "]}";
  };
  OrvexGameDataHelper helper;
  helper.UpdateOrvexGameData(document(500, 0));
  for (int id = 0; id < 50; ++id) {
    ASSERT_NE(helper.GetItem(id), nullptr);
    // Id 3, for example, sits at positions 3, 53, 103 and so on. GetItem must return the one with
    // limit 3, and GetGacha, skipping the plain item, the one with limit 53.
    EXPECT_EQ(helper.GetItem(id)->Limit(), id);
    EXPECT_EQ(helper.GetItem("n" + std::to_string(id))->Limit(), id);
    // The first gacha with that id is the second occurrence.
    EXPECT_EQ(helper.GetGacha(id)->Limit(), id + 50);
    EXPECT_EQ(helper.GetGacha("n" + std::to_string(id))->Limit(), id + 50);
  }
  EXPECT_EQ(helper.GetItem(50), nullptr);
  // Of the 500 items the first 50 are plain, which leaves 450.
  EXPECT_EQ(helper.GetAllGachas().size(), 450u);

  // The second document reuses the same ids and names but starts its limits at 1000. A lookup
  // still served by the old index would give 3 or 53 instead of 1003 or 1053.
  helper.UpdateOrvexGameData(document(100, 1000));
  EXPECT_EQ(helper.GetItem(3)->Limit(), 1003);
  EXPECT_EQ(helper.GetGacha(3)->Limit(), 1053);
  EXPECT_EQ(helper.GetAllGachas().size(), 50u);
}

}  // namespace
}  // namespace orvex
