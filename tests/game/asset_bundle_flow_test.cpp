// The asset-bundle flow of the game: the permission asked once per SDK user,
// the download size measured with HEAD requests, the downloads of the gold
// plane and the backgrounds, and what happens on failures. Bundles and sizes
// come from small servers on 127.0.0.1 or file:// addresses.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/bundles/bundle_archive.h"
#include "engine/game_object.h"
#include "engine/png_codec.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "engine/web/web_requests.h"
#include "game/asset_bundle_controller.h"
#include "host/native_sdk/content_server.h"
#include "tests/engine/web/web_test_support.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

using Json = nlohmann::ordered_json;
namespace webtest = engine::webtest;

// Runs the built game against canned answers and files and checks what an announcement of bundles
// sets off. A typical test prepares the server and any stored permission, calls Build(), and then
// hands the game a JSON list through Announce(). Downloads finish in real time, so the test pumps
// frames until a condition holds or no web request is left. After that it compares the panel, the
// stored preferences, the requests the server saw and the sprite slots. The controller's bundle
// list is static state shared between games, so the fixture resets it before and after a test.
class AssetBundleFlowTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The bundle list belongs to the class and not to a game object, so bundles loaded by an
    // earlier test would otherwise count as loaded here and would not be fetched.
    AssetBundleController::Reset();
    // The permission is stored under this id, so the tests read and write the keys of user-1
    // unless they script another id.
    Java().Script("getUserId", bridge::JValue(std::string("user-1")));
  }
  void TearDown() override {
    AssetBundleController::Reset();
    GameFixture::TearDown();
  }

  /// Runs frames until `done()` (real time, bounded: downloads are real I/O).
  bool RunUntil(const std::function<bool()>& done) {
    // A steady clock keeps the limit at 30 seconds even if the system time is changed during the
    // run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tested before the deadline, so a result that arrives in the last frame
    // still counts as success.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      App().RunFrame();
      // The pause gives the transfers time to progress instead of spinning through thousands of
      // frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// Runs frames until no web request is left, then a few more so the
  /// routines a transfer's answer resumes finish their steps; a step that
  /// starts another request is waited for too.
  bool RunUntilIdle() {
    engine::WebRequests& web = engine::WebRequests::Of(App());
    // An answer may start a follow-up request, as a size check leads to a download, so one look at
    // the pending count is not enough. The result is true once three frames in a row leave nothing
    // pending. If requests are still turning up after eight rounds it is false, and the calling
    // test fails instead of looping on.
    for (int round = 0; round < 8; ++round) {
      if (!RunUntil([&] { return web.Pending() == 0; })) return false;
      for (int i = 0; i < 3; ++i) App().RunFrame();
      if (web.Pending() == 0) return true;
    }
    return false;
  }

  /// Announces `bundles` (name, type, url) valid until 2100.
  void Announce(const std::vector<std::array<std::string, 3>>& bundles) {
    Json list = Json::array();
    for (const auto& [name, type, url] : bundles) {
      // Every inner pair begins with a string, so the JSON library builds an object from the
      // braces and not a nested array. The end date is in seconds since 1970.
      list.push_back({{"name", name}, {"type", type}, {"endDate", 4102444800LL}, {"url", url}, {"hash", ""}, {"version", 1}});
    }
    Deliver("AssetBundlesAvailable", list.dump());
  }
  bool PanelShown() { return IsShown(Game().assetBundleDownloadPanel); }
  std::string Description() { return Game().assetBundleDownloadDescriptionLabel.Get()->text; }
  void Click(const std::string& name) {
    // A failed ASSERT leaves this helper only, not the test that called it. The frame after the
    // click lets the game react before the caller checks the result.
    ASSERT_TRUE(App().Click(name)) << name;
    App().RunFrame();
  }
  // The stored number is 0 for not asked, 1 for denied and 2 for accepted. Having the user id in
  // the key keeps the answers of different users apart.
  std::string PermissionKey(const std::string& user) { return "assetBundlePermissionResult-" + user; }
};

