// The tracking operations of the wire console: entries with their mandatory
// arguments, setter steps, failing steps that do not stop the rest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/sdk/core/wire_console_output.h"

namespace orvex {
namespace {

using Json = nlohmann::ordered_json;

// Feeds the lines to the shared wire console helper. The tests index the returned objects by
// position, so both their number and their order matter.
std::vector<Json> ConsoleOutput(const std::vector<std::string>& lines) {
  return wiretest::ConsoleOutput(lines, {"log"});
}

TEST(WireTrackingTest, StepsRunInOrderAndAFailingStepDoesNotStopTheRest) {
  // Setters that succeed print nothing, so five steps give three lines: the errors of the second
  // AddScore and of AddStars, then the call made by Track.
  const auto out = ConsoleOutput({R"({"op": "Tracking.LevelComplete", "args": ["3"], "steps": [["AddScore", 12], ["AddScore", 13],)"
                        R"( ["AddStars", "many"], ["AddObjectUsed", [{"objectId": "o", "objectCount": 2}]], ["Track"]]})"});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_NE(out[0]["error"].get<std::string>().find("score"), std::string::npos);
  EXPECT_TRUE(out[1].contains("error"));
  EXPECT_EQ(out[2]["call"], "trackEvent");
  EXPECT_EQ(out[2]["args"][0], "levelComplete");
  // The event's parameters travel as a JSON string inside the call, hence the parse. The ordered
  // type keeps key order, so the order is checked too. The first score stands (12, written as
  // 12.0), the failed stars leave no key, and omitted object fields become null or an empty list.
  EXPECT_EQ(Json::parse(out[2]["args"][1].get<std::string>()).dump(),
            R"({"level":"3","score":12.0,"objectUsed":[{"objectId":"o","objectType":null,"objectCount":2,"objectTimings":[]}]})");
}

TEST(WireTrackingTest, MandatoryArgumentsCustomParametersAndParameters) {
  const auto out = ConsoleOutput({R"({"op": "Tracking.DialogueChosen", "args": ["n", "c", "t", true, false, false, true, false],)"
                        R"( "steps": [["AddIterationReason", ["why"]], ["AddCustomParameter", "extra", [1, 2]],)"
                        R"( ["AddCustomParameter", null, 1], ["Parameters"]]})"});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].contains("error"));  // a null key
  // A list given as a custom value ends up as the string "[1,2]", while iterationReason stays a
  // real array.
  EXPECT_EQ(out[1]["result"].dump(),
            R"({"name":"n","choice":"c","choiceType":"t","hasToken":true,"isPremiumChoice":false,"isQuiz":false,)"
            R"("isForced":true,"isTimed":false,"iterationReason":["why"],"extra":"[1,2]"})");
}

TEST(WireTrackingTest, AWrongMandatoryArgumentFailsTheWholeOperation) {
  const auto out = ConsoleOutput({R"({"op": "Tracking.EndlessModeEnd", "args": ["far"], "steps": [["Track"]]})"});
  // A single line shows that Track never ran after the bad argument.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].contains("error"));
}

}  // namespace
}  // namespace orvex
