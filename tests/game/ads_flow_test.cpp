// The game's adverts, driven through the script runner over the recording
// bridge: the ads layer's Java traffic comes out as {"java": ...} lines and
// "java" input lines call the listeners from another thread, as the Java
// SDK does. Each test starts the ads SDK the way the game does (the game
// SDK's initialisation), then plays the listener calls it is about.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_runs.h"
#include "bridge/runtime_testing.h"
#include "engine/headless_app.h"
#include "sdk/core/orvex_testing.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kBannerClass = "com.velmora.sdk.ads.bridge.banner.BridgeBannerAd";
constexpr const char* kInterstitialClass = "com.velmora.sdk.ads.bridge.interstitial.BridgeInterstitialAd";

/// The game SDK has initialised; the ads SDK starts and completes with one
/// ready adapter, so the banner and the interstitial are requested.
const std::vector<std::string> kAdsStarted = {
    R"({"message": "InitializationCompleted", "arg": ""})",
    R"({"java": {"proxy": "com.velmora.sdk.ads.initialization.OnVelmoraAdsInitializationCompleted", "method": "onInitializationCompleted", "args": [{"initStatus": {"com.x.Net": {"name": "Net", "description": "d", "ready": true}, "com.x.Med": {"name": "Med", "description": "d", "ready": false}}}]}})",
};

std::string BannerCall(const std::string& method, const std::string& args = "[]") {
  return R"({"java": {"proxy": "com.velmora.sdk.ads.bridge.banner.BridgeBannerAdListener", "method": ")" + method +
         R"(", "args": )" + args + "}}";
}
std::string InterstitialCall(const std::string& method, const std::string& args = "[]") {
  return R"({"java": {"proxy": "com.velmora.sdk.ads.bridge.BridgeBaseAdListener", "method": ")" + method +
         R"(", "args": )" + args + "}}";
}
const std::string kNoFill = R"([{"adError": {"code": "NO_FILL", "message": "none", "context": "22358747"}}])";

class AdsFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge::testing::ResetRuntime();
    orvex::testing::ResetOrvexForTests();
  }
  void TearDown() override {
    orvex::testing::ResetOrvexForTests();
    bridge::testing::ResetRuntime();
  }

  /// Runs `lines` (after `before`, usually the ads start) and returns the output lines.
  std::vector<Json> Run(const std::vector<std::string>& lines, std::vector<std::string> before = kAdsStarted) {
    app::RunOptions options;
    options.app = engine::HeadlessApp::DefaultOptions();
    options.app.seed = 3;
    std::string script;
    for (const std::string& line : before) script += line + "\n";
    for (const std::string& line : lines) script += line + "\n";
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(app::RunScript(options, in, out, std::nullopt, 1), 0);
    output_ = out.str();
    std::vector<Json> parsed;
    std::istringstream text(output_);
    for (std::string line; std::getline(text, line);) parsed.push_back(Json::parse(line));
    return parsed;
  }

  /// Index of the first line from `from` on that is the Java member `member`, or -1.
  static int Java(const std::vector<Json>& lines, const std::string& member, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      if (lines[static_cast<size_t>(i)].value("java", "") == member) return i;
    }
    return -1;
  }
  static int Log(const std::vector<Json>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      if (lines[static_cast<size_t>(i)].value("log", "") == text) return i;
    }
    return -1;
  }
  static int Count(const std::vector<Json>& lines, const std::string& member) {
    int n = 0;
    for (const Json& line : lines) n += line.value("java", "") == member ? 1 : 0;
    return n;
  }
  static int Errors(const std::vector<Json>& lines) {
    int n = 0;
    for (const Json& line : lines) n += line.contains("error") ? 1 : 0;
    return n;
  }

  std::string output_;
};

