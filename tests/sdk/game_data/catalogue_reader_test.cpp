// The catalogue's fast reader against the records reader on the inputs where
// they could part ways. Whatever path a document takes, the loaded catalogue
// must be the one the records reader describes.

#include "sdk/game_data/catalogue_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/json_helper.h"
#include "sdk/core/records.h"
#include "sdk/game_data/member_table.h"
#include "sdk/game_data/orvex_game_data.h"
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
  // The padded search reads 32 bytes whatever the key's length; what follows
  // the key in the buffer (here the rest of a longer name) must not matter.
  std::string buffer;
  for (std::string_view name : names) buffer += std::string(name) + "displayDescription";
  buffer.append(64, 'x');
  std::size_t at = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(table.FindInPadded(std::string_view(buffer.data() + at, names[i].size())), static_cast<int>(i))
        << names[i];
    EXPECT_EQ(table.FindInPadded(std::string_view(buffer.data() + at, names[i].size() + 1)), -1) << names[i];
    if (names[i].size() > 1) {
      EXPECT_EQ(table.FindInPadded(std::string_view(buffer.data() + at, names[i].size() - 1)), -1) << names[i];
    }
    at += names[i].size() + std::string_view("displayDescription").size();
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
  // The reader's buffers are kept between reads; a short text after a long
  // one must still end where it ends.
  for (const char* text : {"null", " null ", R"({"items": [{"id": 3}]})"}) {
    auto shortOne = CatalogueReader::TryRead(text);
    ASSERT_TRUE(shortOne.has_value()) << text;
    EXPECT_EQ(shortOne->isNull, text[1] != '"' && text[0] != '{') << text;
  }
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

// The reader parses the text itself after simdjson's first stage, so it must
// take every way of writing the same document the way a full parse does.
TEST(CatalogueReaderTest, WhitespaceEscapesAndNumberFormsReadLikeTheRecordsReader) {
  struct Case {
    const char* text;
    int32_t id;
    int32_t limit;
    const char* name;  // nullptr: absent
    const char* properties;
  };
  const Case cases[] = {
      {"{\n\t\"items\" :\r\n [ {\"id\" : 3 , \"limit\"\t: 4 } ]\n}\n", 3, 4, nullptr, "{}"},
      {R"({"items":[{"name":"a\"b\\c\u00e9\n","id":1}]})", 1, 0, "a\"b\\c\xc3\xa9\n", "{}"},
      {R"({"items":[{"name":"\"","id":2}]})", 2, 0, "\"", "{}"},
      {R"({"items":[{"name":"\\","id":2}]})", 2, 0, "\\", "{}"},
      {R"({"items":[{"name":"","id":-7,"limit":-2147483648}]})", -7, -2147483648, "", "{}"},
      {R"({"items":[{"id":2147483647,"limit":100e-2}]})", 2147483647, 1, nullptr, "{}"},
      {R"({"items":[{"id":0,"properties":{"a\u0062":-0.5E+1,"n":-0,"s":"\ud83d\ude00"}}]})", 0, 0, nullptr,
       R"({"ab":-5.0,"n":0,"s":"\ud83d\ude00"})"},
      {R"({"x":{"y":[1,[2,{"z":null}]],"w":"}"},"items":[{"id":5,"q":[{"}":"]"}]}],"y":true})", 5, 0, nullptr,
       "{}"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(CatalogueReader::TryRead(c.text).has_value()) << c.text;
    OrvexGameDataHelper helper;
    helper.UpdateOrvexGameData(std::string(c.text));
    ASSERT_EQ(helper.Items.size(), 1u) << c.text;
    const Item& item = *helper.Items[0];
    EXPECT_EQ(item.Id(), c.id) << c.text;
    EXPECT_EQ(item.Limit(), c.limit) << c.text;
    EXPECT_EQ(item.Name().has_value(), c.name != nullptr) << c.text;
    if (c.name && item.Name()) {
      EXPECT_EQ(*item.Name(), c.name) << c.text;
    }
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    for (const auto& [k, v] : item.Properties()) properties[k] = v;
    EXPECT_EQ(properties, nlohmann::ordered_json::parse(c.properties)) << c.text;
  }
}

