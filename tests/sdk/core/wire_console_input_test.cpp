// The wire console's input limits and its UI lines: numbers past the range
// of what they feed and hostile nesting are one error line each (never a
// wrapped value on the wire, never a crash), and click/dump reach widgets
// through the engine's hit-testing.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/runtime_testing.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "script/wire_console.h"
#include "script/wire_operations.h"
#include "tests/sdk/core/wire_console_output.h"

namespace orvex::coretest {
namespace {

using Json = nlohmann::ordered_json;
using wiretest::ConsoleOutput;

// Selects by the presence of a key, whatever its value, and keeps the order; the tests use it for
// "error" and "call" lines.
std::vector<Json> Kind(const std::vector<Json>& lines, const char* kind) {
  std::vector<Json> kept;
  for (const Json& line : lines)
    if (line.contains(kind)) kept.push_back(line);
  return kept;
}

// Nested(2, "[", "]", "1") gives [[1]]. It loops instead of recursing, so the 20000 levels used
// below cost no stack here.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& leaf) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += leaf;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

constexpr const char* kMaxUnsigned = "18446744073709551615";     // 2^64-1, read as int64 it is -1
constexpr const char* kWrapsToIntMin = "18446744071562067968";   // 2^64-2^31, read as int64 it is INT32_MIN

// what only labels a failed check, so the message tells which kind of number slipped through.
struct RejectedLine {
  const char* what;
  std::string line;
};

TEST(WireConsoleInputTest, WholeNumbersPastTheirRangeAreOneErrorLineAndSendNothing) {
  // Held as std::string so that + can join it with the literals around it; two plain character
  // pointers cannot be added.
  const std::string max = kMaxUnsigned;
  const std::string min = kWrapsToIntMin;
  // Covers each place where a console line feeds a whole number into something narrower: op
  // arguments, step arguments, a frame count, a preference and a receiver setting.
  const std::vector<RejectedLine> cases = {
      {"an int argument", R"({"op": "SavePrivValue", "args": [)" + max + "]}"},
      {"an int argument at the bottom of the wrap", R"({"op": "SavePrivValue", "args": [)" + min + "]}"},
      {"a step int", R"({"op": "PlayerData.TransactionBuilder", "steps": [["AddCurrency", 25, )" + max +
                         R"(], ["Submit", "r", "d", "l", "t"]]})"},
      {"a custom parameter", R"({"op": "Tracking.CustomEvent", "args": ["e"], "steps": [["AddCustomParameter", "k", )" +
                                 max + R"(], ["Track"]]})"},
      {"a frame count", R"({"frames": )" + max + "}"},
      {"a preference", R"({"prefs": {"HighScore": )" + max + "}}"},
      {"a receiver setting", R"({"receiver": {"MinimumAgeRequirement": )" + max + "}}"},
  };
  for (const RejectedLine& c : cases) {
    std::vector<Json> lines = ConsoleOutput({c.line}, {"log"});
    ASSERT_FALSE(Kind(lines, "error").empty()) << c.what;
    // Searching the dumped line finds a wrapped number at any depth of the arguments. The texts
    // contain no "-1" of their own, so a hit can only come from a conversion.
    for (const Json& call : Kind(lines, "call")) {
      // A step error still lets later steps run; none of them may carry a wrapped number.
      EXPECT_EQ(call.dump().find("-1"), std::string::npos) << c.what << ": " << call.dump();
      EXPECT_EQ(call.dump().find("-2147483648"), std::string::npos) << c.what << ": " << call.dump();
    }
  }
}

TEST(WireConsoleInputTest, NumbersInRangeStillPass) {
  // The two ends of the int range, so a range check that is off by one on either side fails here.
  std::vector<Json> lines = ConsoleOutput({R"({"op": "SavePrivValue", "args": [2147483647]})",
                                           R"({"op": "SavePrivValue", "args": [-2147483648]})"},
                                          {"log"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Json::parse(R"({"call":"savePrivValue","args":[2147483647]})"));
  EXPECT_EQ(lines[1], Json::parse(R"({"call":"savePrivValue","args":[-2147483648]})"));
}

TEST(WireConsoleInputTest, DeepNestingIsOneErrorLineAndTheRunGoesOn) {
  // One text nests objects in a step's parameter and the other nests arrays in an op's argument,
  // so both routes into the console meet the depth limit.
  const std::vector<std::string> hostile = {
      R"({"op": "Tracking.CustomEvent", "args": ["e"], "steps": [["AddCustomParameter", "k", )" +
          Nested(20000, R"({"a":)", "}", "1") + R"(], ["Track"]]})",
      R"({"op": "MissionData.UpdateMissionProgress", "args": [)" + Nested(20000, "[", "]", "1") + "]}",
  };
  for (const std::string& line : hostile) {
    // The harmless second line shows that the console still works after the refusal. Exactly two
    // output lines means that the hostile one gave a single error and sent no call.
    std::vector<Json> lines = ConsoleOutput({line, R"({"op": "SavePrivValue", "args": [1]})"}, {"log"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].contains("error"));
    EXPECT_EQ(lines[1], Json::parse(R"({"call":"savePrivValue","args":[1]})"));
  }
}

TEST(WireConsoleInputTest, NestingDepthCountsWithoutRecursionAndStopsAtTheLimit) {
  // A scalar has depth 0 and an empty array 1. In the third text the path object, array, object,
  // array gives 4, and the shallower member c does not change that. With 300 levels and a limit of
  // 256 the answer is 257: counting stops one past the limit, which is enough for a caller to see
  // that it was exceeded.
  EXPECT_EQ(wire::NestingDepth(Json(1), 10), 0);
  EXPECT_EQ(wire::NestingDepth(Json::parse("[]"), 10), 1);
  EXPECT_EQ(wire::NestingDepth(Json::parse(R"({"a":[1,{"b":[]}],"c":{}})"), 10), 4);
  EXPECT_EQ(wire::NestingDepth(Json::parse(Nested(300, "[", "]", "")), 256), 257);
}

/// A console over an app with a small panel: a button, a toggle, a label,
/// and a cover that hides a second button.
class WireConsoleUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime is shared by the tests in the process, so it is reset before the app is made and
    // again in TearDown.
    bridge::testing::ResetRuntime();
    app_ = std::make_unique<engine::HeadlessApp>();
    engine::GameObject& root = app_->GetScene().CreateObject("canvas");
    engine::UiFactory::CreatePanel(&root, "panel", engine::UiLayout::Fill());
    engine::GameObject* panel = app_->GetScene().Find("panel");
    engine::Button& play = engine::UiFactory::CreateButton(panel, "playButton", "PLAY",
                                                          engine::UiLayout::At({0.5f, 0.5f}, {0, 0}, {200, 60}));
    // Counts presses that really reach the button, which the console's output alone would not
    // show.
    play.onClick.AddListener([this] { ++clicks_; });
    // Starts switched on, so a click that gets through is visible as "on":false in a later dump.
    engine::UiFactory::CreateToggle(panel, "soundToggle", "Sound", true,
                                    engine::UiLayout::At({0.5f, 0.5f}, {0, 120}, {200, 60}));
    engine::UiFactory::CreateLabel(panel, "scoreText", "12", engine::UiLayout::At({0.5f, 1}, {0, -40}, {200, 40}));
    engine::UiFactory::CreateButton(panel, "hiddenButton", "HIDDEN",
                                    engine::UiLayout::At({0.5f, 0.5f}, {0, -120}, {200, 60}));
    // Made after hiddenButton at the same anchor and offset, and larger, 300 by 100 against 200 by
    // 60, so it covers the button completely.
    engine::UiFactory::CreatePanel(panel, "cover", engine::UiLayout::At({0.5f, 0.5f}, {0, -120}, {300, 100}));
    engine::GameObject& off = engine::UiFactory::CreateButton(panel, "offButton", "OFF",
                                                              engine::UiLayout::At({0, 0}, {80, 80}, {100, 40}))
                                  .GetGameObject();
    // Inactive but still present, so click has to refuse it while dump can still describe it.
    off.SetActive(false);
  }
  void TearDown() override { bridge::testing::ResetRuntime(); }

