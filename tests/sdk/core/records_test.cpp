// The record reader and writer, driven through JsonHelper the way SDK code
// uses them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/records.h"

namespace records_test {

// Turns C++ values into JSON text and back through JsonHelper, and checks the text, the values and
// the errors. Records list their fields in a member table, made by ORVEX_RECORD or written by
// hand, and the reader and writer follow that table. Most cases use one record with the supported
// field kinds, a filled sample of it and a field-by-field comparison. Bad input has to surface as
// a JsonError whose message points at the member or the problem. The later cases cover nesting
// depth, number and string formats, hand-written tables and a read started inside another read.
enum class Tier { Bronze, Silver, Gold = 7 };
// Has no name table, so it is written and read as a number; its int8_t base sets the range that is
// accepted.
enum class Unnamed : int8_t { A = 1 };

}  // namespace records_test

// Stands at global scope, between the two openings of records_test, and so spells the type out in
// full. The texts are the exact names used in JSON, and case counts.
ORVEX_ENUM(records_test::Tier, {"Bronze", records_test::Tier::Bronze}, {"Silver", records_test::Tier::Silver},
           {"Gold", records_test::Tier::Gold})

namespace records_test {
namespace {

using orvex::JsonError;
using orvex::JsonHelper;
using orvex::OrderedMap;
using Json = nlohmann::ordered_json;

// The small record that the others nest directly, in an optional, behind a pointer and in a list.
struct Price {
  int32_t currencyId = 0;
  int64_t amount = 0;
  // The order of this list is the order in which the members are written.
  ORVEX_RECORD(Price, currencyId, amount)
  friend bool operator==(const Price&, const Price&) = default;
};

// Every kind of field the records helper supports.
struct Everything {
  bool flag = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint32_t u32 = 0;
  float f = 0;
  double d = 0;
  std::string text;
  // Absent is written as null, which keeps it apart from a present but empty text.
  std::optional<std::string> maybeText;
  Tier tier = Tier::Bronze;
  Json anyValue;
  Price price;
  std::optional<Price> maybePrice;
  std::shared_ptr<Price> sharedPrice;
  std::vector<int32_t> numbers;
  // std::vector<bool> hands out proxy objects instead of bool references, so it cannot be filled
  // element by element like the other lists.
  std::vector<bool> bits;
  std::vector<Price> prices;
  // Written in key order, whereas the OrderedMap below keeps the order of insertion.
  std::map<std::string, int32_t> sortedMap;
  OrderedMap<Json> properties;
  std::optional<std::vector<std::string>> maybeList;
  // A new field must be added here to be read and written at all, and also to ExpectSame and
  // Filled to be tested.
  ORVEX_RECORD(Everything, flag, i32, i64, u32, f, d, text, maybeText, tier, anyValue, price, maybePrice,
               sharedPrice, numbers, bits, prices, sortedMap, properties, maybeList)
};

// Compares what the pointers hold, as a value read back lives in a new object and never has the
// same address. Null equals only null.
bool SamePrice(const std::shared_ptr<Price>& a, const std::shared_ptr<Price>& b) {
  return (!a && !b) || (a && b && *a == *b);
}

// Checks field by field, so a failure names the field that differs.
void ExpectSame(const Everything& a, const Everything& b) {
  EXPECT_EQ(a.flag, b.flag);
  EXPECT_EQ(a.i32, b.i32);
  EXPECT_EQ(a.i64, b.i64);
  EXPECT_EQ(a.u32, b.u32);
  // Exact equality on purpose: the written digits must lead back to the very same float.
  EXPECT_EQ(a.f, b.f);
  EXPECT_EQ(a.d, b.d);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.maybeText, b.maybeText);
  EXPECT_EQ(a.tier, b.tier);
  EXPECT_EQ(a.anyValue, b.anyValue);
  EXPECT_EQ(a.price, b.price);
  EXPECT_EQ(a.maybePrice, b.maybePrice);
  EXPECT_TRUE(SamePrice(a.sharedPrice, b.sharedPrice));
  EXPECT_EQ(a.numbers, b.numbers);
  EXPECT_EQ(a.bits, b.bits);
  EXPECT_EQ(a.prices, b.prices);
  EXPECT_EQ(a.sortedMap, b.sortedMap);
  EXPECT_EQ(a.properties, b.properties);
  EXPECT_EQ(a.maybeList, b.maybeList);
}

// Gives each field a value other than its default, so a field lost on the way falls back to the
// default and is noticed.
Everything Filled() {
  Everything e;
  e.flag = true;
  e.i32 = std::numeric_limits<int32_t>::min();
  // Needs 63 bits; a detour through a double, which holds 53, would change it.
  e.i64 = std::numeric_limits<int64_t>::max();
  e.u32 = std::numeric_limits<uint32_t>::max();
  e.f = 0.1f;
  e.d = 1.0 / 3.0;
  // Covers characters with a short escape, a control character without one, and UTF-8 sequences of
  // two and four bytes.
  e.text = "quote \" backslash \\ newline \n tab \t bell \x07 unicode \xC3\xA9 \xF0\x9F\x98\x80";
  // Present but empty, which must not come back as absent.
  e.maybeText = "";
  e.tier = Tier::Gold;
  // The keys are out of alphabetical order, so sorting them would show in the text.
  e.anyValue = Json::parse(R"({"z":1,"a":[true,null,2.5,"x"],"m":{"k":-3}})");
  e.price = {25, 100};
  e.maybePrice = Price{28, -5};
  e.sharedPrice = std::make_shared<Price>(Price{1, 2});
  e.numbers = {3, -1, 0};
  e.bits = {true, false, true};
  e.prices = {{1, 10}, {2, 20}};
  // Given as b, a, but std::map holds and writes a first.
  e.sortedMap = {{"b", 2}, {"a", 1}};
  e.properties.emplace("zeta", Json(1));
  e.properties.emplace("alpha", Json::parse(R"({"nested":[1,2]})"));
  e.maybeList = std::vector<std::string>{"x", "y"};
  return e;
}

class RecordsTest : public ::testing::Test {
 protected:
  // Keeps the engine log silent while the cases provoke errors; TearDown turns it on again for the
  // tests that follow.
  void SetUp() override { engine::Log::SetQuiet(true); }
  void TearDown() override { engine::Log::SetQuiet(false); }
};

TEST_F(RecordsTest, EveryFieldKindRoundTrips) {
  const Everything original = Filled();
  // The text is kept because it is compared again after a second trip.
  const std::string text = JsonHelper::getJSONFromObject(original);
  ExpectSame(JsonHelper::getObjectFromJson<Everything>(text), original);
  // Writing what was read gives the same text: nothing is lost or reordered.
  EXPECT_EQ(JsonHelper::getJSONFromObject(JsonHelper::getObjectFromJson<Everything>(text)), text);
}

TEST_F(RecordsTest, WritesCompactTextInDeclarationOrderWithAbsentValuesAsNull) {
  Everything e;
  e.anyValue = nullptr;
  // Pins the whole text: no spaces, 0.0 for floating-point zero, the enumeration by name, empty
  // containers as [] or {}, and null for an empty optional or pointer.
  EXPECT_EQ(JsonHelper::getJSONFromObject(e),
            R"({"flag":false,"i32":0,"i64":0,"u32":0,"f":0.0,"d":0.0,"text":"","maybeText":null,)"
            R"("tier":"Bronze","anyValue":null,"price":{"currencyId":0,"amount":0},"maybePrice":null,)"
            R"("sharedPrice":null,"numbers":[],"bits":[],"prices":[],"sortedMap":{},"properties":{},)"
            R"("maybeList":null})");
}

TEST_F(RecordsTest, MembersMatchByNameInAnyOrderAndUnknownOnesAreSkipped) {
  // The unknown member comes first and is nested, so skipping it has to consume the whole value
  // before the known members can be found.
  const auto p = JsonHelper::getObjectFromJson<Price>(
      R"({"unknown":{"deep":[1,{"x":null}]},"amount":7,"other":"x","currencyId":3})");
  EXPECT_EQ(p, (Price{3, 7}));
}

// Records are declared at namespace scope: a record table is a member
// template, which a local class cannot have.
struct WithDefaults {
  // The defaults differ from zero and empty, so a field that was wrongly reset can be told from
  // one left alone.
  int32_t count = 42;
  std::string label = "default";
  std::optional<std::string> note = "kept?";
  std::shared_ptr<Price> price = std::make_shared<Price>();
  std::vector<int32_t> list{1, 2};
  ORVEX_RECORD(WithDefaults, count, label, note, price, list)
};

// A missing member leaves its field untouched, whatever its kind. Null clears the fields that can
// be absent, the optional and the pointer; numbers, texts and lists keep their defaults.
TEST_F(RecordsTest, AbsentMembersKeepDefaultsAndNullGivesAbsent) {
  const auto absent = JsonHelper::getObjectFromJson<WithDefaults>("{}");
  EXPECT_EQ(absent.count, 42);
  EXPECT_EQ(absent.label, "default");
  EXPECT_EQ(absent.note, "kept?");
  EXPECT_EQ(absent.list, (std::vector<int32_t>{1, 2}));

  const auto nulls = JsonHelper::getObjectFromJson<WithDefaults>(
      R"({"count":null,"label":null,"note":null,"price":null,"list":null})");
  EXPECT_EQ(nulls.count, 42);  // a plain field keeps its default on null
  EXPECT_EQ(nulls.label, "default");
  EXPECT_FALSE(nulls.note.has_value());
  EXPECT_EQ(nulls.price, nullptr);
  EXPECT_EQ(nulls.list, (std::vector<int32_t>{1, 2}));
}

// Puts an enumeration with names beside one without.
struct Holder {
  Tier tier = Tier::Bronze;
  Unnamed raw = Unnamed::A;
  ORVEX_RECORD(Holder, tier, raw)
};

TEST_F(RecordsTest, EnumerationsReadByNameOrNumberAndWriteByName) {
  EXPECT_EQ(JsonHelper::getObjectFromJson<Holder>(R"({"tier":"Silver"})").tier, Tier::Silver);
  // The number is the enumerator's value, not its position: Gold is third in the list but equals
  // 7.
  EXPECT_EQ(JsonHelper::getObjectFromJson<Holder>(R"({"tier":7})").tier, Tier::Gold);
  EXPECT_THROW(JsonHelper::getObjectFromJson<Holder>(R"({"tier":"silver"})"), JsonError);  // exact names
  EXPECT_THROW(JsonHelper::getObjectFromJson<Holder>(R"({"raw":300})"), JsonError);  // beyond int8_t
  // A value without a name is written as its number and reads back unchanged.
  Holder odd{static_cast<Tier>(99), static_cast<Unnamed>(5)};
  const std::string text = JsonHelper::getJSONFromObject(odd);
  // The 5 must appear as a number, although int8_t is a character type that streams would print as
  // a character.
  EXPECT_EQ(text, R"({"tier":99,"raw":5})");
  EXPECT_EQ(JsonHelper::getObjectFromJson<Holder>(text).tier, static_cast<Tier>(99));
}

TEST_F(RecordsTest, ListsMapsAndPlainValuesAtTheRoot) {
  // A list element starts from the record's own defaults, so the member missing in each object
  // stays 0.
  EXPECT_EQ(JsonHelper::getObjectFromJson<std::vector<Price>>(R"([{"currencyId":1},{"amount":2}])"),
            (std::vector<Price>{{1, 0}, {0, 2}}));
  const auto map = JsonHelper::getObjectFromJson<OrderedMap<int32_t>>(R"({"b":1,"a":2,"c":3})");
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.begin()->first, "b");  // insertion order kept
  EXPECT_EQ(JsonHelper::getJSONFromObject(map), R"({"b":1,"a":2,"c":3})");
  EXPECT_EQ(JsonHelper::getObjectFromJson<std::string>(R"("text")"), "text");
  // A string literal converts to bool more readily than to std::string, so without care in the
  // overloads this would be written as true.
  EXPECT_EQ(JsonHelper::getJSONFromObject("text"), R"("text")");  // not a bool
  EXPECT_EQ(JsonHelper::getJSONFromObject(std::vector<bool>{true, false}), "[true,false]");
  EXPECT_EQ(JsonHelper::getObjectFromJson<std::shared_ptr<Price>>("null"), nullptr);
}

