/*
 * Checks the records that carry player currencies, items, unique items, perks and transactions
 * between JSON and the SDK's objects. Catalogue records read from JSON are converted into player
 * records, which add the player's own amounts, and unique items can be built from a catalogue
 * item, a record or both. The expected JSON is mostly compared as whole text, so key order and
 * explicitly written nulls are part of what is fixed here. Clones must share no lists or maps with
 * their source, and some conversions and clones leave fields out on purpose.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json_helper.h"
#include "sdk/game_data/item.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/player_currency_data.h"
#include "sdk/player_data/player_item_data.h"
#include "sdk/player_data/transaction.h"
#include "sdk/player_data/unique_player_item.h"
#include "sdk/player_data/unique_player_item_data.h"

namespace orvex {
namespace {

using json = nlohmann::ordered_json;

// Fills each field with a value other than its default, so that a field dropped by a conversion
// shows as a change. The three fields on duplicates and rerolls matter most, since the player
// records lose them.
OrvexItemData FullItemRecord() {
  return JsonHelper::getObjectFromJson<OrvexItemData>(R"({
    "id": 100088, "name": "chest", "initialValue": 2, "type": 4, "reportingName": "Chest",
    "imageUrl": "c.png", "displayName": "Chest", "displayDescription": "Opens", "isGacha": true,
    "content": [{"id": 25, "type": "CURRENCY", "amount": 10, "weight": 5, "position": 1, "imageUrl": "s.png"}],
    "properties": {"value": 3}, "limit": 9, "isUnique": true, "allowDuplicates": true,
    "shouldReroll": true, "duplicateReward": {"id": 28, "amount": 1}})");
}

TEST(PlayerCurrencyDataTest, ConvertingConstructorAndClone) {
  auto currency = JsonHelper::getObjectFromJson<OrvexCurrencyData>(
      R"({"id": 25, "name": "stars", "initialValue": 3, "type": 1, "imageUrl": "i", "displayName": "S",
          "displayDescription": "D", "limit": 100})");
  // The catalogue fields are copied and the player's three counters start at 0. An initialValue of
  // 3 does not become the balance.
  PlayerCurrencyData record(currency);
  EXPECT_EQ(JsonHelper::getJSONFromObject(record),
            R"({"id":25,"name":"stars","initialValue":3,"type":1,"imageUrl":"i","displayName":"S",)"
            R"("displayDescription":"D","limit":100,"currentBalance":0,"delta":0,"overflow":0})");
  // All three counters get distinct non-zero values before cloning, so that one left out or
  // swapped would change the text.
  record.currentBalance = 5;
  record.delta = 2;
  record.overflow = 1;
  EXPECT_EQ(JsonHelper::getJSONFromObject(record.Clone()), JsonHelper::getJSONFromObject(record));
}

TEST(PlayerItemDataTest, ConvertingConstructorDropsTheGachaRules) {
  // The source has allowDuplicates, shouldReroll and a duplicateReward set, yet the player record
  // comes out with false, false and null. Everything else checked here is carried over, and amount
  // starts at 0.
  PlayerItemData record(FullItemRecord());
  json written = json::parse(JsonHelper::getJSONFromObject(record));
  EXPECT_EQ(written["reportingName"], "Chest");
  EXPECT_EQ(written["initialValue"], 2);
  EXPECT_EQ(written["content"][0]["weight"], 5);
  EXPECT_EQ(written["properties"], json::parse(R"({"value": 3})"));
  EXPECT_EQ(written["isUnique"], true);
  EXPECT_EQ(written["allowDuplicates"], false);
  EXPECT_EQ(written["shouldReroll"], false);
  EXPECT_TRUE(written["duplicateReward"].is_null());
  EXPECT_EQ(written["amount"], 0);
}

TEST(PlayerItemDataTest, CloneIsIndependentAndKeepsAbsentContentAbsent) {
  auto record = JsonHelper::getObjectFromJson<PlayerItemData>(
      R"({"id": 1, "content": [{"id": 2, "type": "ITEM"}], "properties": {"a": 1}, "amount": 4,
          "delta": 1, "value": 8, "overflow": 2, "allowDuplicates": true, "duplicateReward": {"id": 3}})");
  // Clone does not give an identical record: the amounts are copied, but allowDuplicates and
  // duplicateReward fall back to their defaults although the source has them set. Comparing a
  // clone with its source by JSON text would fail for such a record.
  PlayerItemData copy = record.Clone();
  EXPECT_EQ(copy.amount, 4);
  EXPECT_EQ(copy.value, 8);
  EXPECT_EQ(copy.overflow, 2);
  EXPECT_FALSE(copy.allowDuplicates);
  EXPECT_FALSE(copy.duplicateReward.has_value());
  // The copy's list is changed in two ways, within an element and by growing it, because a copy
  // sharing either the elements or the list would let one of the changes reach the source.
  copy.content->at(0).type = "GACHA";
  copy.content->push_back({});
  copy.properties["a"] = 2;
  EXPECT_EQ(record.content->size(), 1u);
  EXPECT_EQ(record.content->at(0).type, "ITEM");
  EXPECT_EQ(record.properties.at("a"), 1);

  // Absent content stays absent and does not become an empty list, and the two differ on the wire
  // as null and []. Properties have no absent state and are simply empty.
  auto bare = JsonHelper::getObjectFromJson<PlayerItemData>(R"({"id": 1})");
  EXPECT_FALSE(bare.Clone().content.has_value());
  EXPECT_TRUE(bare.properties.empty());
}

// Builds the catalogue item used below, and counts it as a gacha exactly when content is given.
// Testing and moving content in the same call does no harm whatever the evaluation order, because
// a moved-from optional still reports that it has a value.
Item CatalogueItem(std::optional<std::vector<OrvexGachaContent>> content) {
  PropertyMap properties;
  properties["speed"] = 1.5;
  return Item(49, std::string("skin"), 3, std::string("skin.png"), std::string("Skin report"),
              std::string("Skin"), std::string("A skin"), content.has_value(), std::move(content),
              properties, 1, true);
}

TEST(UniquePlayerItemDataTest, FromCatalogueItemMapsContentTypes) {
  // Three entries for the three ways a type can arrive: a known name, the same name in the wrong
  // case, and none at all.
  std::vector<OrvexGachaContent> content(3);
  content[0].id = 100;
  content[0].type = "GACHA";
  content[0].weight = 2;
  content[1].type = "gacha";
  content[2].type = std::nullopt;
  UniquePlayerItemData record(CatalogueItem(content));
  ASSERT_TRUE(record.content.has_value());
  ASSERT_EQ(record.content->size(), 3u);
  EXPECT_EQ(record.content->at(0).type, "GACHA");
  EXPECT_EQ(record.content->at(0).weight, 2);
  // Names are matched case-sensitively on the way through the catalogue item, so "gacha" ends up
  // as "UNKNOWN", the same as an absent type.
  EXPECT_EQ(record.content->at(1).type, "UNKNOWN");
  EXPECT_EQ(record.content->at(2).type, "UNKNOWN");
  EXPECT_EQ(record.status, "NONE");
  // The catalogue item does have a reporting name, "Skin report", but this conversion leaves it
  // out.
  EXPECT_EQ(record.reportingName, std::nullopt);
  EXPECT_EQ(record.imageUrl, "skin.png");
  EXPECT_EQ(record.properties.at("speed"), 1.5);
  EXPECT_TRUE(record.uniqueProperties.empty());
  EXPECT_TRUE(record.isUnique);
}

TEST(UniquePlayerItemDataTest, RequestRecordOverlaysTheInstance) {
  Item catalogue = CatalogueItem(std::nullopt);
  PropertyMap own;
  own["color"] = "red";
  // The instance disagrees with the catalogue on name, type, image and limit, so the expected text
  // shows for each field which side wins.
  UniquePlayerItem instance(49, std::string("old name"), 0, 2, 1, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt, false, std::nullopt, {}, 0, true,
                            std::string("u-1"), std::string("EQUIPPED"), own);
  // Catalogue values describe the item and the instance supplies what belongs to the player.
  // "skin" and type 3 replace "old name" and 0, while uniqueId, amount 2, delta 1, status and
  // uniqueProperties come from the instance.
  UniquePlayerItemData record = UniquePlayerItemData::ForRequest(catalogue, instance);
  EXPECT_EQ(JsonHelper::getJSONFromObject(record),
            R"({"id":49,"name":"skin","initialValue":0,"type":3,"reportingName":null,"imageUrl":"skin.png",)"
            R"("displayName":"Skin","displayDescription":"A skin","isGacha":false,"content":null,)"
            R"("properties":{"speed":1.5},"limit":1,"isUnique":true,"allowDuplicates":false,)"
            R"("shouldReroll":false,"duplicateReward":null,"uniqueId":"u-1","amount":2,"delta":1,)"
            R"("status":"EQUIPPED","uniqueProperties":{"color":"red"}})");
}

TEST(UniquePlayerItemDataTest, FromRecordAndClone) {
  UniquePlayerItemData record(FullItemRecord());
  // As with a catalogue item, the reporting name is dropped and the status starts as "NONE",
  // although the source record has "Chest".
  EXPECT_EQ(record.reportingName, std::nullopt);
  EXPECT_EQ(record.initialValue, 2);
  EXPECT_EQ(record.status, "NONE");
  EXPECT_FALSE(record.allowDuplicates);
  record.uniqueId = "u";
  record.amount = 3;
  record.delta = -1;
  // Set by hand because the conversion left it out; the clone below does keep it, so only the
  // conversion drops the reporting name.
  record.reportingName = "r";
  record.uniqueProperties["k"] = json::array({1});
  record.allowDuplicates = true;

  UniquePlayerItemData copy = record.Clone();
  EXPECT_EQ(copy.uniqueId, "u");
  EXPECT_EQ(copy.amount, 3);
  EXPECT_EQ(copy.delta, -1);
  EXPECT_EQ(copy.reportingName, "r");
  EXPECT_EQ(copy.initialValue, 2);
  // Like the plain item record, the clone resets this flag even though it was set to true just
  // before.
  EXPECT_FALSE(copy.allowDuplicates);
  // The value is itself a JSON array, so this reaches one level deeper than the map: a copy that
  // shared nested values would make the source's array grow to 2.
  copy.uniqueProperties["k"].push_back(2);
  copy.properties.clear();
  copy.content->clear();
  EXPECT_EQ(record.uniqueProperties.at("k").size(), 1u);
  EXPECT_EQ(record.properties.size(), 1u);
  EXPECT_EQ(record.content->size(), 1u);

  // A default-constructed record has no status at all; "NONE" is set only by the conversions.
  UniquePlayerItemData empty;
  EXPECT_EQ(empty.status, std::nullopt);
  EXPECT_TRUE(empty.uniqueProperties.empty());
}

// The constructor takes many fields of the same kinds, so each text is different and a pair passed
// in the wrong order would be noticed. Amount and delta are both 1 here and cannot be told apart.
TEST(UniquePlayerItemTest, BuiltFromEveryFieldOfTheRecord) {
  auto record = JsonHelper::getObjectFromJson<UniquePlayerItemData>(
      R"({"id": 49, "name": "skin", "type": 2, "reportingName": "rep", "imageUrl": "i", "displayName": "d",
          "displayDescription": "dd", "isGacha": true, "content": [{"id": 1}], "properties": {"p": 1},
          "limit": 4, "isUnique": true, "uniqueId": "u", "amount": 1, "delta": 1, "status": "NEW",
          "uniqueProperties": {"q": 2}})");
  UniquePlayerItem item(record);
  EXPECT_EQ(item.Id(), 49);
  EXPECT_EQ(item.Name(), "skin");
  EXPECT_EQ(item.Type(), 2);
  EXPECT_EQ(item.ReportingName(), "rep");
  EXPECT_EQ(item.ImageUrl, "i");
  EXPECT_EQ(item.DisplayName(), "d");
  EXPECT_EQ(item.DisplayDescription(), "dd");
  EXPECT_TRUE(item.IsGacha());
  EXPECT_EQ(item.Entities().size(), 1u);
  EXPECT_EQ(item.Properties().at("p"), 1);
  EXPECT_EQ(item.Limit(), 4);
  EXPECT_TRUE(item.IsUnique());
  EXPECT_EQ(item.UniqueId(), "u");
  EXPECT_EQ(item.Amount(), 1);
  EXPECT_EQ(item.Delta(), 1);
  EXPECT_EQ(item.Status(), "NEW");
  EXPECT_EQ(item.UniqueProperties().at("q"), 2);
}

// Key order is part of the comparison, and the enum values are written as their names and not as
// numbers.
TEST(PerkTest, WireFormsInKeyOrder) {
  EXPECT_EQ(JsonHelper::getJSONFromObject(PerkAddition(25, PerkAdditionType::CURRENCY, 10)),
            R"({"id":25,"type":"CURRENCY","additionValue":10})");
  EXPECT_EQ(JsonHelper::getJSONFromObject(PerkGachaWeight(49, PerkGachaWeightType::ITEM, 7)),
            R"({"id":49,"type":"ITEM","weight":7})");
  PerkItem perk(std::string("SkyhopChestWeightPerk"));
  perk.priceReductions.emplace_back(25, 5);
  perk.additions.emplace_back(100077, PerkAdditionType::ITEM, 1);
  // Empty lists are written as [] and an absent name as null, so no key is ever left out of a
  // perk.
  EXPECT_EQ(JsonHelper::getJSONFromObject(std::vector<PerkItem>{perk, PerkItem()}),
            R"([{"name":"SkyhopChestWeightPerk","priceReductions":[{"currencyId":25,"discountValue":5}],)"
            R"("additions":[{"id":100077,"type":"ITEM","additionValue":1}],"gachaWeights":[]},)"
            R"({"name":null,"priceReductions":[],"additions":[],"gachaWeights":[]}])");
}

TEST(PerkTest, CloneGivesIndependentLists) {
  PerkItem perk(std::string("p"));
  perk.priceReductions.emplace_back(25, 5);
  perk.additions.emplace_back(25, PerkAdditionType::CURRENCY, 10);
  perk.gachaWeights.emplace_back(49, PerkGachaWeightType::ITEM, 3);
  // The clones are compared before any change, which shows that they start equal; the edits after
  // that show that none of the three lists is shared.
  PerkItem copy = perk.Clone();
  EXPECT_EQ(JsonHelper::getJSONFromObject(copy), JsonHelper::getJSONFromObject(perk));
  copy.priceReductions[0].discountValue = 99;
  copy.additions.clear();
  copy.gachaWeights.emplace_back();
  copy.name = "q";
  EXPECT_EQ(perk.priceReductions[0].discountValue, 5);
  EXPECT_EQ(perk.additions.size(), 1u);
  EXPECT_EQ(perk.gachaWeights.size(), 1u);
  EXPECT_EQ(perk.name, "p");
}

// A transaction without a unique item still writes that key, as null, and a batch without entries
// is [] and not null.
TEST(TransactionTest, WritesEveryKeyWithNullUniqueItem) {
  Transaction t{"Wallet", "Add", "Currency", 25, 10, std::nullopt};
  EXPECT_EQ(JsonHelper::getJSONFromObject(std::vector<Transaction>{t}),
            R"([{"source":"Wallet","operation":"Add","type":"Currency","entityId":25,"amount":10,)"
            R"("uniquePlayerItem":null}])");
  EXPECT_EQ(JsonHelper::getJSONFromObject(std::vector<Transaction>{}), "[]");
}

}  // namespace
}  // namespace orvex