  // Feeds the lines to a fresh console over the fixture's app and returns its output as JSON. The
  // inner block ends the console's life before the text is read, so output written up to its
  // destruction is included. A line that is not JSON makes the parse throw and fails the test.
  std::vector<Json> Run(const std::vector<std::string>& lines) {
    std::ostringstream out;
    {
      wire::ConsoleOptions options;
      options.app = app_.get();
      wire::WireConsole console(out, options);
      for (const std::string& line : lines) console.HandleLine(line);
    }
    std::vector<Json> parsed;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      Json value = Json::parse(line);
      // Log lines are dropped so that the tests can count and index the replies alone.
      if (!value.contains("log")) parsed.push_back(std::move(value));
    }
    return parsed;
  }

  std::unique_ptr<engine::HeadlessApp> app_;
  int clicks_ = 0;
};

TEST_F(WireConsoleUiTest, ClickPressesThroughHitTestingAndRefusesWhatItCannotReach) {
  std::vector<Json> lines = Run({
      R"({"click": "playButton"})",
      R"({"click": "soundToggle"})",
      R"({"click": "hiddenButton"})",
      R"({"click": "offButton"})",
      R"({"click": "scoreText"})",
      R"({"click": "noSuchThing"})",
      R"({"dump": "soundToggle"})",
  });
  EXPECT_EQ(clicks_, 1);
  // Seven lines in, five out: the two clicks that succeed print nothing, so lines[0] belongs to
  // hiddenButton.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0]["error"].get<std::string>().find("covered by \"cover\""), std::string::npos);
  EXPECT_TRUE(lines[1].contains("error"));  // inactive
  EXPECT_TRUE(lines[2].contains("error"));  // not a button
  EXPECT_TRUE(lines[3].contains("error"));  // missing
  EXPECT_EQ(lines[4], Json::parse(R"({"object":"soundToggle","active":true,"text":"Sound","on":false})"));
}

