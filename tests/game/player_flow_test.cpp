// What a player meets in the game, played through the script runner (the
// `--headless --script` path) and, where a script cannot see it, the
// fixture: the quit panel's pause, developer mode, PLAY is not a flight
// tap, escape under another screen, the ground, the start hint, the daily
// bonus's reward, and the click that waits for a dialog's first frame.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_runs.h"
#include "bridge/runtime_testing.h"
#include "engine/audio/audio_source.h"
#include "engine/headless_app.h"
#include "engine/png_codec.h"
#include "engine/sdl/font_cache.h"
#include "game/game_controller.h"
#include "sdk/core/orvex_testing.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

using Json = nlohmann::ordered_json;

class PlayerFlowScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge::testing::ResetRuntime();
    orvex::testing::ResetOrvexForTests();
  }
  void TearDown() override {
    orvex::testing::ResetOrvexForTests();
    bridge::testing::ResetRuntime();
  }

  static app::RunOptions Options(app::NativeSide native = app::NativeSide::Script, bool developer = false) {
    app::RunOptions options;
    options.app = engine::HeadlessApp::DefaultOptions();
    options.app.seed = 5;
    options.native = native;
    options.developer = developer;
    return options;
  }
  /// Runs `script` and returns its output lines; every line must be JSON and
  /// none an error.
  static std::vector<Json> Run(const std::string& script, const app::RunOptions& options) {
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(app::RunScript(options, in, out, std::nullopt, 1), 0);
    std::vector<Json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) {
      lines.push_back(Json::parse(line));
      EXPECT_FALSE(lines.back().contains("error")) << line;
    }
    return lines;
  }
  /// The dump lines of `object`, in order.
  static std::vector<Json> Dumps(const std::vector<Json>& lines, const std::string& object) {
    std::vector<Json> found;
    for (const Json& l : lines) {
      if (l.value("object", "") == object) found.push_back(l);
    }
    return found;
  }
  /// Index of the first line matching `match` at or after `from`, or -1.
  template <class Match>
  static int Find(const std::vector<Json>& lines, Match match, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      if (match(lines[static_cast<size_t>(i)])) return i;
    }
    return -1;
  }
  static bool IsLog(const Json& l, const std::string& text) { return l.value("log", "") == text; }
  static bool IsCall(const Json& l, const std::string& method) { return l.value("call", "") == method; }
  static bool IsDump(const Json& l, const std::string& object) { return l.value("object", "") == object; }
};

TEST_F(PlayerFlowScriptTest, TheQuitPanelHoldsTheFlightAndKeepFlyingGoesOnFromThere) {
  const std::vector<Json> lines = Run(
      "{\"click\": \"StartNewGame\"}\n{\"tap\": true}\n{\"key\": \"escape\"}\n{\"advance\": 6}\n"
      "{\"dump\": \"quitGamePanel\"}\n{\"dump\": \"gameoverPanel\"}\n{\"dump\": \"ingamePanel\"}\n"
      "{\"click\": \"CloseQuitGamePanel\"}\n{\"dump\": \"quitGamePanel\"}\n{\"advance\": 4}\n"
      "{\"dump\": \"gameoverPanel\"}\n",
      Options());
  const int paused = Find(lines, [](const Json& l) { return IsDump(l, "quitGamePanel"); });
  ASSERT_GE(paused, 0);
  EXPECT_TRUE(lines[static_cast<size_t>(paused)]["active"].get<bool>());
  // Six seconds behind the panel and the untapped plane has not crashed.
  const int over = Find(lines, [](const Json& l) { return IsLog(l, "GameOver"); });
  ASSERT_GT(over, paused) << "the game ended behind the quit panel";
  const std::vector<Json> gameOver = Dumps(lines, "gameoverPanel");
  ASSERT_EQ(gameOver.size(), 2u);
  EXPECT_FALSE(gameOver[0]["active"].get<bool>());
  EXPECT_TRUE(Dumps(lines, "ingamePanel")[0]["active"].get<bool>());
  EXPECT_FALSE(Dumps(lines, "quitGamePanel")[1]["active"].get<bool>());
  // Resumed, the flight goes on where it stood and ends on the ground.
  EXPECT_TRUE(gameOver[1]["active"].get<bool>());
}

