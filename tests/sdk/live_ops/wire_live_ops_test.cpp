// The live-ops operations of the wire console: the daily-bonus screen from a
// file:// bundle, tiered-event overviews, deep-link parameters, bundles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/sdk/core/wire_console_output.h"

namespace orvex {
namespace {

using Json = nlohmann::ordered_json;

std::string BuiltInBundleUrl() { return std::string("file://") + SKYHOP_SOURCE_DIR + "/content/bundles/daily_bonus.bundle"; }

/// The "returns" line that makes "getDailyBonusConfig" answer with `type`
/// and four days (collected, collected, collectible, inactive).
std::string ConfigLine(const std::string& type) {
  const Json config = {{"url", BuiltInBundleUrl()},
                       {"type", type},
                       {"days", Json::parse(R"([{"day":1,"status":"collected","collectibles":[]},
                                                {"day":2,"status":"collected","collectibles":[]},
                                                {"day":3,"status":"collectible","collectibles":[{"id":25,"type":"CURRENCY","amount":150}]},
                                                {"day":4,"status":"inactive","collectibles":[]}])")}};
  // The configuration is dumped to a string because the native method returns JSON as text. The
  // doubled braces make the value of "returns" an object; with one pair fewer, nlohmann would
  // build a two-element array.
  return Json{{"returns", {{"getDailyBonusConfig", config.dump()}}}}.dump();
}

/// Output lines from the daily-bonus message on (start-up calls left out).
std::vector<Json> FromBonus(const std::vector<Json>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Event and result lines have no "call" member, so value() gives "" for them and the search
    // moves on.
    if (lines[i].value("call", "") == "getDailyBonusConfig") return {lines.begin() + static_cast<long>(i), lines.end()};
  }
  // If the configuration was never requested the list is empty, and the caller's comparison with
  // its expected lines fails.
  return {};
}

TEST(WireLiveOpsTest, TheDailyBonusScreenOpensFromAFileBundleAndIsCollected) {
  // The bundle loads asynchronously, so RunUntilIdle must come before the page is queried or
  // shown. The frame after collecting gives the page time to go away before it is queried again.
  const std::vector<Json> lines = FromBonus(wiretest::ConsoleOutput(
      {ConfigLine("assetBundle"), R"({"receiver": {"checkPrivacyPolicyAndroid": false}})",
       R"({"message": "DailyBonusAvailable", "arg": "assetBundle"})", R"({"op": "WebRequests.RunUntilIdle"})",
       R"({"op": "DailyBonusHelper.OrvexDailyBonus"})", R"({"op": "ShowDailyBonus"})",
       R"({"op": "DailyBonusHelper.TempOrvexDailyBonus"})", R"({"op": "DailyBonusHelper.CollectDailyBonusReward"})",
       R"({"frames": 1})", R"({"op": "DailyBonusHelper.TempOrvexDailyBonus"})",
       R"({"message": "DailyBonusReward", "arg": "[{\"id\":25,\"amount\":150}]"})"},
      {"log"}));
  // Not every input prints a result: ShowDailyBonus shows up only through the open event, and
  // CollectDailyBonusReward only through its native call. TempOrvexDailyBonus names the page
  // before collecting and gives null after the frame. The reward text reaches the event as the
  // same string, unparsed.
  const std::vector<Json> expected = {
      Json::parse(R"({"call":"getDailyBonusConfig","args":[]})"),
      Json::parse(R"({"event":"DailyBonusCallbacks.OnDailyBonusAvailable","args":[]})"),
      Json::parse(R"({"result":true})"),
      Json::parse(R"({"result":"DailyBonus"})"),
      Json::parse(R"({"event":"DailyBonusCallbacks.OnDailyBonusOpen","args":[]})"),
      Json::parse(R"({"result":"DailyBonus"})"),
      Json::parse(R"({"call":"collectDailyBonus","args":[]})"),
      Json::parse(R"({"result":null})"),
      Json::parse(R"({"event":"DailyBonusCallbacks.OnDailyBonusReward","args":["[{\"id\":25,\"amount\":150}]"]})"),
  };
  EXPECT_EQ(lines, expected);
}

TEST(WireLiveOpsTest, ANativeBonusShowsTheNativePage) {
  const std::vector<Json> lines = FromBonus(wiretest::ConsoleOutput(
      {ConfigLine("native"), R"({"receiver": {"checkPrivacyPolicyAndroid": false}})",
       R"({"message": "DailyBonusAvailable", "arg": "native"})", R"({"op": "ShowDailyBonus"})",
       R"({"op": "DailyBonusHelper.OrvexDailyBonus"})"},
      {"log"}));
  // With type "native" no page is built in the game: showing the bonus is passed on as the native
  // showDailyBonus call, and OrvexDailyBonus stays null.
  const std::vector<Json> expected = {
      Json::parse(R"({"call":"getDailyBonusConfig","args":[]})"),
      Json::parse(R"({"event":"DailyBonusCallbacks.OnDailyBonusAvailable","args":[]})"),
      Json::parse(R"({"call":"showDailyBonus","args":[]})"),
      Json::parse(R"({"result":null})"),
  };
  EXPECT_EQ(lines, expected);
}

TEST(WireLiveOpsTest, HelpersAndBundlesAnswerWithResults) {
  const std::string url = BuiltInBundleUrl();
  // Each of the nine inputs prints exactly one line, so lines[i] answers input i. Inserting an
  // input shifts the indexes of the checks after it.
  const std::vector<Json> lines = wiretest::ConsoleOutput(
      {R"({"op": "DailyBonusHelper.ShowDailyBonus"})",
       R"({"op": "DeepLinkParams.GetParams", "args": ["skyhop://&token=a%20b&reward=1"]})",
       R"({"op": "TieredEventsOverview.TieredEventsOverview", "args": [{"tieredEvents":[{"id":3,"name":"Spring"}],"progress":[{"tieredEventId":3,"claimableTiers":[2,3]}]}]})",
       Json{{"op", "WebRequest.Head"}, {"args", {url}}}.dump(),
       Json{{"op", "BundleCache.IsVersionCached"}, {"args", {url, nullptr}}}.dump(),
       Json{{"op", "BundleRequest.Get"}, {"args", {url, nullptr}}}.dump(),
       Json{{"op", "BundleCache.IsVersionCached"}, {"args", {url, nullptr}}}.dump(),
       R"({"op": "BundleRequest.Get", "args": ["file:///nonexistent/x.bundle", null]})",
       R"({"op": "ComputeHash128", "args": ["hello"]})"},
      {"log"});
  // Stops here on a wrong count, since the checks below index up to lines[8].
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_TRUE(lines[0].contains("error"));  // no bonus reported yet
  EXPECT_EQ(lines[1]["result"], Json::parse(R"({"token":"a b","reward":"1"})"));
  EXPECT_EQ(lines[2]["result"]["tieredEvents"]["3"]["name"], "Spring");
  // The overview's maps are keyed by number, but JSON object keys are strings, hence "3".
  EXPECT_EQ(lines[2]["result"]["progress"]["3"]["claimableTiers"], Json::parse("[2,3]"));
  EXPECT_EQ(lines[3]["result"]["result"], "Success");
  EXPECT_FALSE(lines[3]["result"]["headers"]["Content-Length"].get<std::string>().empty());
  // The same cache question is asked before and after the Get: false here and true in lines[6], so
  // it is the download that fills the cache.
  EXPECT_EQ(lines[4]["result"], false);
  EXPECT_EQ(lines[5]["result"]["bundle"], "dailybonus");
  EXPECT_EQ(lines[5]["result"]["templates"], Json::parse(R"(["DailyBonus"])"));
  EXPECT_EQ(lines[6]["result"], true);
  // A bundle that cannot be loaded is an ordinary result with a null bundle, not an "error" line.
  EXPECT_TRUE(lines[7]["result"]["bundle"].is_null());
  // Pins the exact 32 hex digits for "hello", so a change in the hashing or in the digit order
  // shows up here.
  EXPECT_EQ(lines[8]["result"], "cbd8a7b341bd9b025b1e906a48ae1d19");
}

}  // namespace
}  // namespace orvex