// JSON equality calls -0.0 and 0 equal, so the kind and the sign are checked
// apart: "-0" is the integer 0 on both paths, "-0.0" the negative double.
TEST(CatalogueReaderTest, NegativeZeroReadsAsTheRecordsReaderReadsIt) {
  const std::string text =
      R"({"items": [{"id": 1, "properties": {"i": -0, "d": -0.0, "e": -0e0, "a": [-0, -0.0]}}]})";
  const auto fast = CatalogueReader::TryRead(text);
  ASSERT_TRUE(fast.has_value());
  const auto records = JsonHelper::getObjectFromJson<OrvexGameData>(text);
  ASSERT_TRUE(records.items.has_value());
  const PropertyMap& fromFast = fast->items.at(0).Properties();
  const PropertyMap& fromRecords = records.items->at(0).properties;
  const auto kind = [](const nlohmann::ordered_json& v) {
    if (v.is_number_integer()) return std::string("integer ") + v.dump();
    if (v.is_number_float()) return std::string(std::signbit(v.get<double>()) ? "-" : "+") + "double";
    return std::string(v.type_name());
  };
  for (const char* key : {"i", "d", "e"}) {
    EXPECT_EQ(kind(fromFast.at(key)), kind(fromRecords.at(key))) << key;
  }
  EXPECT_EQ(kind(fromFast.at("i")), "integer 0");
  EXPECT_EQ(kind(fromFast.at("d")), "-double");
  EXPECT_EQ(kind(fromFast.at("a")[0]), "integer 0");
  EXPECT_EQ(kind(fromFast.at("a")[1]), "-double");
  // What goes back on the wire is the same text either way.
  EXPECT_EQ(fromFast.at("a").dump(), "[0,-0.0]");
}

TEST(CatalogueReaderTest, TextTheRecordsReaderRejectsIsRejected) {
  for (const char* text : {R"({"items": [{"id": 1.5}]})", R"({"items": [{"id": 1}]} trailing)",
                           R"({"items": [{"duplicateReward": 3}]})", R"({"items": [{"content": {}}]})",
                           R"({"shop": [{"entries": [{"imageEntries": [5]}]}]})", "\"text\"", "{\"items\": [tru]}",
                           // malformed in ways only a full parse notices
                           R"({"items": [{"id": 1,}]})", R"({"items": [{"id": 1} {"id": 2}]})",
                           R"({"items": [{"name": "a" "b"}]})", R"({"items": [{"name": "a"x}]})",
                           R"({"items": [{"isGacha": truee}]})", R"({"items": [{"isGacha": nul}]})",
                           R"({"items": [{"id": 01}]})", R"({"items": [{"id": 1.}]})", R"({"items": [{"id": -}]})",
                           R"({"items": [{"id": 1]})", R"({"items": [{"id": 1}})", R"({"items": [{"name": "\x"}]})",
                           R"({"other": [1, 2 3], "items": []})", R"({"other": {"a" 1}})", R"({"items": [])",
                           R"({"items": [{"properties": {"a": 1,}}]})", R"({"items": [{"properties": {"a": [1,]}}]})",
                           R"({"items": [{"id": 1e999}]})", R"({"items": [{"id": 1}]}])", "{\"items\": [{\"id\": 1}], }",
                           "", "   ", "{"}) {
    EXPECT_FALSE(CatalogueReader::TryRead(text).has_value()) << text;
    OrvexGameDataHelper helper;
    EXPECT_THROW(helper.UpdateOrvexGameData(std::string(text)), JsonError) << text;
  }
}

// A value as text that tells apart what JSON equality does not: the kind
// of each number and a double's exact bits.
std::string Exact(const nlohmann::ordered_json& v) {
  switch (v.type()) {
    case nlohmann::ordered_json::value_t::number_float:
      return "d" + std::to_string(std::bit_cast<uint64_t>(v.get<double>()));
    case nlohmann::ordered_json::value_t::number_integer: return "i" + v.dump();
    case nlohmann::ordered_json::value_t::number_unsigned: return "u" + v.dump();
    case nlohmann::ordered_json::value_t::array: {
      std::string out = "[";
      for (const auto& e : v) out += Exact(e) + ",";
      return out + "]";
    }
    case nlohmann::ordered_json::value_t::object: {
      std::string out = "{";
      for (const auto& [k, e] : v.items()) out += nlohmann::ordered_json(k).dump() + ":" + Exact(e) + ",";
      return out + "}";
    }
    default: return v.dump();
  }
}
std::string Exact(const PropertyMap& map) {
  std::string out = "{";
  for (const auto& [k, v] : map) out += nlohmann::ordered_json(k).dump() + ":" + Exact(v) + ",";
  return out + "}";
}
std::string Exact(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "absent"; }