/// A server that answers HEAD with a Content-Length and nothing else.
std::string SizedAnswer(std::size_t bytes) {
  // An answer to HEAD has no body, so the length alone is enough for measuring. A GET on the same
  // path gets no content either, so tests using this answer can check that a download was
  // requested but not that it loaded.
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bytes) + "\r\nConnection: close\r\n\r\n";
}

// 1500000 and 2250000 bytes add up to 3750000, which is 3.75 when a megabyte is counted as 1000000
// bytes. With 1048576 bytes to the megabyte the text would read 3.58.
TEST_F(AssetBundleFlowTest, TheSizesOfTheTwoBundlesAreAddedInMegabytesWithTwoDecimals) {
  webtest::TinyHttpServer sizes({{"/gold", SizedAnswer(1500000)}, {"/ruins", SizedAnswer(2250000)}});
  Build();
  Announce({{"goldplane_android", "skin", sizes.Url("/gold")}, {"ruins_android", "background", sizes.Url("/ruins")}});
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));
  EXPECT_NE(Description().find("3.75"), std::string::npos) << Description();
  // The description is a template, and its placeholder must be gone once the size is filled in.
  EXPECT_EQ(Description().find("{x}"), std::string::npos);
  const auto seen = sizes.Seen();
  // Exactly two requests means that no download has begun while the panel waits for an answer. The
  // checks below look for a prefix and also fix the order, gold plane before ruins.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].rfind("HEAD /gold", 0), 0u);
  EXPECT_EQ(seen[1].rfind("HEAD /ruins", 0), 0u);
}

// Sizes are measured for a complete pair of gold plane and ruins on one platform. A single bundle
// of the pair leads to no HEAD request, and when both platforms are complete just the ios pair is
// measured.
TEST_F(AssetBundleFlowTest, WhatIsMeasuredDependsOnWhichBundlesAreAnnounced) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::size_t heads;  // HEAD requests expected
  };
  const std::vector<Case> cases = {
      {"only the gold plane: nothing is measured", {"goldplane_android"}, 0},
      {"the android pair", {"goldplane_android", "ruins_android"}, 2},
      {"the ios pair wins over the android pair", {"goldplane_android", "ruins_android", "goldplane_ios", "ruins_ios"}, 2},
      {"only the ruins", {"ruins_android"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already called SetUp() once, so each row takes that game down first and
    // starts with a fresh one. The framework's own TearDown() then ends the last row.
    TearDown();
    SetUp();
    webtest::TinyHttpServer server({});  // every path: 404, so the sizes add nothing
    Build();
    std::vector<std::array<std::string, 3>> bundles;
    // The type is the same for all bundles, ruins included, so the rows differ by name alone.
    for (const std::string& name : c.names) bundles.push_back({name, "skin", server.Url("/" + name)});
    Announce(bundles);
    ASSERT_TRUE(RunUntilIdle());
    std::vector<std::string> heads;
    for (const std::string& line : server.Seen()) {
      // Downloads reach the same server as GET requests, so they are filtered out before counting.
      if (line.rfind("HEAD ", 0) == 0) heads.push_back(line);
    }
    EXPECT_EQ(heads.size(), c.heads);
    if (c.heads == 2 && c.names.size() == 4) EXPECT_EQ(heads[0].rfind("HEAD /goldplane_ios", 0), 0u);
    // Nothing measured (or every size failed): the download starts without asking.
    EXPECT_FALSE(PanelShown());
    // Starting without a question is not an acceptance, so nothing is stored and the user can
    // still be asked later.
    EXPECT_EQ(Prefs().GetInt(PermissionKey("user-1"), 0), 0);
  }
}

// Both sizes are known in every row, so the stored answer alone decides between asking, doing
// nothing and downloading.
TEST_F(AssetBundleFlowTest, TheStoredAnswerOfTheCurrentUserDecides) {
  struct Case {
    const char* what;
    int stored;  // for user-1
    bool asks;
    bool downloads;
  };
  const std::vector<Case> cases = {
      {"not asked yet", 0, true, false},
      {"denied: never asked again, nothing downloaded", 1, false, false},
      {"accepted: downloads at once", 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    webtest::TinyHttpServer server({{"/gold", SizedAnswer(1000000)}, {"/ruins", SizedAnswer(1000000)}});
    Prefs().SetInt(PermissionKey("user-1"), c.stored);
    Prefs().SetInt(PermissionKey("user-2"), 1);  // another user's answer does not count
    Build();
    Announce({{"goldplane_android", "skin", server.Url("/gold")}, {"ruins_android", "background", server.Url("/ruins")}});
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(PanelShown(), c.asks);
    bool got = false;
    // One GET is enough to show that downloading began. Whether the content loads does not matter
    // here, as the server sends none.
    for (const std::string& line : server.Seen()) got = got || line.rfind("GET ", 0) == 0;
    EXPECT_EQ(got, c.downloads);
  }
}

TEST_F(AssetBundleFlowTest, DenyIsStoredForThatUserOnlyAndANewUserIsAskedAgain) {
  webtest::TinyHttpServer server({{"/gold", SizedAnswer(1000000)}, {"/ruins", SizedAnswer(1000000)}});
  Build();
  const std::vector<std::array<std::string, 3>> bundles = {{"goldplane_android", "skin", server.Url("/gold")},
                                                           {"ruins_android", "background", server.Url("/ruins")}};
  Announce(bundles);
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));
  // Denying hides the panel and stores 1, which keeps the second announcement of the same bundles
  // from opening it again.
  Click("DenyAssetBundles");
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Prefs().GetInt(PermissionKey("user-1"), 0), 1);
  Announce(bundles);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_FALSE(PanelShown());
  // The id changes while the game is running, so the panel can return only if the game asks for
  // the id again and does not keep the first one.
  Java().Script("getUserId", bridge::JValue(std::string("user-2")));
  Announce(bundles);
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));
  // Showing the panel stores nothing; the value stays 0 until a button is clicked.
  EXPECT_EQ(Prefs().GetInt(PermissionKey("user-2"), 0), 0);
}

