// The live-ops operations of the wire console: the daily-bonus screen from a
// file:// bundle, tiered-event overviews, deep-link parameters, bundles.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/data_paths.h"

#include <nlohmann/json.hpp>

#include "tests/sdk/core/wire_console_output.h"

namespace orvex {
namespace {

using Json = nlohmann::ordered_json;

std::string BuiltInBundleUrl() { return std::string("file://") + SKYHOP_SOURCE_DIR + "/content/bundles/daily_bonus.bundle"; }

/// The "returns" line that makes "getDailyBonusConfig" answer with `type`
/// and four days (collected, collected, collectible, inactive).
std::string ConfigLine(const std::string& type) {
  // The statuses cover what the tests look at: day 3 is the one that can be collected and day 4 is
  // still ahead. The ordered Json type keeps the keys in the order written here.
  const Json config = {{"url", BuiltInBundleUrl()},
                       {"type", type},
                       {"days", Json::parse(R"([{"day":1,"status":"collected","collectibles":[]},
                                                {"day":2,"status":"collected","collectibles":[]},
                                                {"day":3,"status":"collectible","collectibles":[{"id":25,"type":"CURRENCY","amount":150}]},
                                                {"day":4,"status":"inactive","collectibles":[]}])")}};
  // The config is dumped twice, because the scripted native method answers with a string holding
  // JSON, not with a JSON object. The doubled braces matter too: they make a one-member object,
  // where single braces would make a two-element array.
  return Json{{"returns", {{"getDailyBonusConfig", config.dump()}}}}.dump();
}

/// Output lines from the daily-bonus message on (start-up calls left out).
std::vector<Json> FromBonus(const std::vector<Json>& lines) {
  // Event and result lines have no "call" member, so value() gives "" for them and the search
  // passes on.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].value("call", "") == "getDailyBonusConfig") return {lines.begin() + static_cast<long>(i), lines.end()};
  }
  // With no config request in the output the result is empty, which fails the callers' comparisons
  // or size checks.
  return {};
}

// Waiting for a transfer runs no game time: a transfer that takes long (a
// loaded machine, a slow disk) must not let the 10 s FPS report or any other
// timer into the output. The file here is a FIFO whose writer holds it back
// well past the real time that 10 s of frames used to take.
TEST(WireLiveOpsTest, WaitingForASlowTransferRunsNoGameTime) {
  const std::filesystem::path dir = engine::DataPaths::MakeTemporaryDir("skyhop-slow-transfer");
  const std::filesystem::path fifo = dir / "slow.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The console below blocks this thread while it waits for the transfer, so the FIFO has to be
  // fed from a second one.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // The deadline lets the thread end even if the console never opens the FIFO; otherwise the
    // join below would wait forever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int fd = -1;
    while (fd < 0 && std::chrono::steady_clock::now() < giveUp) {
      // A blocking open would sit in the kernel until a reader came and never look at the
      // deadline.
      fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails until the reader is there
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd >= 0) {
      EXPECT_EQ(::write(fd, "hello\n", 6), 6);
      ::close(fd);
    }
  });
  const std::vector<Json> lines = wiretest::ConsoleOutput(
      {R"({"receiver": {"checkPrivacyPolicyAndroid": false}})",
       Json{{"op", "WebRequest.Get"}, {"args", {"file://" + fifo.string(), 30}}}.dump(), R"({"op": "WebRequests.RunUntilIdle"})"},
      {"log"});
  // Join before the folder is removed, as the writer still opens the path in it, and before the
  // ASSERT below, whose early return would destroy a running thread and end the program.
  writer.join();
  engine::DataPaths::RemoveTemporaryDir(dir);
  std::vector<Json> results;
  for (const Json& line : lines) {
    // This is the point of the test: over a second of real waiting must not produce an FPS report.
    EXPECT_NE(line.value("call", ""), "recordFPSValue") << line.dump();
    if (line.contains("result")) results.push_back(line["result"]);
  }
  // Only the two ops print a result: first the finished request with the 6 bytes of "hello\n",
  // then true from RunUntilIdle.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]["bytes"], 6);
  EXPECT_EQ(results[1], true);
}