// The items, bundles and tabs of each reader's catalogue, as text.
std::string Describe(const CatalogueReader::Document& d) {
  std::string out;
  for (const auto& i : d.items) {
    out += "item " + std::to_string(i.Id()) + " " + Exact(i.Name()) + " " + Exact(i.ImageUrl) + " " +
           Exact(i.DisplayName()) + " " + std::to_string(i.Limit()) + " " + std::to_string(i.IsGacha()) + " " +
           Exact(i.Properties());
    for (const auto& e : i.Entities()) out += " entity " + std::to_string(e.Id()) + Exact(e.TypeName());
    out += "\n";
  }
  for (const auto& b : d.bundles) {
    out += "bundle " + std::to_string(b.Id()) + " " + Exact(b.Name()) + " " + Exact(b.imageURL) + " " +
           Exact(b.Properties());
    for (const auto& p : b.Prices()) out += " price " + std::to_string(p.CurrencyId()) + ":" + std::to_string(p.Value());
    for (const auto& e : b.Entities()) out += " entity " + std::to_string(e.Id()) + Exact(e.TypeName());
    out += "\n";
  }
  for (const auto& t : d.tabs) {
    out += "tab " + Exact(t.Name()) + " " + Exact(t.Properties());
    for (const auto& e : t.Entries())
      out += " entry " + std::to_string(e.Id()) + ":" + std::to_string(static_cast<int>(e.Type())) + Exact(e.Label()) +
             Exact(e.Properties()) + std::to_string(e.ImageEntries().size());
    out += "\n";
  }
  return out;
}
std::string Describe(const OrvexGameData& g) {
  std::string out;
  for (const auto& i : g.items.value_or(std::vector<OrvexItemData>{})) {
    out += "item " + std::to_string(i.id) + " " + Exact(i.name) + " " + Exact(i.imageUrl) + " " +
           Exact(i.displayName) + " " + std::to_string(i.limit) + " " + std::to_string(i.isGacha) + " " +
           Exact(i.properties);
    for (const auto& e : i.content.value_or(std::vector<OrvexGachaContent>{}))
      out += " entity " + std::to_string(e.id) + Exact(e.type);
    out += "\n";
  }
  for (const auto& b : g.bundles.value_or(std::vector<OrvexBundleData>{})) {
    out += "bundle " + std::to_string(b.id) + " " + Exact(b.name) + " " + Exact(b.imageUrl) + " " +
           Exact(b.properties);
    for (const auto& p : b.prices.value_or(std::vector<OrvexBundlePriceData>{}))
      out += " price " + std::to_string(p.currencyId) + ":" + std::to_string(p.value);
    for (const auto& e : b.items.value_or(std::vector<OrvexBundleItemData>{}))
      out += " entity " + std::to_string(e.id) + Exact(e.type);
    out += "\n";
  }
  for (const auto& t : g.shop.value_or(std::vector<OrvexShopTabData>{})) {
    out += "tab " + Exact(t.name) + " " + Exact(t.properties);
    for (const auto& e : t.entries.value_or(std::vector<OrvexShopEntryData>{}))
      out += " entry " + std::to_string(e.id) + ":" +
             std::to_string(static_cast<int>(OrvexGameDataHelper::GetGameDataType(e.type))) + Exact(e.label) +
             Exact(e.properties) + std::to_string(e.imageEntries ? e.imageEntries->size() : 0);
    out += "\n";
  }
  return out;
}

