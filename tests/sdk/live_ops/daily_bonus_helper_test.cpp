// The daily bonus's built-in screen: the availability flow, the download of
// the screen's bundle, filling the day entries, close and collect.

#include "sdk/live_ops/daily_bonus_helper.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/bundles/bundle_archive.h"
#include "engine/bundles/bundles.h"
#include "engine/bundles/content_hash.h"
#include "engine/log_capture.h"
#include "engine/ui/image.h"
#include "engine/web/web_requests.h"
#include "sdk/callbacks/daily_bonus_callbacks.h"
#include "tests/engine/web/web_test_support.h"
#include "tests/sdk/callbacks/sdk_test_fixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty vector here, not an error, so a missing bundle shows
// up only later, when the tests find no screen.
std::vector<uint8_t> BuiltInBundle() {
  std::ifstream in(std::string(SKYHOP_SOURCE_DIR) + "/content/bundles/daily_bonus.bundle", std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A bundle whose only template is `tree` (an object tree in JSON).
std::vector<uint8_t> BundleWithTemplate(const std::string& name, const std::string& tree) {
  // The path in the manifest has to match the name under which the tree is added, `t.json`, or the
  // template would point at nothing.
  engine::BundleWriter writer;
  writer.Add("manifest.json", R"({"format":"skyhop-bundle","version":1,"templates":[{"name":")" + name +
                                  R"(","path":"t.json"}]})");
  writer.Add("t.json", tree);
  return writer.Finish();
}

// The amount is ten times the day, so day 3 carries 30. The status is passed on unchecked, which
// lets a test send one the helper does not know.
std::string Day(int day, const std::string& status) {
  return R"({"day":)" + std::to_string(day) + R"(,"status":")" + status +
         R"(","collectibles":[{"id":25,"type":"CURRENCY","amount":)" + std::to_string(day * 10) + "}]}";
}

class DailyBonusHelperTest : public test::SdkFixture {
 protected:
  // The base fixture comes first because the receiver and the callbacks are taken from what it
  // sets up. The three handlers record into one list, so tests can compare the order of events as
  // well as their number.
  void SetUp() override {
    test::SdkFixture::SetUp();
    receiver_ = &AddReceiver();
    auto& callbacks = Sdk().DailyBonusCallbacks;
    callbacks.OnDailyBonusAvailable.Add("test", [this] { events.push_back("available"); });
    callbacks.OnDailyBonusOpen.Add("test", [this] { events.push_back("open"); });
    callbacks.OnDailyBonusClosed.Add("test", [this] { events.push_back("closed"); });
  }

  /// Serves `bundle` as a file and scripts the configuration to name it.
  std::string Serve(const std::vector<uint8_t>& bundle, const std::string& type, const std::vector<std::string>& days,
                    const std::string& file = "daily.bundle") {
    // Calling this again with the same `file` overwrites the earlier bundle and gives the same
    // address.
    const fs::path path = App().DataDir() / "served" / file;
    engine::webtest::WriteFile(path, bundle);
    const std::string url = engine::webtest::FileUrl(path);
    std::string list;
    for (const std::string& day : days) list += (list.empty() ? "" : ",") + day;
    // Nothing is downloaded yet; this only prepares the answer the helper gets when it asks for
    // the configuration. It therefore has to run before `Available`.
    Java().Script("getDailyBonusConfig",
                  bridge::JValue(R"({"url":")" + url + R"(","type":")" + type + R"(","days":[)" + list + "]}"));
    return url;
  }

  /// Delivers "DailyBonusAvailable" and waits for the download it starts.
  void Available(const std::string& type) {
    Deliver("DailyBonusAvailable", type);
    engine::WebRequests& web = engine::WebRequests::Of(App());
    // A failed ASSERT here returns from this function only, so the calling test goes on and may
    // report further failures. For a native bonus no request is pending and there is nothing to
    // wait for.
    ASSERT_TRUE(engine::webtest::RunUntil(App(), [&] { return web.Pending() == 0; }));
    // The download's answer resumes the helper's routine in a frame of its
    // own; a few frames more let every step after the transfer run, however
    // the transfer's end fell between frames.
    for (int i = 0; i < 3; ++i) App().RunFrame();
  }