TEST_F(RecordsTest, DuplicateKeysInMapsKeepFirstPositionAndLastValue) {
  // The second "a" replaces the value 1 with 3 but does not move the key behind "b".
  const auto map = JsonHelper::getObjectFromJson<OrderedMap<int32_t>>(R"({"a":1,"b":2,"a":3})");
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(JsonHelper::getJSONFromObject(map), R"({"a":3,"b":2})");
  std::string many = "{";
  // Writes k0 to k19 twice, so the second round wins: k0 goes from 0 to 20 and k19 from 19 to 39.
  for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + ",";
  // Replaces the last comma with the closing brace, as a trailing comma would be malformed.
  many.back() = '}';
  const auto big = JsonHelper::getObjectFromJson<OrderedMap<Json>>(many);
  ASSERT_EQ(big.size(), 20u);
  EXPECT_EQ(big.at("k0"), 20);
  EXPECT_EQ(big.begin()->first, "k0");
  // A plain JSON tree follows the same rule for duplicates as the map.
  const auto json = JsonHelper::getObjectFromJson<Json>(many);
  EXPECT_EQ(json.size(), 20u);
  EXPECT_EQ(json["k19"], 39);
}

TEST_F(RecordsTest, RecordsHoldingOrderedMapsAreCopyAssignable) {
  Everything a = Filled();
  Everything b;
  b = a;
  EXPECT_EQ(b.properties, a.properties);
  // Adding to the copy must leave the source as it was, so the two may not share their entries.
  b.properties.emplace("new", Json(1));
  EXPECT_NE(b.properties.size(), a.properties.size());
}

