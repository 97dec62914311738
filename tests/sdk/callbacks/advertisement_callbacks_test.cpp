/*
 * Checks how advertisement and push reward notifications travel from raw text to the registered
 * listeners. The tests add listeners under a key, fire a notification and compare what arrives. Ad
 * types and reasons are matched leniently, while JSON with wrongly typed members is rejected
 * before a listener runs. The remaining tests fix the record formats, where absent members stay
 * distinct from empty ones and the currency id is text in one record and a number in the other.
 */
#include "sdk/callbacks/advertisement_callbacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/advertisement_reward_response.h"
#include "sdk/core/json_helper.h"

namespace orvex {
namespace {

// Surrounding white space and letter case are ignored, but a space inside the word is not: "more
// apps" stays unknown. Names of other ad kinds are also unknown, as only one kind is recognised.
TEST(AdvertisementCallbacksTest, AdTypeTextsMapToMoreAppsOrUnknown) {
  struct Case {
    std::string text;
    EnumAdType expected;
  };
  const std::vector<Case> cases = {
      {"moreapps", EnumAdType::MoreApps},
      {"  MoreApps \t", EnumAdType::MoreApps},
      {"MOREAPPS\n", EnumAdType::MoreApps},
      {"more apps", EnumAdType::Unknown},
      {"rewardvideo", EnumAdType::Unknown},
      {"RewardVideo", EnumAdType::Unknown},
      {"interstitial", EnumAdType::Unknown},
      {"banner", EnumAdType::Unknown},
      {"", EnumAdType::Unknown},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps the listeners of earlier cases from recording again.
    AdvertisementCallbacks callbacks;
    std::vector<EnumAdType> got;
    auto record = [&](EnumAdType t) { got.push_back(t); };
    callbacks.OnAdAvailable.Add("test", record);
    callbacks.OnAdNotAvailable.Add("test", record);
    callbacks.OnAdStarted.Add("test", record);
    callbacks.fireAdAvailable(c.text);
    callbacks.fireAdNotAvailable(c.text);
    callbacks.fireAdStart(c.text);
    // One recorder listens to all three events, so three equal entries mean that each event fired
    // once and converted the text in the same way.
    EXPECT_EQ(got, std::vector<EnumAdType>(3, c.expected)) << "text \"" << c.text << "\"";
  }
  EXPECT_EQ(AdTypeFromText(std::nullopt), EnumAdType::Unknown);
}

// The record keeps the text exactly as received, including the leading space in " MoreApps".
// Trimming and matching happen only when GetType or GetReason is called, so the fields and the
// getters can differ.
TEST(AdvertisementCallbacksTest, AdFinishedKeepsRawTextsAndConvertsOnDemand) {
  AdvertisementCallbacks callbacks;
  std::vector<OrvexAdFinishedResponse> got;
  callbacks.OnAdFinished.Add("test", [&](const OrvexAdFinishedResponse& r) { got.push_back(r); });
  callbacks.fireAdFinished(
      R"({"type":" MoreApps","reason":"Close","network":"house",)"
      R"("reward":{"currencyName":"Stars","currencyId":"25","reward":10}})");
  ASSERT_EQ(got.size(), 1u);
  const OrvexAdFinishedResponse& r = got[0];
  EXPECT_EQ(r.type, " MoreApps");
  EXPECT_EQ(r.reason, "Close");
  EXPECT_EQ(r.network, "house");
  ASSERT_TRUE(r.reward.has_value());
  EXPECT_EQ(r.reward->currencyId, "25");  // text here, unlike the push reward
  EXPECT_EQ(r.reward->reward, 10);
  EXPECT_EQ(r.GetType(), EnumAdType::MoreApps);
  EXPECT_EQ(r.GetReason(), EnumAdReason::Close);

  // An empty object is valid and still reaches the listener. The members stay absent, and the
  // getters turn that into Unknown.
  callbacks.fireAdFinished("{}");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[1].type.has_value());
  EXPECT_FALSE(got[1].reward.has_value());
  EXPECT_EQ(got[1].GetType(), EnumAdType::Unknown);
  EXPECT_EQ(got[1].GetReason(), EnumAdReason::Unknown);
}

// The whole trimmed word has to match: "closed" is unknown although it begins with "close". Empty
// and absent reasons end up in the same place.
TEST(AdvertisementCallbacksTest, AdReasonNormalisation) {
  struct Case {
    std::optional<std::string> text;
    EnumAdReason expected;
  };
  const std::vector<Case> cases = {
      {"close", EnumAdReason::Close},     {"Close", EnumAdReason::Close},
      {"dismiss ", EnumAdReason::Dismiss}, {" DISMISS", EnumAdReason::Dismiss},
      {"closed", EnumAdReason::Unknown},  {"", EnumAdReason::Unknown},
      {std::nullopt, EnumAdReason::Unknown},
  };
  for (const Case& c : cases) {
    OrvexAdFinishedResponse r;
    r.reason = c.text;
    EXPECT_EQ(r.GetReason(), c.expected) << c.text.value_or("<absent>");
  }
  // The number itself is pinned, so adding or reordering enumerators ahead of Unknown fails here.
  EXPECT_EQ(static_cast<int32_t>(EnumAdReason::Unknown), 3);
}

// The inputs cover empty text, cut-off JSON, a number where text belongs, text where a number
// belongs, and an array instead of an object. Each must throw to the caller of the fire method,
// and the counter shows that no listener ran first.
TEST(AdvertisementCallbacksTest, UnreadableAdFinishedRaisesNothing) {
  AdvertisementCallbacks callbacks;
  int raised = 0;
  callbacks.OnAdFinished.Add("test", [&](const OrvexAdFinishedResponse&) { ++raised; });
  for (const char* text : {"", "{", R"({"type":5})", R"({"reward":{"reward":"ten"}})", "[]"}) {
    EXPECT_THROW(callbacks.fireAdFinished(text), JsonError) << text;
  }
  EXPECT_EQ(raised, 0);
}

// Push and ad rewards look alike but differ in the type of currencyId: 25 as a number for the push
// record, "25" as text for the ad record. Neither type can stand in for the other.
TEST(AdvertisementCallbacksTest, PushRewardRecordsReadTheCurrencyIdAsANumber) {
  const auto push = JsonHelper::getObjectFromJson<PushNotificationRewardResponse>(
      R"({"name":"n","type":"notificationreward","action":"a","message":"m",)"
      R"("data":{"eventData":{"currencyName":"Stars","currencyId":25,"reward":100}}})");
  EXPECT_EQ(push.name, "n");
  EXPECT_EQ(push.type, "notificationreward");
  EXPECT_EQ(push.action, "a");
  EXPECT_EQ(push.message, "m");
  ASSERT_TRUE(push.data && push.data->eventData);
  EXPECT_EQ(push.data->eventData->currencyId, 25);
  EXPECT_EQ(push.data->eventData->reward, 100);
  EXPECT_EQ(push.data->eventData->currencyName, "Stars");

  // There is no conversion from text to number, so a quoted id makes the whole record unreadable.
  EXPECT_THROW(JsonHelper::getObjectFromJson<PushNotificationRewardResponse>(
                   R"({"data":{"eventData":{"currencyId":"25"}}})"),
               JsonError);

  const auto ad = JsonHelper::getObjectFromJson<AdvertisementRewardResponse>(
      R"({"type":"adreward","data":{"eventData":{"currencyId":"25","reward":3}}})");
  ASSERT_TRUE(ad.data && ad.data->eventData);
  EXPECT_EQ(ad.data->eventData->currencyId, "25");
  EXPECT_EQ(ad.type, "adreward");
}

// Listeners are called even if there is nothing to grant, so they have to check both levels. A
// missing "data" leaves the outer optional empty, while an empty object fills it and leaves only
// eventData absent.
TEST(AdvertisementCallbacksTest, PushRewardWithoutDataIsStillRaised) {
  AdvertisementCallbacks callbacks;
  std::vector<PushNotificationRewardResponse> got;
  callbacks.OnReward.Add("test", [&](const PushNotificationRewardResponse& r) { got.push_back(r); });
  callbacks.fireOnRewardEvent(
      JsonHelper::getObjectFromJson<PushNotificationRewardResponse>(R"({"type":"notificationreward"})"));
  callbacks.fireOnRewardEvent(JsonHelper::getObjectFromJson<PushNotificationRewardResponse>(
      R"({"type":"notificationreward","data":{}})"));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[0].data.has_value());
  ASSERT_TRUE(got[1].data.has_value());
  EXPECT_FALSE(got[1].data->eventData.has_value());
}