  // Entries are numbered from 0 while days start at 1, so the first day fills `DayEntry0`.
  engine::GameObject* Entry(int i) { return App().GetScene().Find("DayEntry" + std::to_string(i)); }
  /// Names of the active images of day entry i.
  std::vector<std::string> ActiveImages(int i) {
    std::vector<std::string> names;
    // The entry is used without a null check, so it must be present in the scene when this is
    // called.
    for (engine::Image* image : Entry(i)->GetComponentsInChildren<engine::Image>()) names.push_back(image->Name());
    return names;
  }

  Orvex* receiver_ = nullptr;
  std::vector<std::string> events;
};

// A good bundle is served all the same, so it is the type "native" that prevents the download: not
// even the cache folder is created. Showing goes to the platform's own page, and the "open" event
// is not raised.
TEST_F(DailyBonusHelperTest, ANativeBonusUsesTheNativePageAndDownloadsNothing) {
  Serve(BuiltInBundle(), "native", {Day(1, "collectible")});
  Available("native");
  ASSERT_NE(DailyBonusHelper::DailyBonus, nullptr);
  EXPECT_EQ(DailyBonusHelper::DailyBonus->Type(), "native");
  EXPECT_FALSE(DailyBonusHelper::OrvexDailyBonus);
  EXPECT_FALSE(fs::exists(engine::Bundles::Of(App()).Cache().Folder()));
  Sdk().ShowDailyBonus();
  EXPECT_EQ(CallCount("showDailyBonus"), 1u);
  EXPECT_EQ(events, std::vector<std::string>{"available"});
}

// Five days cover the three known statuses, a repeated one and an unknown one. No native call is
// made, because the screen from the bundle takes its place.
TEST_F(DailyBonusHelperTest, EachStatusShowsItsTextAndImage) {
  Serve(BuiltInBundle(), "assetBundle",
        {Day(1, "collected"), Day(2, "collected"), Day(3, "collectible"), Day(4, "inactive"), Day(5, "locked")});
  Available("assetBundle");
  ASSERT_TRUE(DailyBonusHelper::OrvexDailyBonus);
  EXPECT_EQ(events, std::vector<std::string>{"available"});

  Sdk().ShowDailyBonus();
  EXPECT_EQ(CallCount("showDailyBonus"), 0u);
  ASSERT_TRUE(DailyBonusHelper::TempOrvexDailyBonus);
  EXPECT_EQ(events, (std::vector<std::string>{"available", "open"}));
  EXPECT_EQ(App().TextOf("DayEntry0"), "Day 1");
  EXPECT_EQ(App().TextOf("DayEntry1"), "Day 2");
  // A collectible day reads "Today" in place of its number. Collected and inactive days keep
  // theirs, as in "Day 1" and "Day 4".
  EXPECT_EQ(App().TextOf("DayEntry2"), "Today");
  EXPECT_EQ(App().TextOf("DayEntry3"), "Day 4");
  EXPECT_EQ(ActiveImages(0), std::vector<std::string>{"DayImageCollected"});
  EXPECT_EQ(ActiveImages(1), std::vector<std::string>{"DayImageCollected"});
  EXPECT_EQ(ActiveImages(2), std::vector<std::string>{"DayImageCurrent"});
  EXPECT_EQ(ActiveImages(3), std::vector<std::string>{"DayImageNotCollected"});
  // "locked" is no known status: the entry keeps the template's text and images.
  EXPECT_EQ(App().TextOf("DayEntry4"), "Day 5");
  // An unknown status turns on none of the three images, so the list is empty.
  EXPECT_TRUE(ActiveImages(4).empty());
  // Entries beyond the configuration are left alone.
  EXPECT_EQ(App().TextOf("DayEntry5"), "Day 6");
}

// Collecting removes the screen and its button together. The second click finds nothing to press
// and returns false, which keeps the native call at one. The "closed" event belongs to the close
// button and is not raised here.
TEST_F(DailyBonusHelperTest, CollectSendsTheCallOnceAndRemovesTheScreenWithoutClosing) {
  Serve(BuiltInBundle(), "assetBundle", {Day(1, "collectible")});
  Available("assetBundle");
  Sdk().ShowDailyBonus();
  ASSERT_TRUE(App().Click("CollectButton"));
  EXPECT_EQ(CallCount("collectDailyBonus"), 1u);
  EXPECT_FALSE(DailyBonusHelper::TempOrvexDailyBonus);
  // No frame runs between the click and this lookup, so the screen must be gone from searches as
  // soon as the click has been handled.
  EXPECT_EQ(App().GetScene().Find("DailyBonus"), nullptr);
  EXPECT_FALSE(App().Click("CollectButton"));
  EXPECT_EQ(CallCount("collectDailyBonus"), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"available", "open"}));
}

