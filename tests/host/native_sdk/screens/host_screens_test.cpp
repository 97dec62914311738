// The screens over the real host: calls through the bridge, clicks through
// the window's hit-testing, answers through the host's thread, and what the
// store keeps across a restart.

#include <gtest/gtest.h>

#include <map>

#include "engine/ui/button.h"
#include "host/native_sdk/screens/prize_wheel.h"
#include "host/native_sdk/screens/screen_installer.h"
#include "host/native_sdk/screens/screen_layer.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

// Drops the texts and keeps the names in order, for checks where the order of the messages matters
// and their content does not.
std::vector<std::string> Names(const std::vector<Message>& messages) {
  std::vector<std::string> names;
  for (const auto& message : messages) names.push_back(message.first);
  return names;
}

// Looks for a name anywhere in the list, for checks where other messages may come before or after
// it.
bool Has(const std::vector<Message>& messages, const std::string& name) {
  for (const auto& message : messages) {
    if (message.first == name) return true;
  }
  return false;
}

// Runs a host with the real screens installed, so a click passes through the screen and the host
// to the store.
class HostScreens : public HostFixture {
 protected:
  HostScreens() { StartWithScreens(); }
  // Separate from the constructor so that a test can stop the host and start it again with the
  // same screens.
  void StartWithScreens() {
    HostOptions options;
    options.screens = screens::InstallScreens;
    Start(std::move(options));
  }
  bool IsOpen(const char* screen) { return screens::ScreenLayer::Of(*app_).Find(screen) != nullptr; }
};

TEST_F(HostScreens, ConsentGivenOnceIsKeptAcrossARestart) {
  // The call sends nothing by itself: the answer waits for a button in the dialog.
  EXPECT_TRUE(Request("checkPrivacyPolicy").empty());
  ASSERT_TRUE(IsOpen("privacyDialog"));
  ASSERT_TRUE(app_->Click("privacySettingsButton"));
  ASSERT_TRUE(app_->Click("privacyAdsToggle"));
  ASSERT_TRUE(app_->Click("privacySaveButton"));
  EXPECT_EQ(Answers(), (std::vector<Message>{{"PrivacyPolicyStatus", "true"}}));
  // The ads toggle alone gives 2, the same value the screen tests expect.
  EXPECT_EQ(Get("getPrivValue"), "2");

  EXPECT_TRUE(Request("checkAgeGate", {bridge::JValue(true), bridge::JValue(int32_t(13))}).empty());
  ASSERT_TRUE(app_->Click("ageGate16PlusButton"));
  EXPECT_EQ(Answers(),
            (std::vector<Message>{{"AgeGateStatus", R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})"}}));

  // After the restart, answers that come back without a dialog must rest on what was stored.
  Stop();
  StartWithScreens();
  EXPECT_EQ(Request("checkPrivacyPolicy"), (std::vector<Message>{{"PrivacyPolicyStatus", "true"}}));
  EXPECT_EQ(Request("checkAgeGate", {bridge::JValue(true), bridge::JValue(int32_t(13))}),
            (std::vector<Message>{{"AgeGateStatus", R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})"}}));
  EXPECT_FALSE(IsOpen("privacyDialog"));
  EXPECT_FALSE(IsOpen("ageGateDialog"));
}

// Collects the day's bonus through the page, then opens the page again to see that it cannot be
// collected twice.
TEST_F(HostScreens, DailyBonusPageCollectsTodayOnce) {
  Request("requestDailyBonus");
  EXPECT_EQ(Names(Request("showDailyBonus")), (std::vector<std::string>{"DailyBonusOpen"}));
  // Read before the click, because the check compares the balance with this value and not with a
  // fixed amount.
  const int64_t before = Balance(25);
  ASSERT_TRUE(app_->Click("dailyBonusCollectButton"));
  const std::vector<Message> collected = Answers();
  EXPECT_TRUE(Has(collected, "DailyBonusReward"));
  EXPECT_TRUE(Has(collected, "PlayerDataUpdated"));
  // The closing message must be the last one, after the reward and the new player data.
  EXPECT_EQ(collected.back().first, "DailyBonusClosed");
  EXPECT_GT(Balance(25), before);

  Request("showDailyBonus");
  engine::GameObject* collect = app_->GetScene().Find("dailyBonusCollectButton");
  ASSERT_NE(collect, nullptr);
  // The button is still in the scene on the second visit but can no longer be pressed.
  EXPECT_FALSE(collect->GetComponent<engine::Button>()->interactable) << "one day a day";
  EXPECT_EQ(app_->TextOf("dailyBonusDayLabel0"), "Day 1");
  EXPECT_NE(app_->GetScene().Find("dailyBonusCheck0"), nullptr);
}

TEST_F(HostScreens, PrizeWheelPaysWhatItStopsOn) {
  Request("requestSplashScreen", {bridge::JValue("skyhopWheel")});
  EXPECT_EQ(Names(Request("showSplashScreen")), (std::vector<std::string>{"SplashScreenOpen"}));
  // The test does not fix where the wheel stops, so it notes the amounts of the two currencies and
  // two items it accepts as prizes before the spin.
  const std::map<int32_t, int64_t> before{{25, Balance(25)}, {28, Balance(28)}, {100077, ItemAmount(100077)},
                                          {100088, ItemAmount(100088)}};
  ASSERT_TRUE(app_->Click("wheelSpinButton"));
  // Moves the app's time a little past the end of the spin, so the test does not have to wait for
  // the animation.
  app_->Advance(screens::PrizeWheel::kSpinSeconds + 0.2);
  const std::vector<Json> data = AnswersNamed("SplashScreenData");
  ASSERT_EQ(data.size(), 1u);
  const Json reward = data[0]["reward"];
  const int64_t amount = reward["amount"].get<int64_t>();
  const int32_t id = reward["id"].get<int32_t>();
  // An id outside the noted set stops the test here, before the lookup with at() below would
  // throw.
  ASSERT_TRUE(before.count(id)) << id;
  // The reward's type decides which amount to read. A currency reward of 5 on id 25, for example,
  // must leave that balance 5 higher than before the spin.
  EXPECT_EQ(reward["type"] == "CURRENCY" ? Balance(id) : ItemAmount(id), before.at(id) + amount);
  ASSERT_TRUE(app_->Click("wheelCloseButton"));
  EXPECT_EQ(Names(Answers()), (std::vector<std::string>{"SplashScreenClosed"}));
  EXPECT_TRUE(StoreProblems().empty());
}

TEST_F(HostScreens, PromotionScreenBuysTheOfferAtItsPrice) {
  // Stars are added first so that the player can afford the offer, and the balance noted next
  // already includes them.
  Request("addCurrencyToWallet", AddArgs(25, 500));
  const int64_t stars = Balance(25);
  Request("showPromotionScreen", {bridge::JValue(int32_t(7001))});
  ASSERT_TRUE(IsOpen("promotionScreen"));
  ASSERT_TRUE(app_->Click("promotionBuyButton"));
  EXPECT_TRUE(Has(Answers(), "PlayerDataUpdated"));
  EXPECT_EQ(ItemAmount(100088), 1);
  // Checks that stars were spent without fixing the price, so a change of price in the content
  // does not break the test.
  EXPECT_LT(Balance(25), stars);
}

}  // namespace
}  // namespace host::testing