/// A bundle zip with `manifest` and PNG pictures named in it.
std::vector<uint8_t> BundleBytes(const Json& manifest, const std::vector<std::string>& pictures) {
  engine::BundleWriter writer;
  const std::string text = manifest.dump();
  writer.Add("manifest.json", std::vector<uint8_t>(text.begin(), text.end()));
  engine::RgbaImage image;
  image.width = 2;
  image.height = 2;
  // Two by two pixels with four bytes each make 16 bytes, so this is a small opaque white picture.
  image.pixels.assign(16, 255);
  // The manifest's path entries must name the same location, pictures/ followed by the name and
  // .png, or the picture is not found in the bundle.
  for (const std::string& picture : pictures) writer.Add("pictures/" + picture + ".png", engine::PngCodec::Encode(image));
  return writer.Finish();
}

TEST_F(AssetBundleFlowTest, ABundleWithoutWhatTheGameReadsChangesNothingAndIsAskedForAgain) {
  // The gold plane's bundle lacks its animation set; the ruins bundle is not a zip.
  const std::filesystem::path folder = App().DataDir() / "bundles";
  // The manifest is well formed and its picture exists. What it lacks is the animations entry,
  // which is added further down.
  Json manifest = {{"format", "skyhop-bundle"}, {"version", 1}, {"name", "goldplane_android"},
                   {"pictures", Json::array({{{"name", "g0"}, {"path", "pictures/g0.png"}}})}};
  webtest::WriteFile(folder / "gold.bundle", BundleBytes(manifest, {"g0"}));
  webtest::WriteFile(folder / "ruins.bundle", std::vector<uint8_t>(100, 1));
  // With the acceptance already stored, the announcement downloads at once and no panel has to be
  // clicked.
  Prefs().SetInt(PermissionKey("user-1"), 2);
  Build();
  const std::vector<std::array<std::string, 3>> bundles = {
      {"goldplane_android", "skin", webtest::FileUrl(folder / "gold.bundle")},
      {"ruins_android", "background", webtest::FileUrl(folder / "ruins.bundle")}};
  Announce(bundles);
  ASSERT_TRUE(RunUntilIdle());
  // Neither bundle may leave a trace: index 3 of the animators and of the backgrounds stays unset,
  // and the list stays empty. The empty list is what lets the same announcement fetch both again.
  EXPECT_FALSE(Game().goldPlaneController.has_value());
  EXPECT_FALSE(Plane().playerSkinAnimators[3].has_value());
  EXPECT_EQ(Game().backgroundSprites[3], "");
  EXPECT_TRUE(AssetBundleController::assetBundleList.empty());
  EXPECT_FALSE(IsShown(Game().assetBundleDownloadProgress));

  // Mended on the server: the next announcement fetches both again and loads them.
  manifest["animations"] = Json::array({{{"name", "PlayerGold"}, {"frames", {"g0"}}, {"framesPerSecond", 12}}});
  // The file is replaced under the same address, so the announcement can be repeated unchanged.
  webtest::WriteFile(folder / "gold.bundle", BundleBytes(manifest, {"g0"}));
  Json ruins = {{"format", "skyhop-bundle"}, {"version", 1}, {"name", "ruins_android"},
                {"pictures", Json::array({{{"name", "colored_ruins"}, {"path", "pictures/colored_ruins.png"}}})}};
  webtest::WriteFile(folder / "ruins.bundle", BundleBytes(ruins, {"colored_ruins"}));
  Announce(bundles);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(Plane().playerSkinAnimators[3].has_value());
  EXPECT_EQ(Game().backgroundSprites[3], "colored_ruins");
  EXPECT_EQ(Game().backgroundRuin, "colored_ruins");
  EXPECT_EQ(AssetBundleController::assetBundleList.size(), 2u);
}