// One bad text and a piece of the message it must cause.
struct BadCase {
  const char* name;
  const char* text;
  // Either the path of the member, counted from the root "$", or words from the description of the
  // error.
  const char* messagePart;  // the error names the member
};

class RecordsBadInputTest : public RecordsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RecordsBadInputTest, IsAJsonErrorNamingTheProblem) {
  const BadCase& c = GetParam();
  try {
    // The result is not used; reading has to throw. An exception of another type would escape the
    // handler and fail the case.
    JsonHelper::getObjectFromJson<Everything>(std::string(c.text));
    FAIL() << "no error for " << c.text;
  } catch (const JsonError& e) {
    EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
  }
}

// The first rows break a range: 3000000000 is above 2147483647, -2147483649 is one below the
// smallest int32, and 1e39 is beyond the largest float, about 3.4e38. The next ones give the wrong
// kind of value, which is refused rather than converted. List positions count from 0, so the
// second price is "$.prices[1]". The rest are not valid JSON, even where the mistake sits in a
// member that would be skipped. The last two use ordinary literals because raw strings do not
// process \x.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsBadInputTest,
    ::testing::Values(
        BadCase{"int32TooBig", R"({"i32":3000000000})", "$.i32"},
        BadCase{"int32TooSmall", R"({"i32":-2147483649})", "out of range"},
        BadCase{"uint32Negative", R"({"u32":-1})", "$.u32"},
        BadCase{"int64FromHugeUnsigned", R"({"i64":18446744073709551615})", "$.i64"},
        BadCase{"fractionIntoInteger", R"({"i32":1.5})", "not a whole number"},
        BadCase{"floatOverflow", R"({"f":1e39})", "$.f"},
        BadCase{"stringIntoInt", R"({"i32":"5"})", "expected a 32-bit integer, found string"},
        BadCase{"numberIntoString", R"({"text":5})", "$.text"},
        BadCase{"numberIntoBool", R"({"flag":1})", "$.flag"},
        BadCase{"objectIntoList", R"({"numbers":{}})", "$.numbers"},
        BadCase{"nestedElement", R"({"prices":[{"amount":1},{"amount":"x"}]})", "$.prices[1].amount"},
        BadCase{"mapValue", R"({"sortedMap":{"a":true}})", "$.sortedMap.a"},
        BadCase{"arrayAsRecord", R"([1,2])", "expected an object (Everything)"},
        BadCase{"truncated", R"({"i32":1,"text":"ab)", "malformed"},
        BadCase{"trailingComma", R"({"i32":1,})", "malformed"},
        BadCase{"malformedInSkippedMember", R"({"unknown":[1,2,,3],"i32":1})", "malformed"},
        BadCase{"trailingGarbage", R"({"i32":1} x)", "malformed"},
        BadCase{"empty", "", "malformed"},
        BadCase{"invalidUtf8", "{\"text\":\"\xFF\"}", "malformed"},
        BadCase{"unescapedControl", "{\"text\":\"a\x01\"}", "malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, IntegralNumbersWithFractionSyntaxAreAccepted) {
  // What counts is the value, not the spelling: 3.0 and 1e3 are whole and fit, while 1.5 is
  // refused above. 4294967295 is the largest uint32.
  const auto e = JsonHelper::getObjectFromJson<Everything>(R"({"i32":3.0,"i64":1e3,"u32":4294967295,"f":7})");
  EXPECT_EQ(e.i32, 3);
  EXPECT_EQ(e.i64, 1000);
  EXPECT_EQ(e.u32, 4294967295u);
  EXPECT_EQ(e.f, 7.0f);
}

TEST_F(RecordsTest, DeepNestingIsAnErrorNotAStackOverflow) {
  // 300 lies above the depth limit but would not strain the stack; 100000 would overflow it if the
  // reader recursed without a limit.
  for (const std::size_t depth : {std::size_t{300}, std::size_t{100000}}) {
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_THROW(JsonHelper::getObjectFromJson<Json>(deep), JsonError) << depth;
    // The limit must also hold for a free-form value inside a record.
    const std::string inRecord = R"({"anyValue":)" + deep + "}";
    EXPECT_THROW(JsonHelper::getObjectFromJson<Everything>(inRecord), JsonError) << depth;
  }
  // Nesting within the limit is fine.
  const std::string ok = std::string(200, '[') + std::string(200, ']');
  // Together with the 300 above, this places the limit somewhere from 200 up to, but not
  // including, 300.
  EXPECT_TRUE(JsonHelper::getObjectFromJson<Json>(ok).is_array());

  // Writing refuses values the reader would refuse.
  Json deepValue = Json::array();
  // Wraps the value in one more array per round; moving it avoids copying the whole tree each
  // time.
  for (int i = 0; i < 300; ++i) deepValue = Json::array({std::move(deepValue)});
  EXPECT_THROW(JsonHelper::getJSONFromObject(deepValue), JsonError);
}

TEST_F(RecordsTest, FloatsAreWrittenShortestAndReadBackEqual) {
  // Takes in the largest and the smallest positive float, where too few digits or a too narrow
  // range would show first.
  const float floats[] = {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), -0.0f, 123456789.0f, 1e-7f};
  for (float v : floats) {
    const std::string text = JsonHelper::getJSONFromObject(v);
    EXPECT_EQ(JsonHelper::getObjectFromJson<float>(text), v) << text;
  }
  // Uses the shortest digits for a float. Widened to double first, it would come out as
  // 0.10000000149011612.
  EXPECT_EQ(JsonHelper::getJSONFromObject(0.1f), "0.1");
  EXPECT_EQ(JsonHelper::getJSONFromObject(2.0), "2.0");  // stays a floating-point value
  const double doubles[] = {0.1, 1.0 / 3.0, std::numeric_limits<double>::max(), 5e-324, 1e300};
  for (double v : doubles) {
    EXPECT_EQ(JsonHelper::getObjectFromJson<double>(JsonHelper::getJSONFromObject(v)), v);
  }
}

