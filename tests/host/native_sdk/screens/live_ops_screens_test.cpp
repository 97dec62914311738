// The daily-bonus page, splash screens and the wheel, the tiered-event page,
// the app-rate popup, the help centre and the promotion screen.

#include <gtest/gtest.h>

#include <ctime>

#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "host/native_sdk/screens/app_rate_popup.h"
#include "host/native_sdk/screens/help_center_page.h"
#include "host/native_sdk/screens/prize_wheel.h"
#include "host/native_sdk/screens/tiered_event_page.h"
#include "screen_fixture.h"

namespace host::screens::testing {
namespace {

using Names = std::vector<std::string>;

// Drives the live-ops screens as the host would: a test fills the fake context, invokes a native
// method by name, clicks through the headless app, then compares the recorded replies and calls in
// order. Content, store values, splash type and rolls are set before Invoke, because the screen
// reads them as it opens or runs. The wheel draw, tier states, time text and rate counter are also
// checked directly, without a screen. The helper here answers false for a missing object as well
// as for a disabled button.
bool Interactable(engine::HeadlessApp& app, const char* name) {
  engine::GameObject* object = app.GetScene().Find(name);
  return object && object->GetComponent<engine::Button>()->interactable;
}

TEST_F(ScreenTest, DailyBonusShowsTheCalendarAndCollectsToday) {
  // The first number counts the days already collected. With 2, the zero-based cells 0 and 1 carry
  // a check, cell 2 is "Today" and cell 3 reads "Day 4".
  context_.store.dailyBonus = {2, "2025-12-24", true, 3};
  Invoke("showDailyBonus");
  EXPECT_EQ(app_.TextOf("dailyBonusDayLabel0"), "Day 1");
  EXPECT_EQ(app_.TextOf("dailyBonusDayLabel2"), "Today");
  EXPECT_EQ(app_.TextOf("dailyBonusDayLabel3"), "Day 4");
  EXPECT_NE(app_.GetScene().Find("dailyBonusCheck1"), nullptr);
  EXPECT_EQ(app_.GetScene().Find("dailyBonusCheck2"), nullptr);
  EXPECT_EQ(app_.TextOf("dailyBonusAmount2_0"), "x10");
  EXPECT_EQ(app_.TextOf("dailyBonusName2"), "Tappers");
  app_.Click("dailyBonusCollectButton");
  EXPECT_FALSE(IsOpen("dailyBonusPage"));
  // One click both collects and closes: the call goes out without arguments, and the page reports
  // its own closing.
  EXPECT_EQ(context_.calls, (std::vector<RecordedCall>{{"collectDailyBonus", {}}}));
  EXPECT_EQ(context_.ReplyNames(), (Names{"DailyBonusOpen", "DailyBonusClosed"}));
}

TEST_F(ScreenTest, DailyBonusCollectedTodayOnlyCloses) {
  // Three days are collected and the last date equals the fake clock's day, so cell 2 already has
  // its check and goes by its plain name, "Day 3".
  context_.store.dailyBonus = {3, "2025-12-25", false, 3};
  Invoke("showDailyBonus");
  EXPECT_EQ(app_.TextOf("dailyBonusDayLabel2"), "Day 3");
  EXPECT_NE(app_.GetScene().Find("dailyBonusCheck2"), nullptr);
  EXPECT_FALSE(Interactable(app_, "dailyBonusCollectButton"));
  // A click on a disabled button must do nothing; the page staying open shows that neither the
  // collecting nor the closing half of the handler ran.
  app_.Click("dailyBonusCollectButton");
  EXPECT_TRUE(IsOpen("dailyBonusPage"));
  // Escape is the way out here. It sends the same closing reply as collecting does, but makes no
  // native call.
  app_.PressKey(engine::Key::Escape);
  EXPECT_FALSE(IsOpen("dailyBonusPage"));
  EXPECT_TRUE(context_.calls.empty());
  EXPECT_EQ(context_.ReplyNames(), (Names{"DailyBonusOpen", "DailyBonusClosed"}));
}

TEST_F(ScreenTest, DailyBonusWithoutCalendarReportsTheLoadError) {
  context_.content.erase("daily_bonus");
  Invoke("showDailyBonus");
  EXPECT_FALSE(IsOpen("dailyBonusPage"));
  // Asserted rather than expected, because the next line indexes the first reply and needs it to
  // exist.
  ASSERT_EQ(context_.ReplyNames(), (Names{"DailyBonusError"}));
  EXPECT_EQ(nlohmann::json::parse(context_.replies[0].second)["id"], 15);
}

TEST_F(ScreenTest, ShopSplashSendsItsDataAndOpensTheShop) {
  context_.splashType = "shop";
  Invoke("showSplashScreen");
  EXPECT_EQ(app_.TextOf("splashTitle"), "New in the shop");
  app_.Click("splashShopButton");
  EXPECT_FALSE(IsOpen("splashScreen"));
  // The order is part of the contract: data follows the opening, and the request for the shop is
  // sent before the splash reports that it closed.
  EXPECT_EQ(context_.replies, (std::vector<std::pair<std::string, std::string>>{
                                  {"SplashScreenOpen", ""},
                                  {"SplashScreenData", R"({"reason":"shop"})"},
                                  {"SplashScreenOpenShop", ""},
                                  {"SplashScreenClosed", ""}}));
}

TEST_F(ScreenTest, SplashWithoutARequestedTypeIsAnError) {
  Invoke("showSplashScreen");
  EXPECT_FALSE(IsOpen("splashScreen"));
  EXPECT_EQ(context_.ReplyNames(), (Names{"SplashScreenError"}));
}

TEST(PrizeWheelDraw, WeightsDecideTheSegment) {
  // Weights of 0 or below add nothing, so the total is 40 + 20 = 60. Rolls 0 to 39 land on segment
  // 0 and rolls 40 to 59 on segment 2; segments 1 and 3 can't be drawn.
  const std::vector<WheelSegment> segments{{{}, 40}, {{}, 0}, {{}, 20}, {{}, -5}};
  EXPECT_EQ(PrizeWheel::TotalWeight(segments), 60u);
  EXPECT_EQ(PrizeWheel::Pick(segments, 0), 0u);
  EXPECT_EQ(PrizeWheel::Pick(segments, 39), 0u);
  EXPECT_EQ(PrizeWheel::Pick(segments, 40), 2u) << "a weight of 0 never wins";
  EXPECT_EQ(PrizeWheel::Pick(segments, 59), 2u);
  // A roll equal to the total is out of range and yields the segment count, an index that means no
  // segment.
  EXPECT_EQ(PrizeWheel::Pick(segments, 60), segments.size());
}

TEST_F(ScreenTest, WheelSpinGrantsThePrizeDrawnWhenTheLightStops) {
  context_.splashType = "skyhopWheel";
  context_.rolls = {45};  // past the first segment's 40: the tappers
  Invoke("showSplashScreen");
  ASSERT_TRUE(IsOpen("prizeWheel"));
  app_.Click("wheelSpinButton");
  // Stops halfway through the spin, so the close click and the empty call list are checked while
  // the light is still moving.
  app_.Advance(PrizeWheel::kSpinSeconds / 2);
  app_.Click("wheelCloseButton");
  EXPECT_TRUE(IsOpen("prizeWheel")) << "the wheel cannot be left while it turns";
  EXPECT_TRUE(context_.calls.empty());
  // Another full spin length takes the clock to one and a half spins, well past the stop, so the
  // prize must have been granted by now.
  app_.Advance(PrizeWheel::kSpinSeconds);
  // Arguments are recorded as text, which is why the numbers are quoted and absent values appear
  // as "null".
  EXPECT_EQ(context_.calls,
            (std::vector<RecordedCall>{{"addItemToInventory",
                                        {"100077", "15", "Bonus Features", "Prize Wheel", "skyhopWheel", "null", "null"}}}));
  EXPECT_EQ(app_.TextOf("wheelMessage"), "You won x15 Tappers!");
  app_.Click("wheelSpinButton");
  // Waits longer than a whole spin, so a second prize would have had time to show up as a second
  // call.
  app_.Advance(PrizeWheel::kSpinSeconds + 1);
  EXPECT_EQ(context_.calls.size(), 1u) << "one spin per opening";
  app_.Click("wheelCloseButton");
  EXPECT_FALSE(IsOpen("prizeWheel"));
  EXPECT_EQ(context_.replies, (std::vector<std::pair<std::string, std::string>>{
                                  {"SplashScreenOpen", ""},
                                  {"SplashScreenData",
                                   R"({"reason":"wheel","reward":{"amount":15,"id":100077,"type":"ITEM"}})"},
                                  {"SplashScreenClosed", ""}}));
}

TEST(TieredEventRule, TierStateFollowsThePoints) {
  // The arguments are the points, the tier's start, its end and whether it was claimed. At 120
  // points the tier 0 to 50 is complete, 50 to 200 is in progress and 200 to 500 has not begun.
  EXPECT_EQ(TieredEventPage::TierState(120, 0, 50, false), "claimable");
  EXPECT_EQ(TieredEventPage::TierState(120, 0, 50, true), "claimed");
  EXPECT_EQ(TieredEventPage::TierState(120, 50, 200, false), "current");
  // The start is inclusive: exactly 50 points already make the tier from 50 to 200 the current
  // one.
  EXPECT_EQ(TieredEventPage::TierState(50, 50, 200, false), "current");
  EXPECT_EQ(TieredEventPage::TierState(120, 200, 500, false), "locked");
  // Only whole days and hours are shown; the 5 seconds left over are dropped.
  EXPECT_EQ(TieredEventPage::TimeLeft(3 * 86400 + 4 * 3600 + 5, {}), "3d 4h left");
  EXPECT_EQ(TieredEventPage::TimeLeft(0, {}), "Event ended");
  EXPECT_EQ(TieredEventPage::TimeLeft(99 * 86400 + 3600, {}), "99d 1h left");
  // Further off than that, the date the time runs out.
  const int64_t far = 74 * 365 * 86400LL;
  // TimeLeft receives the seconds remaining, not an end time, so the expected date is the real
  // clock plus that span, formatted in local time. The span is 2,333,664,000 seconds, more than a
  // signed 32-bit integer holds, so it has to stay 64-bit throughout.
  const std::time_t end = std::time(nullptr) + static_cast<std::time_t>(far);
  std::tm local{};
  localtime_r(&end, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  EXPECT_EQ(TieredEventPage::TimeLeft(far, {}), std::string("Ends ") + date);
}

TEST_F(ScreenTest, TieredEventPageClaimsAReachedTierOnce) {
  context_.store.tieredPoints[501] = 260;
  // With 260 points, tier 1 is reached and unclaimed, tier 2 is claimed and tier 3 is still short.
  // Tier 1 is therefore the one expected to offer a button.
  context_.store.claimedTiers[501] = {2};
  Invoke("showTieredEventProgress", {bridge::JValue(int32_t(501))});
  EXPECT_EQ(app_.TextOf("tieredEventName"), "Star Race");
  EXPECT_EQ(app_.TextOf("tieredEventPoints"), "260 / 500");
  EXPECT_EQ(app_.GetScene().Find("tieredClaimButton2"), nullptr) << "tier 2 was claimed";
  EXPECT_EQ(app_.GetScene().Find("tieredClaimButton3"), nullptr) << "tier 3 is not reached";
  app_.Click("tieredClaimButton1");
  // The button has to vanish on the open page, straight after the click, so that the same tier
  // can't be claimed again.
  EXPECT_EQ(app_.GetScene().Find("tieredClaimButton1"), nullptr);
  app_.Click("tieredEventCloseButton");
  EXPECT_EQ(context_.calls, (std::vector<RecordedCall>{{"claimTierReward", {"501", "1"}}}));
  EXPECT_EQ(context_.ReplyNames(), (Names{"TieredEventProgressOpen", "TieredEventProgressClosed"}));
}

TEST_F(ScreenTest, UnknownTieredEventIsAnError) {
  Invoke("showTieredEventProgress", {bridge::JValue(int32_t(9))});
  EXPECT_FALSE(IsOpen("tieredEventPage"));
  ASSERT_EQ(context_.ReplyNames(), (Names{"TieredEventsError"}));
  // The reply's name covers tiered events in general; the name inside its JSON tells which
  // operation failed.
  EXPECT_EQ(nlohmann::json::parse(context_.replies[0].second)["name"], "TieredEventShowProgressError");
}

TEST(AppRateRule, TriggerLaterAndDone) {
  AppRateCounter counter;
  // The trigger counts calls, this one included: with 3, the third call is the first to answer
  // true.
  EXPECT_FALSE(counter.Count(3));
  EXPECT_FALSE(counter.Count(3));
  EXPECT_TRUE(counter.Count(3));
  // After Later(2) the wait is two further calls, not the original three: one false, then true.
  counter.Later(2);
  EXPECT_FALSE(counter.Count(3));
  EXPECT_TRUE(counter.Count(3));
  counter.Finish();
  EXPECT_FALSE(counter.Count(3));
  // Text and Parse must round-trip, here for a finished counter. Unreadable text and a negative
  // count both give a fresh counter instead of an error.
  EXPECT_EQ(AppRateCounter::Parse(counter.Text()).Text(), counter.Text());
  EXPECT_EQ(AppRateCounter::Parse("garbage").Text(), AppRateCounter{}.Text());
  EXPECT_EQ(AppRateCounter::Parse("-4,1,0").Text(), AppRateCounter{}.Text());
}

// The handler reads these by position. The last two numbers are the calls needed before the popup
// first opens (2) and the calls to wait after "Later" (1).
bridge::JArgs RateArgs() {
  return {bridge::JValue("No thanks"), bridge::JValue("Later"), bridge::JValue("Enjoying Skyhop Plane?"),
          bridge::JValue("https://skyhop.example/feedback"), bridge::JValue(int32_t(2)), bridge::JValue(int32_t(1))};
}

TEST_F(ScreenTest, AppRatePopupCountsCallsAndSendsLowRatingsToFeedback) {
  Invoke("showAppRatePopup", RateArgs());
  EXPECT_FALSE(IsOpen("appRatePopup"));
  Invoke("showAppRatePopup", RateArgs());
  ASSERT_TRUE(IsOpen("appRatePopup"));
  EXPECT_EQ(app_.TextOf("appRateMessage"), "Enjoying Skyhop Plane?");
  app_.Click("appRateLaterButton");
  Invoke("showAppRatePopup", RateArgs());
  ASSERT_TRUE(IsOpen("appRatePopup")) << "one call later";
  app_.Click("appRateStar2");
  // Choosing a star finishes the counter, so this call opens nothing, although the one after
  // "Later" did.
  Invoke("showAppRatePopup", RateArgs());
  EXPECT_FALSE(IsOpen("appRatePopup")) << "answered for good";
  // A single address shows that "Later" opened no page and that two stars led to the feedback
  // address passed in, not to the rating page.
  EXPECT_EQ(app_.OpenedUrls(), (std::vector<std::string>{"https://skyhop.example/feedback"}));
}

TEST_F(ScreenTest, FiveStarsOpenTheRatingPage) {
  // A trigger count of 0 opens the popup on the very first call.
  Invoke("showAppRatePopup", {bridge::JValue(""), bridge::JValue(""), bridge::JValue("Rate us"),
                              bridge::JValue(""), bridge::JValue(int32_t(0)), bridge::JValue(int32_t(0))});
  EXPECT_EQ(app_.TextOf("appRateLaterButton"), "Later");
  app_.Click("appRateStar5");
  EXPECT_EQ(app_.OpenedUrls(), (std::vector<std::string>{app_.GetSettings().GetString("ratingPageUrl")}));
}

TEST_F(ScreenTest, HelpCentrePutsTaggedArticlesFirst) {
  // The tags arrive as JSON text holding an array, not as a native list.
  Invoke("showZendeskWebViewHelpCenter",
         {bridge::JValue("https://help.skyhop.example/hc"), bridge::JValue(R"(["purchases"])")});
  EXPECT_EQ(app_.TextOf("helpCenterAddress"), "https://help.skyhop.example/hc");
  EXPECT_EQ(app_.TextOf("helpTag0"), "purchases");
  engine::GameObject* first = app_.GetScene().Find("helpArticle0");
  ASSERT_NE(first, nullptr);
  // The question is looked up inside the first article's own object, so the check covers its
  // position in the list and not just its presence.
  EXPECT_EQ(first->FindChild("helpQuestion")->GetComponent<engine::TextLabel>()->text,
            "Where are my stars and diamonds?");
  app_.Click("helpCenterOpenButton");
  app_.Click("helpCenterContactButton");
  app_.Click("helpCenterCloseButton");
  EXPECT_FALSE(IsOpen("helpCenterPage"));
  // The addresses follow the click order, help centre first and then the support request; closing
  // the page opens nothing.
  EXPECT_EQ(app_.OpenedUrls(), (std::vector<std::string>{"https://help.skyhop.example/hc",
                                                         app_.GetSettings().GetString("supportRequestUrl")}));
}

TEST_F(ScreenTest, HelpCentreWithMalformedTagsShowsEveryArticle) {
  // The tag text lacks its closing bracket and does not parse. The page treats that as having no
  // tags and still opens.
  Invoke("showZendeskWebViewHelpCenter", {bridge::JValue("https://help.skyhop.example"), bridge::JValue("[\"x\"")});
  EXPECT_TRUE(IsOpen("helpCenterPage"));
  EXPECT_FALSE(app_.TextOf("helpTag0").has_value());
  // Without tags, the built-in order is kept, so the same article stays in front.
  EXPECT_EQ(HelpCenterPage::Ordered(HelpCenterPage::BuiltInArticles(), {}).front().question,
            HelpCenterPage::BuiltInArticles().front().question);
}

TEST_F(ScreenTest, PromotionScreenShowsTheOfferAndBuysTheBundle) {
  Invoke("showPromotionScreen", {bridge::JValue(int32_t(7001))});
  EXPECT_EQ(app_.TextOf("promotionLabel"), "Chest sale");
  EXPECT_EQ(app_.TextOf("promotionBundle"), "Skyhop Chest");
  EXPECT_EQ(app_.TextOf("promotionPrice"), "60 Stars");
  EXPECT_EQ(app_.TextOf("promotionRegularPrice"), "instead of 100 Stars");
  EXPECT_EQ(app_.TextOf("promotionAmount1"), "+x2");
  app_.Click("promotionBuyButton");
  EXPECT_FALSE(IsOpen("promotionScreen"));
  // The bundle is bought by its own id, 100100, not by the promotion's id, 7001, which was used to
  // open the screen.
  EXPECT_EQ(context_.calls,
            (std::vector<RecordedCall>{{"buyBundle", {"100100", "Item Bought", "Promotion Screen", "null", "null", "null", "null"}}}));
}

TEST_F(ScreenTest, UnknownPromotionShowsNothing) {
  Invoke("showPromotionScreen", {bridge::JValue(int32_t(1))});
  EXPECT_FALSE(IsOpen("promotionScreen"));
  // An unknown promotion is silent, unlike an unknown tiered event, which replies with an error.
  EXPECT_TRUE(context_.replies.empty());
}

}  // namespace
}  // namespace host::screens::testing
