// The catalogue's fast reader against the records reader on the inputs where
// they could part ways. Whatever path a document takes, the loaded catalogue
// must be the one the records reader describes.

#include "sdk/game_data/catalogue_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sdk/core/records.h"
#include "sdk/game_data/member_table.h"
#include "sdk/game_data/orvex_game_data_helper.h"

namespace orvex {
namespace {

TEST(MemberTableTest, FindsExactlyTheNamesItWasMadeOf) {
  const std::array<std::string_view, 16> names = {
      "id", "name", "initialValue", "type", "reportingName", "imageUrl", "displayName", "displayDescription",
      "isGacha", "content", "properties", "limit", "isUnique", "allowDuplicates", "shouldReroll", "duplicateReward"};
  const MemberTable<16> table(names);
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(table.Find(names[i]), static_cast<int>(i)) << names[i];
  const std::string_view others[] = {"", "Id", "ids", "i", "name ", "displayNam", "displayDescriptioN", "amount",
                                     std::string_view("id\0", 3)};
  for (std::string_view other : others) {
    EXPECT_EQ(table.Find(other), -1) << other;
  }
}

TEST(CatalogueReaderTest, ReadsAnOrdinaryDocumentWithoutFallingBack) {
  auto document = CatalogueReader::TryRead(
      R"({"items": [{"id": 7, "name": "a", "content": [{"id": 1, "type": "ITEM"}], "properties": {"p": {"q": [1, 2.5, "x", true, null]}}}],
          "currencies": [{"limit": 5, "id": 25}], "bundles": [{"id": 1, "prices": null}], "shop": [{"entries": [{"type": "ITEM"}]}],
          "unknown": {"anything": [1, {"deep": null}]}})");
  ASSERT_TRUE(document.has_value());
  EXPECT_FALSE(document->isNull);
  ASSERT_EQ(document->items.size(), 1u);
  EXPECT_EQ(document->items[0].Entities().size(), 1u);
  EXPECT_EQ(document->items[0].Properties().at("p").dump(), R"({"q":[1,2.5,"x",true,null]})");
  EXPECT_EQ(document->currencies[0].Limit(), 5);
  EXPECT_TRUE(document->bundles[0].Prices().empty());
  EXPECT_EQ(document->tabs[0].Entries()[0].Type(), GameDataType::ITEM);
  EXPECT_TRUE(CatalogueReader::TryRead("null")->isNull);
}

// Each text is loaded through the helper; the expected catalogue is what the
// records reader makes of it (last of repeated members, keys unescaped,
// whole numbers written as decimals accepted, properties first-seen order).
TEST(CatalogueReaderTest, TrickyDocumentsLoadAsTheRecordsReaderReadsThem) {
  struct Case {
    const char* text;
    int32_t id;
    int32_t limit;
    const char* properties;
  };
  const Case cases[] = {
      {R"({"items": [{"id": 1, "id": 2, "limit": 3}]})", 2, 3, "{}"},
      {R"({"items": [{"i\u0064": 4, "limit": 1e1}]})", 4, 10, "{}"},
      {R"({"items": [{"id": 5.0, "limit": -0.0}]})", 5, 0, "{}"},
      {R"({"items": [{"id": 6, "properties": {"b": 1, "a": 2, "b": 3}}]})", 6, 0, R"({"b":3,"a":2})"},
      {R"({"items": [{"id": 7, "properties": {"x": 1}, "properties": {"y": 2}}]})", 7, 0, R"({"y":2})"},
      {R"({"items": [{"id": 8, "properties": null, "limit": null}]})", 8, 0, "{}"},
      {R"({"items": [], "items": [{"id": 9}]})", 9, 0, "{}"},
  };
  for (const auto& c : cases) {
    OrvexGameDataHelper helper;
    helper.UpdateOrvexGameData(std::string(c.text));
    ASSERT_EQ(helper.Items.size(), 1u) << c.text;
    EXPECT_EQ(helper.Items[0]->Id(), c.id) << c.text;
    EXPECT_EQ(helper.Items[0]->Limit(), c.limit) << c.text;
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    for (const auto& [k, v] : helper.Items[0]->Properties()) properties[k] = v;
    EXPECT_EQ(properties.dump(), c.properties) << c.text;
  }
}

TEST(CatalogueReaderTest, ManyPropertiesKeepFirstSeenOrderWithLastValues) {
  std::string properties;
  for (int i = 0; i < 40; ++i) properties += "\"k" + std::to_string(i % 30) + "\": " + std::to_string(i) + ",";
  properties.pop_back();
  OrvexGameDataHelper helper;
  helper.UpdateOrvexGameData("{\"items\": [{\"id\": 1, \"properties\": {" + properties + "}}]}");
  const PropertyMap& map = helper.Items[0]->Properties();
  ASSERT_EQ(map.size(), 30u);
  auto it = map.begin();
  for (int i = 0; i < 30; ++i, ++it) {
    EXPECT_EQ(it->first, "k" + std::to_string(i));
    EXPECT_EQ(it->second, i < 10 ? i + 30 : i);
  }
}

TEST(CatalogueReaderTest, TextTheRecordsReaderRejectsIsRejected) {
  for (const char* text : {R"({"items": [{"id": 1.5}]})", R"({"items": [{"id": 1}]} trailing)",
                           R"({"items": [{"duplicateReward": 3}]})", R"({"items": [{"content": {}}]})",
                           R"({"shop": [{"entries": [{"imageEntries": [5]}]}]})", "\"text\"", "{\"items\": [tru]}"}) {
    EXPECT_FALSE(CatalogueReader::TryRead(text).has_value()) << text;
    OrvexGameDataHelper helper;
    EXPECT_THROW(helper.UpdateOrvexGameData(std::string(text)), JsonError) << text;
  }
}

}  // namespace
}  // namespace orvex