TEST_F(AdsFlowTest, ConsentComesFromTheStoredPrivacyAnswer) {
  struct Case {
    const char* prefs;  // the line storing the answer, or "" for none
    bool consent;
  };
  const Case cases[] = {
      {"", false},  // no answer stored: no user consent
      {R"({"prefs": {"appPrivacyPolicyStatus": 1}})", true},
      {R"({"prefs": {"appPrivacyPolicyStatus": 0}})", false},
      {R"({"prefs": {"appPrivacyPolicyStatus": 3}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefs);
    std::vector<std::string> before;
    if (*c.prefs != '\0') before.push_back(c.prefs);
    before.push_back(kAdsStarted[0]);
    const auto lines = Run({}, before);
    const int start = Log(lines, "Start Initializing the Velmora Ads SDK");
    const int consent = Java(lines, "com.velmora.sdk.ads.utils.settings.Settings.setWithUserConsent", start);
    ASSERT_GE(start, 0) << output_;
    ASSERT_GT(consent, start) << output_;
    EXPECT_EQ(lines[static_cast<size_t>(consent)]["args"], Json::array({c.consent}));
    // The other four settings are fixed: no consent string, not child-directed, live adverts, debug on.
    const std::pair<const char*, Json> fixed[] = {{"setGdprConsentString", ""},
                                                  {"setCOPPACompliant", false},
                                                  {"setTestModeEnabled", false},
                                                  {"setDebugModeEnabled", true}};
    for (const auto& [setter, value] : fixed) {
      const int at = Java(lines, std::string("com.velmora.sdk.ads.utils.settings.Settings.") + setter, consent);
      ASSERT_GT(at, consent) << setter;
      EXPECT_EQ(lines[static_cast<size_t>(at)]["args"], Json::array({value})) << setter;
    }
    EXPECT_GT(Java(lines, "com.velmora.sdk.ads.VelmoraAds.initialize", consent), consent);
  }
}

TEST_F(AdsFlowTest, CompletionLogsEachAdapterThenRequestsBannerAndInterstitial) {
  const auto lines = Run({});
  EXPECT_EQ(Errors(lines), 0) << output_;
  const int net = Log(lines, "AdapterName: com.x.Net AdapterStatus: Ready");
  const int med = Log(lines, "AdapterName: com.x.Med AdapterStatus: NotReady");
  ASSERT_GE(net, 0) << output_;
  EXPECT_GT(med, net);
  const int request = Log(lines, "[GameController]RequestBannerAd", med);
  ASSERT_GT(request, med);
  // The banner: unit 22358747, 320 x 50, at the bottom (1), then loaded.
  const int create = Java(lines, std::string(kBannerClass) + ".create", request);
  ASSERT_GT(create, request);
  EXPECT_EQ(lines[static_cast<size_t>(create)]["args"][0], "22358747");
  EXPECT_EQ(lines[static_cast<size_t>(create)]["args"][2], 1);
  const int size = Java(lines, "com.velmora.sdk.ads.core.banner.BannerAdSize.<init>", request);
  EXPECT_EQ(lines[static_cast<size_t>(size)]["args"], Json::array({320, 50}));
  const int loadBanner = Java(lines, std::string(kBannerClass) + ".loadAd", create);
  EXPECT_GT(loadBanner, create);
  // The interstitial: the same unit as video and as static advert, then loaded.
  const int interstitial = Java(lines, std::string(kInterstitialClass) + ".create", loadBanner);
  ASSERT_GT(interstitial, loadBanner);
  EXPECT_EQ(lines[static_cast<size_t>(interstitial)]["args"], Json::array({"22371036", "22371036"}));
  EXPECT_GT(Log(lines, "Load Interstitial Ad", interstitial), interstitial);
  EXPECT_GT(Java(lines, std::string(kInterstitialClass) + ".load", interstitial), interstitial);
}

TEST_F(AdsFlowTest, LoadedBannerShowsWithItsFramesUnlessAPanelCoversIt) {
  // Loaded on the start screen: shown, and both frames appear.
  auto frameLine = [](const std::vector<Json>& out, int from) {
    for (int i = from; i < static_cast<int>(out.size()); ++i)
      if (out[static_cast<size_t>(i)].value("object", "") == "bannerContainer") return i;
    return -1;
  };
  auto lines = Run({BannerCall("onAdLoaded"), R"({"dump": "bannerContainer"})"});
  int loaded = Log(lines, "Banner Ad Loaded");
  ASSERT_GE(loaded, 0) << output_;
  EXPECT_GT(Log(lines, "OnAdAvailableBanner", loaded), loaded);
  EXPECT_GT(Java(lines, std::string(kBannerClass) + ".show", loaded), loaded);
  ASSERT_GT(frameLine(lines, loaded), loaded);
  EXPECT_EQ(lines[static_cast<size_t>(frameLine(lines, loaded))]["active"], true) << output_;

  // Loaded while the shop is open: not shown, the frame stays hidden; a new
  // banner is requested when the shop closes.
  lines = Run({R"({"click": "shopButton"})", BannerCall("onAdLoaded"), R"({"dump": "bannerContainer"})",
               R"({"click": "ToggleShop"})"});
  loaded = Log(lines, "Banner Ad Loaded");
  ASSERT_GE(loaded, 0) << output_;
  EXPECT_GT(Log(lines, "OnAdAvailableBanner", loaded), loaded);
  EXPECT_EQ(Java(lines, std::string(kBannerClass) + ".show", loaded), -1) << output_;
  const int frame = frameLine(lines, loaded);
  ASSERT_GT(frame, loaded);
  EXPECT_EQ(lines[static_cast<size_t>(frame)]["active"], false);
  const int destroyed = Java(lines, std::string(kBannerClass) + ".destroy", frame);
  ASSERT_GT(destroyed, frame) << "closing the shop replaces the banner";
  EXPECT_GT(Java(lines, std::string(kBannerClass) + ".loadAd", destroyed), destroyed);
}

TEST_F(AdsFlowTest, HighScoresHideTheBannerAndANewOneIsRequestedWhenTheyClose) {
  const auto lines = Run({BannerCall("onAdLoaded"), R"({"click": "highScoreButton"})",
                          // a late load while the panel is open is not shown over it
                          BannerCall("onAdLoaded"), R"({"click": "ToggleHighScores"})"});
  EXPECT_EQ(Errors(lines), 0) << output_;
  const int shown = Java(lines, std::string(kBannerClass) + ".show");
  const int hidden = Java(lines, std::string(kBannerClass) + ".hide", shown);
  ASSERT_GT(hidden, shown) << output_;
  const int secondLoad = Log(lines, "Banner Ad Loaded", hidden);
  ASSERT_GT(secondLoad, hidden);
  const int destroy = Java(lines, std::string(kBannerClass) + ".destroy", secondLoad);
  ASSERT_GT(destroy, secondLoad) << output_;
  EXPECT_EQ(Java(lines, std::string(kBannerClass) + ".show", hidden), -1) << "shown under the high scores";
  // Closing made a new banner and loaded it.
  EXPECT_GT(Java(lines, std::string(kBannerClass) + ".<init>", destroy), destroy);
  EXPECT_GT(Java(lines, std::string(kBannerClass) + ".loadAd", destroy), destroy);
  EXPECT_EQ(Count(lines, std::string(kBannerClass) + ".<init>"), 2);
}

TEST_F(AdsFlowTest, EachBannerFailureRetriesThirtySecondsLater) {
  const std::string init = std::string(kBannerClass) + ".<init>";
  const auto lines = Run({
      BannerCall("onAdFailedToLoad", kNoFill), R"({"dump": "bannerContainer"})",
      R"({"advance": 29.9})", R"({"dump": "marker1"})",  // no retry yet
      R"({"advance": 0.2})", R"({"dump": "marker2"})",   // the first retry
      BannerCall("onAdFailedToLoad", kNoFill),
      R"({"advance": 29.9})", R"({"dump": "marker3"})",
      R"({"advance": 0.2})", R"({"dump": "marker4"})",   // the second retry
  });
  auto marker = [&](const std::string& name) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      if (lines[static_cast<size_t>(i)].value("object", "") == name) return i;
    }
    return -1;
  };
  auto creates = [&](int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i) n += lines[static_cast<size_t>(i)].value("java", "") == init ? 1 : 0;
    return n;
  };
  const int failed = Log(lines, "errorCode: NO_FILL message: none errorContext: 22358747");
  ASSERT_GE(failed, 0) << output_;
  const int frame = marker("bannerContainer");
  ASSERT_GT(frame, failed);
  EXPECT_EQ(lines[static_cast<size_t>(frame)]["active"], false) << "the frame is hidden while there is no banner";
  EXPECT_EQ(creates(failed, marker("marker1")), 0);
  EXPECT_EQ(creates(marker("marker1"), marker("marker2")), 1);
  EXPECT_EQ(creates(marker("marker2"), marker("marker3")), 0);
  EXPECT_EQ(creates(marker("marker3"), marker("marker4")), 1);
  EXPECT_GT(Log(lines, "errorCode: NO_FILL message: none errorContext: 22358747", marker("marker2")), marker("marker2"))
      << "the second failure was logged";
}

