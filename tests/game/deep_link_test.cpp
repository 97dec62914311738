// Links that opened the game: which address is read, and when a reward
// token is claimed.
#include "game/app_link_result.h"
#include "game/game_controller.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

// Hands AppLinkResult values straight to the controller's DeepLinkCallback and judges the outcome
// from the recorded native calls and the captured log. The log is emptied before each callback, so
// that start-up lines and earlier cases cannot count. The first test fixes when claimToken runs
// and with which arguments; the second plants a marker string in links and raw results and
// searches every log line for it.
class DeepLinkTest : public GameFixture {};

TEST_F(DeepLinkTest, ClaimsATokenOnlyWithAReward) {
  struct Case {
    const char* name;
    std::optional<std::string> url;
    std::optional<std::string> target;
    bool claimed;
    // Independent of claimed: a link with a token but no reward is logged as detected and still
    // claims nothing.
    bool detected;
  };
  const Case cases[] = {
      {"url without query", "skyhop://token=T%201&reward=stars", std::nullopt, true, true},
      {"url with query: the target is read", "skyhop://open?x=1", "skyhop://token=T%201&reward=stars", true, true},
      {"target with query", std::nullopt, "https://skyhop.example/r?token=T%201&reward=1", true, true},
      {"no reward", "skyhop://token=T%201", std::nullopt, false, true},
      {"empty token", "skyhop://token=&reward=stars", std::nullopt, false, true},
      {"url with query and no target", "skyhop://open?token=T%201&reward=1", std::nullopt, false, true},
      {"nothing", "", "", false, false},
  };
  for (const Case& c : cases) {
    // gtest has already run SetUp for the test body, so each case takes that down first and then
    // starts with a fresh runtime, app and log.
    TearDown();
    SetUp();
    Build();
    Java().Clear();
    Logs().Clear();
    Game().DeepLinkCallback(AppLinkResult{c.url, c.target, "result"});
    const auto claims = CallsOf("claimToken");
    EXPECT_EQ(claims.size(), c.claimed ? 1u : 0u) << c.name;
    if (!claims.empty()) {
      // The claim carries the decoded token: T%201 in the link becomes T 1.
      EXPECT_EQ(claims[0].args, (std::vector<bridge::JValue>{S("T 1"), S("deeplink")})) << c.name;
    }
    EXPECT_EQ(Logged("FB DeeplinkCallback: result"), 1) << c.name;
    EXPECT_EQ(Logs().Contains("FB Deeplink detected: "), c.detected) << c.name;
    if (c.name == std::string("url without query")) {
      EXPECT_EQ(Logged("FB Deeplink detected: skyhop://token=&reward="), 1);
    }
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find("T%201"), std::string::npos) << line;
  }
}

// Tokens never reach the log, whatever form the link or the raw result
// gives them in: each case hides the canary somewhere it could leak.
TEST_F(DeepLinkTest, TokensNeverReachTheLog) {
  Build();
  const std::string canary = "CANARY7Q";
  struct Case {
    const char* name;
    std::optional<std::string> url;
    std::string raw;
  };
  const std::vector<Case> cases = {
      {"raw token member", std::nullopt, R"({"token":"CANARY7Q"})"},
      {"raw token member of an object", std::nullopt, R"({"data":{"Reward_Token":{"v":"CANARY7Q"}}})"},
      {"raw url string", std::nullopt, R"({"url":"skyhop://open?token=CANARY7Q&reward=1"})"},
      {"raw array of links", std::nullopt, R"([{"target_url":"x://y?a=1&token=?CANARY7Q#k"}])"},
      {"raw text that is not JSON", std::nullopt, "url=skyhop://token=?CANARY7Q"},
      {"token value starting with ?", "skyhop://token=?CANARY7Q&reward=1", "r"},
      {"token value holding ?", "skyhop://token=a?CANARY7Q&reward=1", "r"},
      {"fragment", "skyhop://open#?token=CANARY7Q", "r"},
  };
  Build();
  for (const Case& c : cases) {
    Logs().Clear();
    Game().DeepLinkCallback(AppLinkResult{c.url, std::nullopt, c.raw});
    // Without this check, a callback that logged nothing would pass the search for the marker
    // below.
    EXPECT_TRUE(Logs().Contains("FB DeeplinkCallback: ")) << c.name;
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find(canary), std::string::npos) << c.name << ": " << line;
  }
  // What is not a secret stays readable.
  Logs().Clear();
  Game().DeepLinkCallback(AppLinkResult{std::nullopt, std::nullopt, R"({"url":"skyhop://open?token=X","ok":true})"});
  EXPECT_EQ(Logged(R"(FB DeeplinkCallback: {"url":"skyhop://open?token=","ok":true})"), 1);
}

}  // namespace
}  // namespace skyhop::gametest