// Closing is the counterpart of collecting: it raises "closed" and sends no collect call, so the
// reward is not claimed.
TEST_F(DailyBonusHelperTest, CloseRaisesClosedAndRemovesTheScreen) {
  Serve(BuiltInBundle(), "assetBundle", {Day(1, "collectible")});
  Available("assetBundle");
  Sdk().ShowDailyBonus();
  ASSERT_TRUE(App().Click("CloseButton"));
  EXPECT_EQ(events, (std::vector<std::string>{"available", "open", "closed"}));
  EXPECT_EQ(App().GetScene().Find("DailyBonus"), nullptr);
  EXPECT_EQ(CallCount("collectDailyBonus"), 0u);
}

TEST_F(DailyBonusHelperTest, ASecondShowReplacesTheFirstScreen) {
  Serve(BuiltInBundle(), "assetBundle", {Day(1, "collectible")});
  Available("assetBundle");
  Sdk().ShowDailyBonus();
  Sdk().ShowDailyBonus();
  // This frame gives a removal that waits for the end of a frame time to take effect before the
  // screens are counted.
  App().RunFrame();
  std::size_t screens = 0;
  // Counting the roots matters, since `Find` returns a single object and would not reveal a second
  // screen left behind.
  for (engine::GameObject* root : App().GetScene().Roots()) screens += root->Name() == "DailyBonus" ? 1 : 0;
  EXPECT_EQ(screens, 1u);
}

// The configuration and the current helper are shared static state that the newest message
// overwrites, while the older component stays on the receiver's object. Both ways of asking for
// the helper must agree on the second one.
TEST_F(DailyBonusHelperTest, EveryAvailabilityAddsAHelperAndTheLatestIsUsed) {
  Serve(BuiltInBundle(), "assetBundle", {Day(1, "collectible")});
  Available("assetBundle");
  DailyBonusHelper* first = DailyBonusHelper::Current();
  // The bundle and address are the same as before; only the configured day changes, from 1 to 7,
  // which shows whose configuration is in force.
  Serve(BuiltInBundle(), "assetBundle", {Day(7, "inactive")});
  Available("assetBundle");
  const std::vector<DailyBonusHelper*> helpers = receiver_->GetGameObject().GetComponents<DailyBonusHelper>();
  ASSERT_EQ(helpers.size(), 2u);
  EXPECT_EQ(helpers[0], first);
  EXPECT_EQ(DailyBonusHelper::Current(), helpers[1]);
  EXPECT_EQ(Sdk().GetDailyBonusHelper(), helpers[1]);
  EXPECT_EQ(DailyBonusHelper::DailyBonus->Days[0].Day(), 7);
}

// The download itself succeeds, but the bundle's only template has another name. The error is
// logged when the bundle arrives, and a later show neither opens a screen nor falls back to the
// native page.
TEST_F(DailyBonusHelperTest, ABundleWithoutTheScreenLeavesNothingToShow) {
  Serve(BundleWithTemplate("Other", R"({"name":"Other"})"), "assetBundle", {Day(1, "collectible")});
  engine::LogCapture log;
  Available("assetBundle");
  EXPECT_FALSE(DailyBonusHelper::OrvexDailyBonus);
  EXPECT_TRUE(log.Contains("no object named \"DailyBonus\""));
  Sdk().ShowDailyBonus();
  EXPECT_FALSE(DailyBonusHelper::TempOrvexDailyBonus);
  EXPECT_EQ(events, std::vector<std::string>{"available"});
  EXPECT_EQ(CallCount("showDailyBonus"), 0u);
}

// Two days are configured but the template has a single entry. Entry 0 is filled before the search
// for entry 1 fails, and because "open" is raised only after the filling, it does not appear among
// the events.
TEST_F(DailyBonusHelperTest, AMissingDayEntryStopsTheShowThere) {
  Serve(BundleWithTemplate("DailyBonus", R"({"name":"DailyBonus","layout":{},"children":[
          {"name":"DayEntry0","layout":{},"children":[{"name":"T","text":{"text":"?"}}]}]})"),
        "assetBundle", {Day(1, "collected"), Day(2, "collectible")});
  Available("assetBundle");
  // The capture starts after the download, so the message found below comes from the show.
  engine::LogCapture log;
  Sdk().ShowDailyBonus();
  EXPECT_TRUE(log.Contains("no active \"DayEntry1\""));
  EXPECT_EQ(App().TextOf("DayEntry0"), "Day 1");
  EXPECT_EQ(events, std::vector<std::string>{"available"});
}