TEST_F(AdsFlowTest, InterstitialButtonShowsOnlyALoadedInterstitialAndReloadsAfterIt) {
  const std::string init = std::string(kInterstitialClass) + ".<init>";
  const std::string show = std::string(kInterstitialClass) + ".show";
  const std::string destroy = std::string(kInterstitialClass) + ".destroy";
  // Pressed before the load: the pending interstitial is replaced, nothing is shown.
  auto lines = Run({R"({"click": "interstitialButton"})"});
  int press = Java(lines, destroy);
  ASSERT_GE(press, 0) << output_;
  EXPECT_EQ(Count(lines, init), 2);
  EXPECT_EQ(Count(lines, show), 0);
  // The replaced one's listener is gone with it; the new one still loads and shows.
  lines = Run({R"({"click": "interstitialButton"})",
               R"({"java": {"proxy": "com.velmora.sdk.ads.bridge.BridgeBaseAdListener#1", "method": "onAdLoaded", "args": []}})",
               InterstitialCall("onAdLoaded"), R"({"click": "interstitialButton"})"});
  EXPECT_EQ(Errors(lines), 1) << output_;  // the first listener belonged to the replaced interstitial
  EXPECT_EQ(Count(lines, show), 1) << output_;
  // Closed, or failing to display: a new interstitial loads at once.
  for (const std::string& end :
       {InterstitialCall("onAdClosed"), InterstitialCall("onAdFailedToDisplay", kNoFill)}) {
    SCOPED_TRACE(end);
    lines = Run({InterstitialCall("onAdLoaded"), R"({"click": "interstitialButton"})", end});
    const int shown = Java(lines, show);
    ASSERT_GE(shown, 0) << output_;
    const int replaced = Java(lines, destroy, shown);
    ASSERT_GT(replaced, shown) << output_;
    EXPECT_GT(Java(lines, std::string(kInterstitialClass) + ".load", replaced), replaced);
  }
  // A failed load waits for the next press, which loads again.
  lines = Run({InterstitialCall("onAdFailedToLoad", kNoFill), R"({"frames": 5})"});
  EXPECT_EQ(Count(lines, init), 1) << output_;
}

