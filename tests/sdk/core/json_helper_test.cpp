/*
 * Checks reading, writing, dictionary conversion and key sorting, both by the resulting JSON text
 * and by what each leaves in the engine log. The fixture's log capture lives for one test, so line
 * counts start afresh each time. Reading, writing and sorting report failure by throwing
 * JsonError, and the log tests expect one line containing kFailureLine for such a failure.
 * Dictionary conversion differs: a value of an unsupported kind is logged and left out, and the
 * rest of the dictionary is still converted.
 */
#include "sdk/core/json_helper.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log.h"
#include "engine/log_capture.h"

namespace {

using orvex::Dict;
using orvex::DictValue;
using orvex::JsonError;
using orvex::JsonHelper;
using Json = nlohmann::ordered_json;

// One plain and one optional field: input without "name" leaves it absent, and an absent name is
// written back as null.
struct Sample {
  int32_t id = 0;
  std::optional<std::string> name;
  ORVEX_RECORD(Sample, id, name)
};

class JsonHelperTest : public ::testing::Test {
 protected:
  // Quiet mode is a static switch on the log, so TearDown has to turn it off again; gtest runs
  // TearDown even when a test has failed.
  void SetUp() override { engine::Log::SetQuiet(true); }
  void TearDown() override { engine::Log::SetQuiet(false); }
  engine::LogCapture log_;
};

constexpr const char* kFailureLine = "loading the JSON library or parsing the supplied JSON";

TEST_F(JsonHelperTest, ReadFailureLogsOneLineAndThrowsAPlainJsonError) {
  try {
    JsonHelper::getObjectFromJson<Sample>(R"({"id":"seven"})");
    FAIL() << "no failure";
  } catch (const JsonError& e) {
    // The message carries the JSON path of the member that could not be read, here "id" under the
    // root "$".
    EXPECT_NE(std::string(e.what()).find("$.id"), std::string::npos);
    // No cause is attached.
    EXPECT_EQ(dynamic_cast<const std::nested_exception*>(&e), nullptr);
  }
  ASSERT_EQ(log_.Lines().size(), 1u);
  const auto line = log_.Lines()[0];
  EXPECT_EQ(line.level, engine::LogLevel::Error);
  EXPECT_NE(line.message.find(kFailureLine), std::string::npos) << line.message;
  EXPECT_NE(line.message.find("$.id"), std::string::npos) << line.message;  // the failure's own message
}

TEST_F(JsonHelperTest, AbsentTextIsAFailure) {
  EXPECT_THROW(JsonHelper::getObjectFromJson<Sample>(std::optional<std::string>()), JsonError);
  EXPECT_THROW(JsonHelper::getObjectFromJson<Sample>(static_cast<const char*>(nullptr)), JsonError);
  EXPECT_EQ(log_.Count(kFailureLine), 2u);
}

TEST_F(JsonHelperTest, WriteFailureLogsOneLineAndThrows) {
  Json deep = Json::array();
  // Each pass wraps the value in one more array, giving 401 nested levels, too deep to be written.
  // Moving avoids copying the growing tree on each pass.
  for (int i = 0; i < 400; ++i) deep = Json::array({std::move(deep)});
  EXPECT_THROW(JsonHelper::getJSONFromObject(deep), JsonError);
  EXPECT_EQ(log_.Count(kFailureLine), 1u);
}

TEST_F(JsonHelperTest, SuccessfulCallsLogNothing) {
  const auto s = JsonHelper::getObjectFromJson<Sample>(R"({"id":3,"extra":[1,2]})");
  EXPECT_EQ(s.id, 3);
  EXPECT_EQ(JsonHelper::getJSONFromObject(s), R"({"id":3,"name":null})");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(JsonHelperTest, DictValueKindsBecomeTheDocumentedMembers) {
  Dict nested{{"inner", 1}, {"first", "x"}};
  Dict dict{{"absent", DictValue()},
            {"absentText", std::optional<std::string>()},
            {"nullText", static_cast<const char*>(nullptr)},
            {"map", nested},
            {"node", Json::parse(R"({"a":[1,2]})")},
            {"strings", std::vector<std::string>{"a", "b"}},
            {"bools", std::vector<bool>{true, false}},
            {"floats", std::vector<float>{0.5f, 0.1f}},
            {"ints", std::vector<int32_t>{1, 2, 3}},
            {"text", "hello"},
            {"flag", true},
            {"float", 0.1f},
            {"int", int32_t{-7}},
            {"long", int64_t{1} << 40},
            {"longLong", 5LL}};
  const Json result = JsonHelper::DictToJsonObjectValue(dict);
  // Members keep insertion order. Lists turn into strings holding JSON text, floats print in short
  // form (0.1f as 0.1), and 1 shifted left by 40 is 1099511627776.
  EXPECT_EQ(result.dump(),
            R"({"absent":null,"absentText":null,"nullText":null,"map":{"inner":1,"first":"x"},"node":{"a":[1,2]},)"
            R"("strings":"[\"a\",\"b\"]","bools":"[true,false]","floats":"[0.5,0.1]","ints":"[1,2,3]",)"
            R"("text":"hello","flag":true,"float":0.1,"int":-7,"long":1099511627776,"longLong":5})");
  EXPECT_TRUE(result["ints"].is_string());  // a list is a string member, not an array
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(JsonHelperTest, UnsupportedKindsAreSkippedWithOneErrorLineEach) {
  Dict dict{{"before", 1},
            {"ratio", 0.25},
            {"count", 7u},
            {"custom", DictValue::Other("Texture2D")},
            {"after", 2}};
  const Json result = JsonHelper::DictToJsonObjectValue(dict);
  // The supported values on both sides survive, so a skipped value does not end the conversion.
  EXPECT_EQ(result.dump(), R"({"before":1,"after":2})");
  const auto lines = log_.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_NE(lines[0].message.find("\"ratio\""), std::string::npos) << lines[0].message;
  EXPECT_NE(lines[0].message.find("double"), std::string::npos) << lines[0].message;
  EXPECT_NE(lines[0].message.find("string, bool, float, int, JSON object value and map from string to value"),
            std::string::npos)
      << lines[0].message;
  EXPECT_NE(lines[1].message.find("unsigned 32-bit integer"), std::string::npos) << lines[1].message;
  EXPECT_NE(lines[2].message.find("Texture2D"), std::string::npos) << lines[2].message;
}

TEST_F(JsonHelperTest, NestedMapsKeepEachMapsOrder) {
  Dict inner{{"z", 1}, {"a", Dict{{"y", true}, {"b", false}}}};
  Dict outer{{"second", inner}, {"first", "x"}};
  EXPECT_EQ(JsonHelper::DictToJsonObjectValue(outer).dump(),
            R"({"second":{"z":1,"a":{"y":true,"b":false}},"first":"x"})");
}

TEST_F(JsonHelperTest, NonFiniteFloatBecomesNull) {
  Dict dict{{"nan", std::numeric_limits<float>::quiet_NaN()}};
  // Tests the value itself, because the JSON library also prints a NaN number as null and a dump
  // would not show the difference.
  EXPECT_TRUE(JsonHelper::DictToJsonObjectValue(dict)["nan"].is_null());
}

TEST_F(JsonHelperTest, SortingOrdersEveryObjectAndKeepsArrays) {
  const struct {
    const char* input;
    const char* sorted;
  } cases[] = {
      {R"({"b":1,"a":2})", R"({"a":2,"b":1})"},
      {R"({"b":{"d":1,"c":[{"z":0,"y":1},3,[{"k":1,"j":2}]]},"a":null})",
       R"({"a":null,"b":{"c":[{"y":1,"z":0},3,[{"j":2,"k":1}]],"d":1}})"},
      {R"([3,{"b":1,"a":2},1])", R"([3,{"a":2,"b":1},1])"},
      {R"({"B":1,"a":2,"_":3,"A":4})", R"({"A":4,"B":1,"_":3,"a":2})"},  // byte order
      {R"("plain")", R"("plain")"},
      {"// a comment\n{\"y\":1.5,\"x\":true} /* trailing */", R"({"x":true,"y":1.5})"},
      {R"({"u":"\u00e9\n"})", R"({"u":"é\n"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonHelper::SortJSONAlphabetically(c.input), c.sorted) << c.input;
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(JsonHelperTest, SortNodesDoesNotChangeItsInput) {
  const Json node = Json::parse(R"({"b":[{"d":1,"c":2}],"a":1})");
  const Json copy = node;
  EXPECT_EQ(JsonHelper::SortJsonNodesAlphabetically(node).dump(), R"({"a":1,"b":[{"c":2,"d":1}]})");
  // Objects of this ordered JSON type compare in member order, so sorting the input in place would
  // be noticed here.
  EXPECT_EQ(node, copy);
  EXPECT_EQ(JsonHelper::SortJsonNodesAlphabetically(Json(5)), Json(5));
}

TEST_F(JsonHelperTest, SortingBadOrTooDeepTextFailsWithOneLine) {
  EXPECT_THROW(JsonHelper::SortJSONAlphabetically(R"({"a":)"), JsonError);
  // The brackets balance, so the text is valid JSON and depth is the only reason to refuse it.
  EXPECT_THROW(JsonHelper::SortJSONAlphabetically(std::string(100000, '[') + std::string(100000, ']')), JsonError);
  EXPECT_EQ(log_.Count(kFailureLine), 2u);
  // Builds 301 nested levels directly, so the depth limit is met without any text being parsed.
  Json deep = Json::array();
  for (int i = 0; i < 300; ++i) deep = Json::array({std::move(deep)});
  EXPECT_THROW(JsonHelper::SortJsonNodesAlphabetically(deep), JsonError);
}

}  // namespace
