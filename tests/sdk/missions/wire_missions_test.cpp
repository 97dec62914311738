// The mission operations of the wire console: request argument order,
// one-or-many progress arguments, lookups printing their results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/sdk/core/wire_console_output.h"

namespace orvex {
namespace {

using Json = nlohmann::ordered_json;

// Runs the given console lines and passes "log" along with them to the shared helper, so that each
// test deals only with the entries it checks.
std::vector<Json> ConsoleOutput(const std::vector<std::string>& lines) {
  return wiretest::ConsoleOutput(lines, {"log"});
}

TEST(WireMissionsTest, RequestsTakeParameterOrderAndSendWireOrder) {
  // The console takes reason-like arguments as "r", "d", "l", "t", but the request carries them as
  // "r", "l", "d", "t": the second and third change places.
  const auto out = ConsoleOutput({
      R"({"op": "MissionData.ClaimMissionsReward", "args": [{"missionId": "m1", "status": "PENDING_COLLECTION"}, "r", "d", "l", "t"]})",
      R"({"op": "MissionData.UpdateContainerProgress", "args": [[{"containerId": "a"}, {"containerId": "b", "status": "INACTIVE"}], "r", null, "l", null]})",
      R"({"op": "MissionData.UpdateContainerAndMissionProgress", "args": [null, null, "r", "d", "l", "t"]})",
  });
  ASSERT_EQ(out.size(), 3u);
  // A single progress object is wrapped into an array, and members the input left out are written
  // with defaults, here an empty progress map and a lastCompleted of 0.
  EXPECT_EQ(out[0].dump(),
            R"({"call":"claimMissionsReward","args":["[{\"missionId\":\"m1\",\"status\":\"PENDING_COLLECTION\",)"
            R"(\"progress\":{},\"lastCompleted\":0}]","r","l","d","t"]})");
  EXPECT_EQ(out[1]["call"], "updateContainerProgress");
  EXPECT_EQ(Json::parse(out[1]["args"][0].get<std::string>()).size(), 2u);
  // Container "a" came without a status, and that is sent as the text "NULL", not as a JSON null.
  EXPECT_EQ(Json::parse(out[1]["args"][0].get<std::string>())[0]["status"], "NULL");
  EXPECT_EQ(out[1]["args"][2], "l");
  // A null progress argument still goes out as an empty array, so the native side receives
  // readable text for both lists.
  EXPECT_EQ(out[2]["args"][0], "[]");
  EXPECT_EQ(out[2]["args"][1], "[]");
}

TEST(WireMissionsTest, LookupsPrintResultsWithStatusesByName) {
  const auto out = ConsoleOutput({
      R"({"op": "MissionData.UpdateMissionData", "args": [null, "[{\"missionId\": \"m1\", \"status\": \"IN_PROGRESS\"}, {\"missionId\": \"m2\", \"status\": \"x\"}]"]})",
      R"({"op": "MissionData.GetUserAllMissionProgress", "args": ["IN_PROGRESS"]})",
      R"({"op": "MissionData.GetUserAllMissionProgress", "args": ["NULL"]})",
      R"({"op": "Missions.UpdateMissionConfigurationData", "args": [null, "[{\"missionId\": \"m\", \"missionPrerequisites\": [\"b\", \"a\"]}]"]})",
      R"({"op": "Missions.GetMissionsConfigurationWithPrerequisites", "args": [["a", "b"]]})",
  });
  // Five lines go in and three results come out, because the two update operations add nothing to
  // this output. The indexes below therefore count lookups, not input lines.
  ASSERT_EQ(out.size(), 3u);
  ASSERT_EQ(out[0]["result"].size(), 1u);
  EXPECT_EQ(out[0]["result"][0]["missionId"], "m1");
  // Mission "m2" was loaded with the unknown status "x", which reads as "NULL".
  EXPECT_EQ(out[1]["result"][1]["status"], "NULL");
  // The only mission lists both "a" and "b", so it is printed twice, once per matching id.
  ASSERT_EQ(out[2]["result"].size(), 2u);
  EXPECT_EQ(out[2]["result"][1]["missionPrerequisites"], Json::parse(R"(["b","a"])"));
}

}  // namespace
}  // namespace orvex