// The comparison is on exact text, so member order matters: the four envelope members come before
// "data". Unset optional texts are written as null instead of being left out, and the unset reward
// amount is written as 0.
TEST(AdvertisementCallbacksTest, PushRewardWritesBackWithTheEnvelopeMembersFirst) {
  PushNotificationRewardResponse push;
  push.type = "notificationreward";
  // Each emplace creates one optional level, which has to exist before the id inside it can be
  // set.
  push.data.emplace().eventData.emplace().currencyId = 28;
  EXPECT_EQ(JsonHelper::getJSONFromObject(push),
            R"({"name":null,"type":"notificationreward","action":null,"message":null,)"
            R"("data":{"eventData":{"currencyName":null,"currencyId":28,"reward":0}}})");
}

// These events carry no argument. Firing one once and the other twice gives different counts, so a
// mix-up between the two would show.
TEST(AdvertisementCallbacksTest, PayloadFreeNotificationsAreRaised) {
  AdvertisementCallbacks callbacks;
  int initialized = 0;
  int gate = 0;
  callbacks.OnAdsInitialized.Add("test", [&] { ++initialized; });
  callbacks.OnOpenParentalGate.Add("test", [&] { ++gate; });
  callbacks.fireAdsInitialized();
  callbacks.fireOpenParentalGate();
  callbacks.fireOpenParentalGate();
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(gate, 2);
}

}  // namespace
}  // namespace orvex