TEST_F(RecordsTest, NonFiniteNumbersAreWrittenAsNull) {
  // JSON has no notation for these values; null keeps the place, so the list still has four
  // entries.
  EXPECT_EQ(JsonHelper::getJSONFromObject(std::vector<double>{std::nan(""), INFINITY, -INFINITY, 1.5}),
            "[null,null,null,1.5]");
  EXPECT_EQ(JsonHelper::getJSONFromObject(Json(std::numeric_limits<double>::infinity())), "null");
}

TEST_F(RecordsTest, StringEscapingRoundTripsEveryControlCharacter) {
  std::string all;
  // Starts at 0, so a NUL inside the text has to survive as well.
  for (int c = 0; c < 0x80; ++c) all += static_cast<char>(c);
  const std::string text = JsonHelper::getJSONFromObject(all);
  // Looks at bytes as unsigned, since a signed char above 0x7F would be negative and fail the
  // comparison.
  for (unsigned char c : text) EXPECT_GE(c, 0x20) << "raw control character in " << text;
  EXPECT_EQ(JsonHelper::getObjectFromJson<std::string>(text), all);
  EXPECT_EQ(JsonHelper::getJSONFromObject(std::string("a\"b\\c\n\x01")), R"("a\"b\\c\n\u0001")");
  // Keys are escaped too.
  OrderedMap<int32_t> odd;
  odd.emplace("k\"ey", 1);
  EXPECT_EQ(JsonHelper::getObjectFromJson<OrderedMap<int32_t>>(JsonHelper::getJSONFromObject(odd)), odd);
}