TEST_F(AdsFlowTest, ResponseRecordsAskingForAnAdvertShowTheInterstitial) {
  struct Case {
    const char* response;
    bool shows;
  };
  const Case cases[] = {
      {R"({"type": "advertisement", "action": "show"})", true},
      {R"({"type": "  ADVERTISEMENT\t", "action": "show"})", true},
      {R"({"type": "Advertisement", "action": "Show"})", false},
      {R"({"type": "advertisement", "action": " show"})", false},
      {R"({"type": "advert", "action": "show"})", false},
      {R"({"action": "show"})", false},
      {R"({"type": "advertisement"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.response);
    const Json message{{"message", "OnResponseReceived"}, {"arg", c.response}};
    const auto lines = Run({InterstitialCall("onAdLoaded"), message.dump()});
    EXPECT_EQ(Log(lines, "Showing ad based on Vexo response") >= 0, c.shows) << output_;
    EXPECT_EQ(Count(lines, std::string(kInterstitialClass) + ".show"), c.shows ? 1 : 0);
  }
}

// Over the local native side the host's ads library serves the adverts and
// draws them; headless, its delays run in game time, so a script's
// "advance" gives an advert time to load. The bundles' download offer may or
// may not be up by then (it waits on real HTTP requests); it covers none of
// the controls used here, so the script does not answer it.
TEST_F(AdsFlowTest, OverTheLocalNativeSideTheBannerAndTheInterstitialAppear) {
  app::RunOptions options;
  options.app = engine::HeadlessApp::DefaultOptions();
  options.app.seed = 4;
  options.native = app::NativeSide::Host;
  std::istringstream in(
      "{\"advance\": 0.5}\n{\"click\": \"privacyAcceptButton\"}\n{\"advance\": 3}\n"
      "{\"dump\": \"velmoraBannerAd\"}\n{\"dump\": \"bannerContainer\"}\n"
      "{\"click\": \"interstitialButton\"}\n{\"frames\": 3}\n{\"dump\": \"velmoraFullScreenAd\"}\n"
      "{\"advance\": 6}\n{\"click\": \"velmoraAdCloseButton\"}\n{\"advance\": 2}\n"
      "{\"dump\": \"velmoraFullScreenAd\"}\n");
  std::ostringstream out;
  ASSERT_EQ(app::RunScript(options, in, out, std::nullopt, 1), 0);
  std::vector<Json> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
  EXPECT_EQ(Errors(lines), 0) << out.str();
  std::vector<Json> dumps;
  for (const Json& line : lines)
    if (line.contains("object")) dumps.push_back(line);
  ASSERT_EQ(dumps.size(), 4u) << out.str();
  EXPECT_EQ(dumps[0]["active"], true) << "the banner is drawn";
  EXPECT_EQ(dumps[1]["active"], true) << "with its frame";
  EXPECT_EQ(dumps[2]["active"], true) << "the interstitial covers the screen";
  EXPECT_EQ(dumps[3]["active"], false) << "and is gone once closed";
  const int closed = Log(lines, "OnAdClosed");
  ASSERT_GE(closed, 0) << out.str();
  EXPECT_GT(Log(lines, "Load Interstitial Ad", closed), closed) << "a new interstitial loads after the close";
  EXPECT_GT(Log(lines, "_interstitialAd Loaded", closed), closed);
}

// Headless, the library's delays run in game time: the banner appears in
// the same frame on every run with the same seed, a few tenths of a game
// second after the ads SDK starts, however fast the frames run.
TEST_F(AdsFlowTest, OverTheLocalNativeSideTheBannerComesInTheSameFrameEveryRun) {
  auto firstFrameWithBanner = [this] {
    TearDown();
    SetUp();
    app::RunOptions options;
    options.app = engine::HeadlessApp::DefaultOptions();
    options.app.seed = 6;
    options.native = app::NativeSide::Host;
    std::string script = "{\"advance\": 0.5}\n{\"click\": \"privacyAcceptButton\"}\n";
    for (int i = 0; i < 180; ++i) script += "{\"frames\": 1}\n{\"dump\": \"velmoraBannerAd\"}\n";
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(app::RunScript(options, in, out, std::nullopt, 1), 0);
    std::istringstream text(out.str());
    int frame = 0;
    for (std::string line; std::getline(text, line);) {
      const Json parsed = Json::parse(line);
      if (parsed.value("object", "") != "velmoraBannerAd") continue;
      ++frame;
      if (parsed["active"] == true) return frame;
    }
    return -1;
  };
  const int first = firstFrameWithBanner();
  EXPECT_GT(first, 1) << "an advert takes its load delay";
  EXPECT_LT(first, 180) << "and comes within three game seconds";
  EXPECT_EQ(firstFrameWithBanner(), first);
}

}  // namespace