TEST_F(PlayerFlowScriptTest, DeveloperKeysWorkOnlyInDeveloperMode) {
  struct Case {
    bool developer;
    std::string settings;  // settings file text, or "" for none
    bool paid;
  };
  const Case cases[] = {
      {false, "", false},
      {true, "", true},
      {false, R"({"developerMode": true})", true},
      {false, R"({"developerMode": false})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.developer ? "--developer " : "") + c.settings);
    TearDown();
    SetUp();
    app::RunOptions options = Options(app::NativeSide::Script, c.developer);
    std::filesystem::path file;
    if (!c.settings.empty()) {
      file = std::filesystem::temp_directory_path() / ("skyhop-developer-" + std::to_string(::getpid()) + ".json");
      std::ofstream(file) << c.settings;
      options.app.settingsFile = file;
    }
    const std::vector<Json> lines = Run("{\"key\": \"S\"}\n{\"key\": \"D\"}\n", options);
    if (!file.empty()) std::filesystem::remove(file);
    const int stars = Find(lines, [](const Json& l) { return IsCall(l, "addCurrencyToWallet"); });
    if (!c.paid) {
      EXPECT_EQ(stars, -1);
      continue;
    }
    ASSERT_GE(stars, 0);
    EXPECT_EQ(lines[static_cast<size_t>(stars)]["args"],
              Json::parse(R"([25,10,"debug","gamecontroller",null,null,null])"));
    const int diamonds = Find(lines, [](const Json& l) { return IsCall(l, "addCurrencyToWallet"); }, stars + 1);
    ASSERT_GT(diamonds, stars);
    EXPECT_EQ(lines[static_cast<size_t>(diamonds)]["args"][0], 28);
  }
}

TEST_F(PlayerFlowScriptTest, PressingPlayIsNotAFlightTap) {
  // PLAY, then nine taps: nine flight taps, one short of a tapper.
  std::string script = "{\"click\": \"StartNewGame\"}\n";
  for (int i = 0; i < 9; ++i) script += "{\"tap\": true}\n{\"advance\": 0.3}\n";
  script += "{\"advance\": 5}\n";
  const std::vector<Json> lines = Run(script, Options());
  const int tappers = Find(lines, [](const Json& l) { return IsCall(l, "addItemToInventory"); });
  ASSERT_GE(tappers, 0) << "the game did not end";
  EXPECT_EQ(lines[static_cast<size_t>(tappers)]["args"][0], 100077);
  EXPECT_EQ(lines[static_cast<size_t>(tappers)]["args"][1], 0);
}

TEST_F(PlayerFlowScriptTest, TheGroundIsDrawnAndEndsTheFlightWhereThePlaneTouchesIt) {
  const std::vector<Json> lines = Run(
      "{\"dump\": \"GroundStrip0\"}\n{\"dump\": \"GroundStrip1\"}\n{\"click\": \"StartNewGame\"}\n"
      "{\"advance\": 1.2}\n{\"dump\": \"gameoverPanel\"}\n",
      Options());
  EXPECT_TRUE(Dumps(lines, "GroundStrip0")[0]["active"].get<bool>());
  EXPECT_TRUE(Dumps(lines, "GroundStrip1")[0]["active"].get<bool>());
  // An untapped plane reaches the ground in under a second; the game-over
  // panel shows then, not two seconds after.
  EXPECT_TRUE(Dumps(lines, "gameoverPanel")[0]["active"].get<bool>());
}

TEST_F(PlayerFlowScriptTest, TheStartPanelSaysWhatStartsAGame) {
  const std::vector<Json> lines = Run("{\"dump\": \"Hint\"}\n", Options());
  const std::string hint = Dumps(lines, "Hint").at(0)["text"].get<std::string>();
  EXPECT_NE(hint.find("PLAY"), std::string::npos) << hint;
}

TEST_F(PlayerFlowScriptTest, EscapeActsOnTheTopmostScreenOnly) {
  // The documented recipe: the first line clicks the consent dialog's button.
  const std::vector<Json> lines = Run(
      "{\"key\": \"escape\"}\n{\"dump\": \"quitGamePanel\"}\n{\"click\": \"privacyAcceptButton\"}\n"
      "{\"dump\": \"quitGamePanel\"}\n{\"key\": \"escape\"}\n{\"dump\": \"quitGamePanel\"}\n",
      Options(app::NativeSide::Host));
  const std::vector<Json> quit = Dumps(lines, "quitGamePanel");
  ASSERT_EQ(quit.size(), 3u);
  EXPECT_FALSE(quit[0]["active"].get<bool>()) << "escape under the consent dialog reached the game";
  EXPECT_FALSE(quit[1]["active"].get<bool>()) << "the quit panel came up after the dialog was answered";
  EXPECT_TRUE(quit[2]["active"].get<bool>()) << "with nothing over the game, escape opens the quit panel";
}

TEST_F(PlayerFlowScriptTest, TheNativeHostRecipeClicksTheConsentDialogOnItsFirstLine) {
  const std::vector<Json> lines = Run("{\"click\": \"privacyAcceptButton\"}\n{\"dump\": \"privacyAcceptButton\"}\n",
                                      Options(app::NativeSide::Host));
  ASSERT_EQ(Dumps(lines, "privacyAcceptButton").size(), 1u);
  EXPECT_FALSE(Dumps(lines, "privacyAcceptButton")[0]["active"].get<bool>()) << "the dialog is still up";
}

TEST_F(PlayerFlowScriptTest, CollectingTheDailyBonusShowsTheRewardAndPutsTheButtonAway) {
  const std::vector<Json> lines = Run(
      "{\"click\": \"privacyAcceptButton\"}\n{\"advance\": 1}\n{\"dump\": \"dailyBonusButton\"}\n"
      "{\"click\": \"dailyBonusButton\"}\n{\"click\": \"dailyBonusCollectButton\"}\n{\"frames\": 2}\n"
      "{\"dump\": \"dailyBonusRewardText\"}\n{\"dump\": \"dailyBonusButton\"}\n{\"advance\": 4}\n"
      "{\"dump\": \"dailyBonusRewardText\"}\n",
      Options(app::NativeSide::Host));
  ASSERT_TRUE(Dumps(lines, "dailyBonusButton").at(0)["active"].get<bool>()) << "no daily bonus offered";
  const std::vector<Json> reward = Dumps(lines, "dailyBonusRewardText");
  ASSERT_EQ(reward.size(), 2u);
  EXPECT_TRUE(reward[0]["active"].get<bool>());
  EXPECT_EQ(reward[0]["text"], "+20 stars");
  EXPECT_FALSE(Dumps(lines, "dailyBonusButton").at(1)["active"].get<bool>());
  EXPECT_FALSE(reward[1]["active"].get<bool>()) << "the reward stays up";
}

/// The separate light (white) shapes in a region of a picture, cut at empty
/// columns: glyphs drawn as boxes for missing characters are all one shape.
int DistinctLightShapes(const engine::RgbaImage& image, int x0, int y0, int x1, int y1) {
  std::set<std::vector<bool>> shapes;
  std::vector<bool> piece;
  int columns = 0;
  auto finish = [&] {
    if (columns >= 3) shapes.insert(piece);
    piece.clear();
    columns = 0;
  };
  for (int x = x0; x < x1; ++x) {
    std::vector<bool> column;
    bool any = false;
    for (int y = y0; y < y1; ++y) {
      const uint8_t* p = image.At(x, y);
      column.push_back(p[0] > 230 && p[1] > 230 && p[2] > 230);
      any = any || column.back();
    }
    if (!any) {
      finish();
      continue;
    }
    piece.insert(piece.end(), column.begin(), column.end());
    ++columns;
  }
  finish();
  return static_cast<int>(shapes.size());
}

TEST_F(PlayerFlowScriptTest, UnderAChineseLocaleTheConsentDialogShowsRealGlyphs) {
  if (!std::filesystem::exists(engine::FontCache::kFallbackFile)) {
    GTEST_SKIP() << engine::FontCache::kFallbackFile << " is not installed (./dev installs it)";
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyhop-zh-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto shot = [&](bool fallback) {
    TearDown();
    SetUp();
    app::RunOptions options = Options(app::NativeSide::Host);
    options.app.environment = [](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "LANG") return std::string("zh_CN.UTF-8");
      return std::nullopt;
    };
    engine::FontCache::SetFallbackForNewCaches(fallback);
    const std::filesystem::path file = dir / (fallback ? "with.png" : "without.png");
    EXPECT_EQ(app::RunScreenshot(options, file, 3), 0);
    engine::FontCache::SetFallbackForNewCaches(true);
    std::string error;
    return engine::PngCodec::Load(file, &error).value_or(engine::RgbaImage{});
  };
  const engine::RgbaImage with = shot(true);
  const engine::RgbaImage without = shot(false);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(with.width, 1280);
  ASSERT_EQ(without.width, 1280);
  // The dialog's title, "您的隐私", white on its blue bar.
  EXPECT_GE(DistinctLightShapes(with, 480, 110, 800, 170), 3);
  EXPECT_LE(DistinctLightShapes(without, 480, 110, 800, 170), 1) << "the comparison cannot tell boxes from glyphs";
}

// ---- what a script cannot see: the clock, the music, the plane ----

class PauseTest : public GameFixture {};

TEST_F(PauseTest, TheQuitPanelStopsGameTimeMusicAndTapsAndResumesWhereItWas) {
  Build();
  Game().StartNewGame();
  App().RunFrames(10);
  engine::AudioSource& music = *Game().backgroundMusic.Get();
  ASSERT_TRUE(music.IsPlaying());
  // The frame that reads the key has begun at full speed; from the next
  // frame on nothing moves.
  App().PressKey(engine::Key::Escape);
  ASSERT_TRUE(Game().IsPaused());
  const double time = App().GetClock().Time();
  const engine::Vector2 at = Plane().GetTransform().Position();
  const size_t obstacles = Game().listOfObsticles.size();
  const double musicAt = music.PlaybackTime();
  App().Advance(5.0);
  App().Tap();  // the space bar behind the panel does not fly
  EXPECT_DOUBLE_EQ(App().GetClock().Time(), time);
  EXPECT_TRUE(music.IsPaused());
  EXPECT_DOUBLE_EQ(music.PlaybackTime(), musicAt);
  EXPECT_NEAR(Plane().GetTransform().Position().y, at.y, 1e-4f);
  EXPECT_EQ(Game().listOfObsticles.size(), obstacles);
  EXPECT_EQ(Plane().tapperCount, 0);

  ASSERT_TRUE(App().Click("CloseQuitGamePanel"));
  EXPECT_FALSE(Game().IsPaused());
  EXPECT_TRUE(music.IsPlaying());
  App().RunFrames(3);
  EXPECT_NEAR(App().GetClock().Time(), time + 3 * App().FrameSeconds(), 1e-6);
  EXPECT_EQ(Game().CurrentState(), GameStates::InGame);

  // Escape again closes the panel the same way.
  App().PressKey(engine::Key::Escape);
  App().PressKey(engine::Key::Escape);
  EXPECT_FALSE(Game().IsPaused());
  EXPECT_FLOAT_EQ(App().GetClock().TimeScale(), 1.0f);
}

TEST_F(PauseTest, MusicTheQuitPanelDidNotPauseStaysAsItWas) {
  Build();
  engine::AudioSource& music = *Game().backgroundMusic.Get();
  music.Stop();
  App().PressKey(engine::Key::Escape);
  ASSERT_TRUE(Game().IsPaused());
  ASSERT_TRUE(App().Click("CloseQuitGamePanel"));
  EXPECT_FALSE(music.IsPlaying());
}

}  // namespace
}  // namespace skyhop::gametest