TEST_F(RecordsTest, InvalidUtf8IsWrittenAsReplacementCharacters) {
  // Mixes a lead byte without its continuation, an encoded surrogate, which UTF-8 does not allow,
  // and a valid emoji.
  const std::string bad = std::string("ok") + "\xC3" + "x" + "\xED\xA0\x80" + "\xF0\x9F\x98\x80";
  const std::string text = JsonHelper::getJSONFromObject(bad);
  // The text stays readable; the valid emoji survives.
  const auto back = JsonHelper::getObjectFromJson<std::string>(text);
  // EF BF BD is the replacement character U+FFFD. The lone lead byte gives one, and the three
  // surrogate bytes give one each.
  EXPECT_EQ(back, "ok\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

TEST_F(RecordsTest, ExplicitMemberTablesRenameMembers) {
  // Can be local to the test because its table is written out as a plain static function instead
  // of the macro's member template.
  struct Renamed {
    int32_t value = 0;
    static const orvex::records::RecordInfo& RecordInfo() {
      // Built on the first call and kept, so the returned reference stays valid.
      static const auto info =
          orvex::records::MakeRecord<Renamed>("Renamed", orvex::records::Member<&Renamed::value>("json_name"));
      return info;
    }
  };
  // The C++ name no longer matches anything: "value" is skipped as unknown, and the 2 comes from
  // "json_name".
  EXPECT_EQ(JsonHelper::getObjectFromJson<Renamed>(R"({"value":1,"json_name":2})").value, 2);
  EXPECT_EQ(JsonHelper::getJSONFromObject(Renamed{5}), R"({"json_name":5})");
}

// The second argument of Find is a guess at the position. It may speed up the lookup but must not
// change the answer, so a right guess, a fixed 0 and one far past the end give the same index.
TEST_F(RecordsTest, FindUsesTheHintAndTheIndex) {
  const auto& info = Everything::RecordInfo();
  for (std::size_t i = 0; i < info.members.size(); ++i) {
    EXPECT_EQ(info.Find(info.members[i].name, i), static_cast<int>(i));
    EXPECT_EQ(info.Find(info.members[i].name, 0), static_cast<int>(i));
    EXPECT_EQ(info.Find(info.members[i].name, 1000), static_cast<int>(i));
  }
  EXPECT_EQ(info.Find("Flag", 0), -1);  // case-sensitive
  EXPECT_EQ(info.Find("", 0), -1);
  // The beginning of "i32" is no match; names are compared in full.
  EXPECT_EQ(info.Find("i3", 0), -1);
}

// A read started from inside another read (a custom member reader that parses
// an embedded JSON text) must not disturb the outer document.
struct Embedded {
  Price inner;
  // Comes after the embedded text, so it is read correctly only if the outer read carries on where
  // it stopped.
  int32_t after = 0;
  // Takes the member as a string and then parses that string as a document of its own, while the
  // outer read is still under way. `record` must point to an Embedded, as the cast is not checked.
  static void ReadInner(orvex::records::Reader& r, void* record) {
    std::string text;
    orvex::records::ReadValue(r, text);
    static_cast<Embedded*>(record)->inner = JsonHelper::getObjectFromJson<Price>(text);
  }
  static const orvex::records::RecordInfo& RecordInfo() {
    // Written by hand because "inner" needs its own functions: an entry holds a name, a reader and
    // a writer. Member builds the ordinary entry for `after`.
    static const orvex::records::RecordInfo info(
        "Embedded", {{"inner", &ReadInner,
                      [](orvex::records::Writer& w, const void* record) {
                        // Mirror of ReadInner: the price becomes JSON text first and is then
                        // written as a string, so its quotes are escaped.
                        orvex::records::WriteValue(w, JsonHelper::getJSONFromObject(
                                                          static_cast<const Embedded*>(record)->inner));
                      }},
                     orvex::records::Member<&Embedded::after>("after")});
    return info;
  }
};

TEST_F(RecordsTest, NestedReadsOnOneThreadAreIndependent) {
  const auto e = JsonHelper::getObjectFromJson<Embedded>(
      R"({"inner":"{\"currencyId\":5,\"amount\":6}","after":9})");
  EXPECT_EQ(e.inner, (Price{5, 6}));
  EXPECT_EQ(e.after, 9);
  // The trip back shows that the custom writer and reader agree on the format.
  EXPECT_EQ(JsonHelper::getObjectFromJson<Embedded>(JsonHelper::getJSONFromObject(e)).inner, (Price{5, 6}));
}

}  // namespace
}  // namespace records_test