// The two readers on the paths the fast one takes its own way: numbers
// converted without a library call (exact to the bit, or handed on), keys
// found from the token positions (also with space before the colon or an
// escape), objects built in place, and text read where it lies with
// arbitrary bytes after its end. Whatever the fast reader accepts must be
// exactly what the records reader reads; what the records reader rejects
// the fast reader must reject too.
TEST(CatalogueReaderTest, FastPathsAgreeWithTheRecordsReader) {
  const char* numbers[] = {
      "0.1", "1.25", "-2.5", "0.30000000000000004", "3.141592653589793", "100e-2", "1e22", "1e23", "-1e-22", "1e-23",
      "9007199254740992.0", "9007199254740993.0", "123456789012345678.5", "1234567890123456789012.0",
      "0.000000000000000000000000001", "1.7976931348623157e308", "5e-324", "2.2250738585072011e-308", "4.35",
      "0.1e1", "10E-1", "1E+2", "-0.0", "0.0", "-0e5", "17", "-0", "999999999999999999", "9223372036854775807",
      "-9223372036854775808", "18446744073709551615", "1e400", "-1e400", "1e-400", "00.5", "1.e5", "1e", "-"};
  std::vector<std::string> texts;
  for (const char* n : numbers) {
    texts.push_back(std::string(R"({"items":[{"id":1,"properties":{"n":)") + n + R"(,"a":[)" + n + "]}}]}");
    texts.push_back(std::string(R"({"items":[{"id":)") + n + "}]}");
  }
  for (const char* t : {
           R"({"items":[{"id" : 2, "name"	:"x" ,"imageUrl"
:"u"}]})",
           R"({"items":[{"name":"y","id":3,"displayName":"d"q"}]})",
           R"({"items":[{"id":4,"name":"a","name":"b"}]})",
           R"({"items":[{"id":5,"content":[{"id":9,"type":"ITEM"},{"id":10,"type":null}],"isGacha":true}]})",
           R"({"items":[{"id":6,"properties":{"s":"v","s":"w","t":{"u":[true,false,null]}}}]})",
           R"({"bundles":[{"id":7,"prices":[{"currencyId":1,"value":2}],"items":[{"id":3,"type":"GACHA","amount":1}],"imageUrl":"i","properties":{"b":1}}]})",
           R"({"shop":[{"name":"t","entries":[{"id":1,"type":"BUNDLE","label":"l","imageEntries":[{"name":"n","imageUrl":"u"}],"properties":{"p":2.5}}],"properties":{"o":1}}]})",
           R"({"shop":[{"entries":[{"type":"bundle"},{"type":null},{}]}]})",
           R"({"items":[{"id":8,"imageUrl":null,"displayName":null,"properties":null}]})",
           R"({"items":[{"id":1}]})", "null", " null ", R"({"items":[{"id":1})", R"({"items":[{"id":1}]}x)",
           R"({"items":[{"id":1,"name":"a})", R"({"items":[{"id":tru}]})", R"({"items":[{"isGacha":nul}]})"}) {
    texts.push_back(t);
  }
  // Object shapes a reader that finds members by position could get wrong:
  // separators missing, doubled or misplaced, a colon where a value or key
  // belongs, empty objects and values, brackets that do not match, unknown
  // members holding containers (and brackets inside strings), repeated keys
  // in property maps.
  for (const char* t : {
           R"({"items":[{"id":1;"name":"a"}]})", R"({"items":[{"id":1,,"name":"a"}]})",
           R"({"items":[{"id":1 "name":"a"}]})", R"({"items":[{,"id":1}]})", R"({"items":[{"id":1},]})",
           R"({"items":[{"id":1,}]})", R"({"items":[{"id":1}}]})", R"({"items":[{"id" 1}]})",
           R"({"items":[{"id"::1}]})", R"({"items":[{"id":1,"name":}]})", R"({"items":[{"id":1,"name"}]})",
           R"({"items":[{"id":1:2}]})", R"({"items":[{:1}]})", R"({"items":[{"id":1,:"a"}]})",
           R"({"items":[{"properties":{"a":"b":"c"}}]})", R"({"items":[{"properties":{"a"::1}}]})",
           R"({"items":[{"properties":{"a":1 2}}]})", R"({"items":[{"properties":{"a":{} 1}}]})",
           R"({"items":[{"properties":{"a":1 {}}}]})", R"({"items":[{"id":1 {}}]})", R"({"items":[{"id":{} 1}]})",
           R"({"items":[{}]})", R"({"items":[{},{}]})", R"({})", R"({"items":[{"properties":{}}]})",
           R"({"items":[{"properties":{"a":{},"b":[],"c":[{}]}}]})", R"({"items":[{"x":{},"id":2}]})",
           R"({"items":[{"content":[],"properties":{}}]})", R"({"items":[{"content":[{}]}]})",
           R"({"items":[{"properties":{"a":[1}}]}]})", R"({"items":[{"content":[}]})",
           R"({"items":[{"properties":{"a":{"b":1]}}]})", R"({"items":[{"id":1]})", R"({"items":[{"x":[1}],"id":1}]})",
           R"({"items":[{"x":{"y":[1,{"z":[]}]},"id":3,"w":[[],{}]}]})",
           R"({"items":[{"x":"{[","id":4,"y":"]}:,"}]})", R"({"items":[{"id":5,"x":{"id":6,"name":"inner"}}]})",
           R"({"items":[{"properties":{"a":1,"a":{"x":1}}}]})", R"({"items":[{"properties":{"ab":1,"ab":2}}]})",
           R"({"items":[{"properties":{"a":{"b":1,"b":2},"c":3}}]})",
           R"({"items":[{"properties":{"k":1,"q":2,"k":3,"r":4,"q":5}}]})",
           R"({"bundles":[{"prices":[{"currencyId":1,"value":2,}]}]})", R"({"shop":[{"entries":[{"id":1}{"id":2}]}]})"}) {
    texts.push_back(t);
  }
  // Members spread over more than one 16-token block, many keys, and
  // nesting around the depths where a reader might change its method.
  {
    std::string many = R"({"items":[{"id":1,"properties":{)";
    for (int i = 0; i < 40; ++i) many += "\"p" + std::to_string(i % 20) + "\":[" + std::to_string(i) + "],";
    many += R"("last":{"x":[1,2,3]}}, "name":"n"}]})";
    texts.push_back(many);
    std::string record = R"({"items":[{)";
    for (int i = 0; i < 70; ++i) record += "\"u" + std::to_string(i) + "\":[" + std::to_string(i) + "],";
    record += R"("id":7}]})";
    texts.push_back(record);
  }
  for (int depth : {1, 15, 16, 17, 50, 99, 100, 101, 150, 198, 199, 200, 201, 260}) {
    const std::string arrays = std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
    texts.push_back(R"({"items":[{"id":1,"properties":{"p":)" + arrays + R"(,"q":1}}]})");
    std::string objects;
    for (int i = 0; i < depth; ++i) objects += R"({"a":)";
    objects += "1" + std::string(static_cast<std::size_t>(depth), '}');
    texts.push_back(R"({"items":[{"x":)" + objects + R"(,"id":2,"properties":{"o":)" + objects + "}}]})");
  }
  for (const std::string& text : texts) {
    std::optional<std::optional<OrvexGameData>> records;
    try {
      records = JsonHelper::getObjectFromJson<std::optional<OrvexGameData>>(text);
    } catch (const JsonError&) {
    }
    // The same text from a padded copy and in place, with other bytes
    // (quotes, digits, brackets) in the string's spare capacity.
    std::string inPlace = text + std::string(200, '7') + "\"]}";
    inPlace.resize(text.size());
    ASSERT_GE(inPlace.capacity() - inPlace.size(), 64u);
    const auto copied = CatalogueReader::TryRead(std::string_view(text));
    const auto read = CatalogueReader::TryRead(inPlace);
    ASSERT_EQ(copied.has_value(), read.has_value()) << text;
    if (!read) continue;  // given up: the records reader decides
    ASSERT_TRUE(records.has_value()) << "the fast reader accepted what the records reader rejects: " << text;
    EXPECT_EQ(read->isNull, !records->has_value()) << text;
    if (read->isNull || !records->has_value()) continue;
    EXPECT_EQ(Describe(*read), Describe(**records)) << text;
    EXPECT_EQ(Describe(*copied), Describe(*read)) << text;
  }
  // The ordinary forms must not fall back (that would hide the fast paths).
  for (const char* text : {R"({"items":[{"id":1,"properties":{"n":0.1,"m":1e22,"k":-0.0}}]})",
                           R"({"items":[{"id" : 2, "name"	:"x"}]})", R"({"items":[{"name":"y"}]})",
                           R"({"items":[{}]})", R"({"items":[{"properties":{}}]})",
                           R"({"items":[{"x":{"y":[1,{"z":[]}]},"id":3,"w":[[],{}]}]})",
                           R"({"items":[{"properties":{"k":1,"q":2,"k":3,"r":4,"q":5}}]})"}) {
    EXPECT_TRUE(CatalogueReader::TryRead(std::string(text)).has_value()) << text;
  }
}

}  // namespace
}  // namespace orvex