// The cache key is the address together with a hash of that same address. A second availability
// with an unchanged address therefore finds the stored copy.
TEST_F(DailyBonusHelperTest, ALaterRunTakesTheScreenFromTheCache) {
  const std::string url = Serve(BuiltInBundle(), "assetBundle", {Day(1, "collectible")});
  Available("assetBundle");
  EXPECT_TRUE(engine::Bundles::Of(App()).Cache().IsVersionCached(url, engine::ComputeHash128(url)));
  // As in a new run: nothing loaded, and the address no longer answers.
  DailyBonusHelper::ResetForTests();
  // With the file gone a new download would fail, so a screen that still appears must come from
  // the cache. The absence of warnings confirms that no failed request was covered up.
  fs::remove(App().DataDir() / "served" / "daily.bundle");
  engine::LogCapture log;
  Available("assetBundle");
  ASSERT_TRUE(DailyBonusHelper::OrvexDailyBonus);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0u);
  Sdk().ShowDailyBonus();
  EXPECT_EQ(App().TextOf("DayEntry0"), "Today");
}

// A single byte is no bundle, so nothing can be loaded from it. One warning is logged, and showing
// afterwards creates no screen.
TEST_F(DailyBonusHelperTest, AFailedDownloadLeavesTheScreenAbsent) {
  Serve({'x'}, "assetBundle", {Day(1, "collectible")});
  engine::LogCapture log;
  Available("assetBundle");
  EXPECT_FALSE(DailyBonusHelper::OrvexDailyBonus);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1u);
  Sdk().ShowDailyBonus();
  EXPECT_FALSE(DailyBonusHelper::TempOrvexDailyBonus);
}

TEST_F(DailyBonusHelperTest, ShowWithoutAConfigurationDoesNothingBeforeOrAfterAnAvailability) {
  // Before any availability message and after one whose configuration was
  // null the same rule holds: one error line, no native call.
  for (const bool announced : {false, true}) {
    SCOPED_TRACE(announced ? "after a null configuration" : "before any availability");
    // GoogleTest has already called SetUp once and will call TearDown once more at the end.
    // Tearing down first and setting up again keeps the calls paired and gives each round fresh
    // call counts.
    TearDown();
    SetUp();
    if (announced) {
      Java().Script("getDailyBonusConfig", bridge::JValue());
      Deliver("DailyBonusAvailable", "assetBundle");
    }
    EXPECT_EQ(DailyBonusHelper::DailyBonus, nullptr);
    // Started after the delivery, the capture counts only what the show logs, so the single error
    // can't come from the null configuration itself.
    engine::LogCapture log;
    Sdk().ShowDailyBonus();
    EXPECT_EQ(CallCount("showDailyBonus"), 0u);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1u);
  }
}

// After the frame the SDK answers null instead of handing out a pointer to a destroyed component.
// The local `helper` points at that component and must not be used past the destruction.
TEST_F(DailyBonusHelperTest, TheSdkForgetsAHelperWhoseComponentIsDestroyed) {
  Serve(BuiltInBundle(), "assetBundle", {Day(1, "collectible")});
  Available("assetBundle");
  DailyBonusHelper* helper = Sdk().GetDailyBonusHelper();
  ASSERT_NE(helper, nullptr);
  App().GetScene().Destroy(*helper);
  App().RunFrame();
  EXPECT_EQ(Sdk().GetDailyBonusHelper(), nullptr);
  EXPECT_EQ(Sdk().DailyBonusHelper.Get(), nullptr);
}

// This test uses no fixture: it builds its own app, adds no receiver, and first resets what
// earlier tests left in the SDK. With no object to carry a helper, one error is logged and no
// helper exists, yet the game's handler still runs.
TEST(DailyBonusWithoutReceiverTest, TheBonusIsStillReported) {
  engine::HeadlessApp app;
  testing::ResetOrvexForTests();
  DailyBonusCallbacks callbacks;
  int raised = 0;
  callbacks.OnDailyBonusAvailable.Add("test", [&] { ++raised; });
  engine::LogCapture log;
  callbacks.fireDailyBonusAvailable("assetBundle");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1u);
  EXPECT_EQ(DailyBonusHelper::Current(), nullptr);
}

}  // namespace
}  // namespace orvex