TEST_F(AssetBundleFlowTest, TheBuiltBundlesComeOverTheHostsLoopbackServerAndFillTheSlots) {
  const std::filesystem::path content = std::filesystem::path(SKYHOP_SOURCE_DIR) / "content";
  host::ContentServer server(host::ContentServer::ServedFolders(content));
  std::string why;
  ASSERT_TRUE(server.Start(&why)) << why;
  const auto address = [&](const std::string& relative) { return server.AddressOf(relative).value(); };
  Build();
  Announce({{"goldplane_android", "skin", address("bundles/goldplane_android.bundle")},
            {"ruins_android", "background", address("bundles/ruins_android.bundle")},
            {"town", "background", address("bundles/town.bundle")}});
  // The size comes from the server's Content-Length of the real files.
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));
  // The town bundle is announced too but is left out of the sum, because only the gold plane and
  // the ruins are measured.
  const double expected = static_cast<double>(std::filesystem::file_size(content / "bundles/goldplane_android.bundle") +
                                              std::filesystem::file_size(content / "bundles/ruins_android.bundle")) /
                          1e6;
  char size[32];
  // The label is compared digit by digit, so the expected value is narrowed to float and rounded
  // to two decimals before the search.
  std::snprintf(size, sizeof(size), "%.2f", static_cast<float>(expected));
  EXPECT_NE(Description().find(size), std::string::npos) << Description();

  Click("AcceptAssetBundles");
  EXPECT_EQ(Prefs().GetInt(PermissionKey("user-1"), 0), 2);
  EXPECT_FALSE(PanelShown());
  ASSERT_TRUE(RunUntilIdle());
  // This has to be an ASSERT, since the next line reads through the optional value.
  ASSERT_TRUE(Plane().playerSkinAnimators[3].has_value());
  EXPECT_EQ(Plane().playerSkinAnimators[3]->frames.size(), 4u);
  EXPECT_TRUE(App().GetImages().Has("plane_gold_0"));
  EXPECT_TRUE(App().GetImages().Has("colored_ruins"));
  EXPECT_TRUE(App().GetImages().Has("colored_town"));
  EXPECT_EQ(Game().backgroundSprites[3], "colored_ruins");
  EXPECT_EQ(Game().backgroundSprites[4], "colored_town");
  EXPECT_EQ(AssetBundleController::assetBundleList.size(), 3u);

  // A second announcement in the same run asks for nothing.
  const std::size_t loaded = AssetBundleController::assetBundleList.size();
  Announce({{"goldplane_android", "skin", address("bundles/goldplane_android.bundle")},
            {"ruins_android", "background", address("bundles/ruins_android.bundle")},
            {"town", "background", address("bundles/town.bundle")}});
  App().RunFrame();
  // One frame is enough to see a new request, so a pending count of 0 together with an unchanged
  // list shows that loaded bundles are skipped.
  EXPECT_EQ(engine::WebRequests::Of(App()).Pending(), 0u);
  EXPECT_EQ(AssetBundleController::assetBundleList.size(), loaded);
}