// Runs the whole life of an asset-bundle bonus through the helper's ops. TempOrvexDailyBonus is
// read twice: it names the screen while it is open and is null once the bonus is collected and one
// frame has run.
TEST(WireLiveOpsTest, TheDailyBonusScreenOpensFromAFileBundleAndIsCollected) {
  const std::vector<Json> lines = FromBonus(wiretest::ConsoleOutput(
      {ConfigLine("assetBundle"), R"({"receiver": {"checkPrivacyPolicyAndroid": false}})",
       R"({"message": "DailyBonusAvailable", "arg": "assetBundle"})", R"({"op": "WebRequests.RunUntilIdle"})",
       R"({"op": "DailyBonusHelper.OrvexDailyBonus"})", R"({"op": "ShowDailyBonus"})",
       R"({"op": "DailyBonusHelper.TempOrvexDailyBonus"})", R"({"op": "DailyBonusHelper.CollectDailyBonusReward"})",
       R"({"frames": 1})", R"({"op": "DailyBonusHelper.TempOrvexDailyBonus"})",
       R"({"message": "DailyBonusReward", "arg": "[{\"id\":25,\"amount\":150}]"})"},
      {"log"}));
  // Comparing whole vectors fixes the order and also rules out extra lines. ShowDailyBonus and
  // CollectDailyBonusReward add no result line of their own; they show up as the open event and
  // the collectDailyBonus call.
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

// Plays the same bonus as a user would, by reading labels and clicking buttons. Labels count from
// 0, so DayEntry0Text is "Day 1", and DayEntry2Text, the collectible third day, reads "Today"
// instead of "Day 3".
TEST(WireLiveOpsTest, TheScreenIsReadWithDumpAndAnsweredWithClick) {
  const std::vector<std::string> opening = {ConfigLine("assetBundle"), R"({"receiver": {"checkPrivacyPolicyAndroid": false}})",
                                            R"({"message": "DailyBonusAvailable", "arg": "assetBundle"})",
                                            R"({"op": "WebRequests.RunUntilIdle"})", R"({"op": "ShowDailyBonus"})"};
  // Both runs start from a copy of the same opening lines, so they differ only in what is clicked.
  std::vector<std::string> collect = opening;
  for (const char* line : {R"({"dump": "DayEntry0Text"})", R"({"dump": "DayEntry2Text"})", R"({"dump": "DayEntry3Text"})",
                           R"({"click": "CollectButton"})", R"({"dump": "DailyBonus"})", R"({"click": "CollectButton"})"}) {
    collect.push_back(line);
  }
  const std::vector<Json> collected = FromBonus(wiretest::ConsoleOutput(collect, {"log"}));
  const std::vector<Json> expected = {
      Json::parse(R"({"call":"getDailyBonusConfig","args":[]})"),
      Json::parse(R"({"event":"DailyBonusCallbacks.OnDailyBonusAvailable","args":[]})"),
      Json::parse(R"({"result":true})"),
      Json::parse(R"({"event":"DailyBonusCallbacks.OnDailyBonusOpen","args":[]})"),
      Json::parse(R"({"object":"DayEntry0Text","active":true,"text":"Day 1","on":null})"),
      Json::parse(R"({"object":"DayEntry2Text","active":true,"text":"Today","on":null})"),
      Json::parse(R"({"object":"DayEntry3Text","active":true,"text":"Day 4","on":null})"),
      Json::parse(R"({"call":"collectDailyBonus","args":[]})"),
      Json::parse(R"({"object":"DailyBonus","active":false,"text":null,"on":null})"),
  };
  // One line more than expected: the second click's error, whose wording is left open. The size
  // must be asserted first, because end() - 1 and back() below need a line to be there.
  ASSERT_EQ(collected.size(), expected.size() + 1);
  // No frame runs between the click and the dump of "DailyBonus", so the object can still be
  // found, but it is already inactive.
  EXPECT_EQ(std::vector<Json>(collected.begin(), collected.end() - 1), expected);
  EXPECT_TRUE(collected.back().contains("error"));  // the screen is gone: nothing to click

  std::vector<std::string> close = opening;
  close.push_back(R"({"click": "CloseButton"})");
  const std::vector<Json> closed = FromBonus(wiretest::ConsoleOutput(close, {"log"}));
  // back() on an empty vector is undefined, so a run that never asked for the config has to stop
  // here.
  ASSERT_FALSE(closed.empty());
  EXPECT_EQ(closed.back(), Json::parse(R"({"event":"DailyBonusCallbacks.OnDailyBonusClosed","args":[]})"));
  // Closing must not claim the reward.
  for (const Json& line : closed) EXPECT_NE(line.value("call", ""), "collectDailyBonus");
}

// With type "native" no screen is built here: showing the bonus becomes a showDailyBonus call to
// the host, no open event follows, and the helper's object stays null. No transfer has to be run
// first.
TEST(WireLiveOpsTest, ANativeBonusShowsTheNativePage) {
  const std::vector<Json> lines = FromBonus(wiretest::ConsoleOutput(
      {ConfigLine("native"), R"({"receiver": {"checkPrivacyPolicyAndroid": false}})",
       R"({"message": "DailyBonusAvailable", "arg": "native"})", R"({"op": "ShowDailyBonus"})",
       R"({"op": "DailyBonusHelper.OrvexDailyBonus"})"},
      {"log"}));
  const std::vector<Json> expected = {
      Json::parse(R"({"call":"getDailyBonusConfig","args":[]})"),
      Json::parse(R"({"event":"DailyBonusCallbacks.OnDailyBonusAvailable","args":[]})"),
      Json::parse(R"({"call":"showDailyBonus","args":[]})"),
      Json::parse(R"({"result":null})"),
  };
  EXPECT_EQ(lines, expected);
}

// Sends nine independent ops that each answer with one line, so lines[i] belongs to the i-th op.
// Their order matters for the bundle: the cache is asked before and after the download, and the
// answer must turn from false to true.
TEST(WireLiveOpsTest, HelpersAndBundlesAnswerWithResults) {
  const std::string url = BuiltInBundleUrl();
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
  // Guards the fixed indexes used below.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_TRUE(lines[0].contains("error"));  // no bonus reported yet
  // "%20" is decoded to a space, and the number stays text: reward is "1", not 1.
  EXPECT_EQ(lines[1]["result"], Json::parse(R"({"token":"a b","reward":"1"})"));
  // The lists passed in come back as maps keyed by id in text form: the event with id 3 is found
  // under "3", and its progress under the same key through tieredEventId.
  EXPECT_EQ(lines[2]["result"]["tieredEvents"]["3"]["name"], "Spring");
  EXPECT_EQ(lines[2]["result"]["progress"]["3"]["claimableTiers"], Json::parse("[2,3]"));
  EXPECT_EQ(lines[3]["result"]["result"], "Success");
  EXPECT_FALSE(lines[3]["result"]["headers"]["Content-Length"].get<std::string>().empty());
  EXPECT_EQ(lines[4]["result"], false);
  EXPECT_EQ(lines[5]["result"]["bundle"], "dailybonus");
  EXPECT_EQ(lines[5]["result"]["templates"], Json::parse(R"(["DailyBonus"])"));
  EXPECT_EQ(lines[6]["result"], true);
  // A bundle that cannot be read is still a normal result with a null bundle, not an error line.
  EXPECT_TRUE(lines[7]["result"]["bundle"].is_null());
  EXPECT_EQ(lines[8]["result"], "cbd8a7b341bd9b025b1e906a48ae1d19");
}

}  // namespace
}  // namespace orvex