TEST_F(WireConsoleUiTest, DumpReportsActivityTextAndToggleState) {
  std::vector<Json> lines = Run({
      R"({"dump": "playButton"})",
      R"({"dump": "scoreText"})",
      R"({"dump": "offButton"})",
      R"({"dump": "soundToggle"})",
      R"({"dump": "panel"})",
      R"({"dump": "neverMade"})",
  });
  // "on" is null for whatever is not a toggle, and "text" is null for a panel without a label.
  // Unlike click, dump does not report an unknown name as an error: it is described as inactive
  // with no text.
  const std::vector<Json> expected = {
      Json::parse(R"({"object":"playButton","active":true,"text":"PLAY","on":null})"),
      Json::parse(R"({"object":"scoreText","active":true,"text":"12","on":null})"),
      Json::parse(R"({"object":"offButton","active":false,"text":"OFF","on":null})"),
      Json::parse(R"({"object":"soundToggle","active":true,"text":"Sound","on":true})"),
      Json::parse(R"({"object":"panel","active":true,"text":null,"on":null})"),
      Json::parse(R"({"object":"neverMade","active":false,"text":null,"on":null})"),
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(WireConsoleUiTest, WakeRunsOnceBeforeTheFirstLineThatIsNotPrefsOrReturns) {
  std::ostringstream out;
  int wakes = 0;
  int settles = 0;
  // Starts at -1 so that a wake that never ran differs from one that saw the default of 0.
  int prefsAtWake = -1;
  {
    wire::ConsoleOptions options;
    options.app = app_.get();
    // With this off, the {"receiver": {}} line below is refused with the message that the last
    // check looks for.
    options.receiverLine = false;
    // Reads the preference inside the callback, which shows that the prefs line took effect before
    // wake ran.
    options.wake = [&](wire::WireConsole& console) {
      ++wakes;
      prefsAtWake = console.App().GetPrefs().GetInt("HighScore", 0);
    };
    options.settle = [&](wire::WireConsole&) { ++settles; };
    wire::WireConsole console(out, options);
    console.HandleLine(R"({"prefs": {"HighScore": 7}})");
    console.HandleLine(R"({"returns": {"getUserId": "u"}})");
    // Checked between the two groups of lines, because the final count alone could not tell when
    // wake ran.
    EXPECT_EQ(wakes, 0);
    console.HandleLine(R"({"frames": 3})");
    console.HandleLine(R"({"advance": 0.05})");
    console.HandleLine(R"({"receiver": {}})");
    console.Finish();
  }
  // Three more lines and Finish follow the first wake, and none of them may trigger another.
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(prefsAtWake, 7);
  EXPECT_EQ(settles, 6);  // three frames, then 0.05 s as three frames of 1/60 s
  EXPECT_NE(out.str().find("has its own receiver"), std::string::npos);
}

}  // namespace
}  // namespace orvex::coretest
