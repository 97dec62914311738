// The ads layer in the wire console: the recorded Java traffic of start-up,
// listener calls from java lines reaching the main thread through the
// executor, and the errors of unusable lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/sdk/core/wire_console_output.h"

namespace orvex::coretest {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the order of the output, so index 0 is the first Java call printed. Lines without a "java"
// key, such as events, are passed over.
std::vector<std::string> JavaNames(const std::vector<Json>& lines) {
  std::vector<std::string> names;
  for (const Json& line : lines)
    if (line.contains("java")) names.push_back(line["java"].get<std::string>());
  return names;
}

TEST(WireAdsConsoleTest, StartUpPrintsItsJavaTrafficAndTheCompletionOnBothThreads) {
  std::vector<Json> out = wiretest::ConsoleOutput({
      R"({"op": "VelmoraAds.Initialize", "args": [null]})",
      R"({"java": {"proxy": "com.velmora.sdk.ads.initialization.OnVelmoraAdsInitializationCompleted#1", "method": "onInitializationCompleted", "args": [{"initStatus": {"com.x.A": {"name": "A", "description": "d", "ready": false}}}]}})",
  }, {"log"});
  std::vector<std::string> names = JavaNames(out);
  // Stops the test before names[0] and names[1] are read from a list that is too short.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "com.skyhop.engine.SkyhopPlayerActivity.currentActivity");
  EXPECT_EQ(names[1], "com.velmora.sdk.ads.VelmoraAds.initialize");
  // The null given in the op line has to arrive as a JSON null in the call's second argument, not
  // be left out.
  EXPECT_EQ(out[1]["args"][1], nullptr);  // no settings object
  std::vector<Json> events;
  for (const Json& line : out)
    if (line.contains("event")) events.push_back(line);
  ASSERT_EQ(events.size(), 2u);
  // One callback gives two events, first on the worker thread and then on the main thread, and
  // both must carry the same arguments.
  EXPECT_EQ(events[0]["thread"], "worker");
  EXPECT_EQ(events[1]["thread"], "main");
  // The Java side reports "ready": false, which the event shows as the name NotReady.
  EXPECT_EQ(events[0]["args"][0]["com.x.A"]["InitializationState"], "NotReady");
  EXPECT_EQ(events[0]["args"], events[1]["args"]);
}

TEST(WireAdsConsoleTest, UnusableAdsLinesPrintOneErrorEach) {
  std::vector<Json> out = wiretest::ConsoleOutput({
      R"({"op": "BannerAd.Show"})",
      R"({"op": "BannerAd.Create", "args": ["id", "HUGE", "Bottom"]})",
      R"({"java": {"proxy": "com.x.Nobody", "method": "onAdLoaded"}})",
      R"({"op": "VelmoraAds.Initialize", "args": [{"WithUserConsent": true}]})",
  }, {"log"});
  int errors = 0;
  // Counts output lines, so four bad inputs must give exactly four error lines. The check on Java
  // names adds that none of them reached the Java side.
  for (const Json& line : out) errors += line.contains("error") ? 1 : 0;
  EXPECT_EQ(errors, 4);
  EXPECT_TRUE(JavaNames(out).empty());
}

// Lines that name a listener loosely or whose listener call fails print
// their error on stdout like every other bad line; no error quotes a huge
// input whole.
TEST(WireAdsConsoleTest, FailedListenerCallsAndLooseNamesPrintAnError) {
  const std::string proxy = "com.velmora.sdk.ads.initialization.OnVelmoraAdsInitializationCompleted";
  struct Case {
    const char* what;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a number with trailing text", R"({"java": {"proxy": ")" + proxy + R"(#1x", "method": "onInitializationCompleted"}})"},
      {"no number", R"({"java": {"proxy": ")" + proxy + R"(#", "method": "onInitializationCompleted"}})"},
      {"a call whose listener fails", R"({"java": {"proxy": ")" + proxy + R"(#1", "method": "onInitializationCompleted", "args": [5]}})"},
      {"a huge line that is not JSON", "{\"op\": \"" + std::string(4 << 20, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Json> out = wiretest::ConsoleOutput({R"({"op": "VelmoraAds.Initialize", "args": [null]})", c.line}, {"log"});
    std::vector<Json> errors;
    for (const Json& line : out)
      if (line.contains("error")) errors.push_back(line);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LE(errors[0]["error"].get<std::string>().size(), 1003u);
  }
}

TEST(WireAdsConsoleTest, ANewAdvertFreesTheOneItReplaces) {
  // Each Create replaces the format's newest advert: the old one, its
  // listener and its size object are let go, so a run that makes advert
  // after advert holds one of each. Numbers keep counting.
  std::vector<std::string> script;
  for (int i = 0; i < 3; ++i) script.push_back(R"({"op": "RewardedAd.Create", "args": ["22328044"]})");
  script.push_back(R"({"op": "BannerAd.Create", "args": ["b", "BANNER", "Bottom"]})");
  script.push_back(R"({"op": "BannerAd.Create", "args": ["b", "Large", "Top"]})");
  script.push_back(R"({"java": {"proxy": "com.velmora.sdk.ads.bridge.rewarded.BridgeRewardedAdListener#1", "method": "onAdLoaded", "args": []}})");
  script.push_back(R"({"java": {"proxy": "com.velmora.sdk.ads.bridge.rewarded.BridgeRewardedAdListener#2", "method": "onAdLoaded", "args": []}})");
  script.push_back(R"({"java": {"proxy": "com.velmora.sdk.ads.bridge.banner.BridgeBannerAdListener#2", "method": "onAdFailedToLoad", "args": [{"ref": "com.velmora.sdk.ads.core.banner.BannerAdSize#1"}]}})");
  script.push_back(R"({"java": {"proxy": "com.velmora.sdk.ads.bridge.rewarded.BridgeRewardedAdListener#3", "method": "onAdLoaded", "args": []}})");
  script.push_back(R"({"java": {"proxy": "com.velmora.sdk.ads.bridge.banner.BridgeBannerAdListener", "method": "onAdLoaded", "args": []}})");
  std::vector<Json> out = wiretest::ConsoleOutput(script, {"log"});
  std::vector<std::string> errors;
  std::vector<Json> events;
  for (const Json& line : out) {
    if (line.contains("error")) errors.push_back(line["error"].get<std::string>());
    if (line.contains("event")) events.push_back(line);
  }
  ASSERT_EQ(errors.size(), 3u);
  for (const std::string& error : errors) EXPECT_NE(error.find("replaced"), std::string::npos) << error;
  // The newest of each still answers (on its thread; without the ads SDK
  // started there is no executor to echo it on the main thread).
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "RewardedAd.OnAdLoaded");
  EXPECT_EQ(events[1]["event"], "BannerAd.OnAdLoaded");
  // The second banner's size is the second size object seen.
  bool secondSize = false;
  for (const Json& line : out) {
    if (line.value("java", "") == "com.velmora.sdk.ads.bridge.banner.BridgeBannerAd.create" &&
        line["args"][1] == Json{{"ref", "com.velmora.sdk.ads.core.banner.BannerAdSize#2"}}) {
      secondSize = true;
    }
  }
  EXPECT_TRUE(secondSize);
}

}  // namespace
}  // namespace orvex::coretest
