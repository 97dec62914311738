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
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "com.skyhop.engine.SkyhopPlayerActivity.currentActivity");
  EXPECT_EQ(names[1], "com.velmora.sdk.ads.VelmoraAds.initialize");
  EXPECT_EQ(out[1]["args"][1], nullptr);  // no settings object
  std::vector<Json> events;
  for (const Json& line : out)
    if (line.contains("event")) events.push_back(line);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["thread"], "worker");
  EXPECT_EQ(events[1]["thread"], "main");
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

}  // namespace
}  // namespace orvex::coretest