TEST_F(AssetBundleFlowTest, ADownloadCutShortLoadsNothingAndTheNextAnnouncementFetchesItAgain) {
  // The server promises 5000 bytes and closes the connection after 100.
  webtest::TinyHttpServer server(
      {{"/town", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" + std::string(100, 'x')}});
  Prefs().SetInt(PermissionKey("user-1"), 2);
  Build();
  Announce({{"town", "background", server.Url("/town")}});
  ASSERT_TRUE(RunUntilIdle());
  // The status was 200, so the missing 4900 bytes are the only sign of failure. The name, the
  // slot, the picture and the bundle list must all remain empty.
  EXPECT_EQ(Game().backgroundTown, "");
  EXPECT_EQ(Game().backgroundSprites[4], "");
  EXPECT_FALSE(App().GetImages().Has("colored_town"));
  EXPECT_TRUE(AssetBundleController::assetBundleList.empty());
  EXPECT_FALSE(IsShown(Game().assetBundleDownloadProgress));
  Announce({{"town", "background", server.Url("/town")}});
  ASSERT_TRUE(RunUntilIdle());
  int gets = 0;
  for (const std::string& line : server.Seen()) gets += line.rfind("GET /town", 0) == 0 ? 1 : 0;
  // Two requests means one for each announcement: the failed transfer is not repeated by itself,
  // and it is not remembered as done.
  EXPECT_EQ(gets, 2);
}

TEST_F(AssetBundleFlowTest, AStoredDownloadableBackgroundShowsTheFirstOneUntilItArrives) {
  const std::filesystem::path folder = App().DataDir() / "bundles";
  Json ruins = {{"format", "skyhop-bundle"}, {"version", 1}, {"name", "ruins_android"},
                {"pictures", Json::array({{{"name", "colored_ruins"}, {"path", "pictures/colored_ruins.png"}}})}};
  webtest::WriteFile(folder / "ruins.bundle", BundleBytes(ruins, {"colored_ruins"}));
  // Index 3 is the slot of the ruins, which stays empty until their bundle is loaded.
  Prefs().SetInt("Background", 3);
  Prefs().SetInt(PermissionKey("user-1"), 2);
  Build();
  // The names are read anew at each call, so the same helper serves before and after the download.
  const auto sprites = [&] {
    std::vector<std::string> names;
    for (const auto& slot : Game().backgroundSpriteRenderes) names.push_back(slot.Get()->sprite);
    return names;
  };
  // Without this check the loops below would pass on an empty list without comparing anything.
  ASSERT_FALSE(sprites().empty());
  for (const std::string& name : sprites()) EXPECT_EQ(name, Game().backgroundSprites.front());
  Announce({{"ruins_android", "background", webtest::FileUrl(folder / "ruins.bundle")}});
  ASSERT_TRUE(RunUntilIdle());
  // The renderers switch as soon as the bundle is loaded, without a restart or a new choice by the
  // player.
  for (const std::string& name : sprites()) EXPECT_EQ(name, "colored_ruins");
}

TEST_F(AssetBundleFlowTest, NotAvailableIsLogged) {
  Build();
  Deliver("AssetBundlesNotAvailable", "");
  EXPECT_EQ(Logged("Asset bundles not available!"), 1);
}

}  // namespace
}  // namespace skyhop::gametest
