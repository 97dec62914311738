/*
 * Verifies that TieredEventsCallbacks turns progress and error texts into records and raises the
 * plain notifications without arguments. Subscribers store what they receive, and the tests
 * compare it with the fired text. Missing members of a progress message fall back to defaults, but
 * a member of the wrong type makes the fire method throw JsonError and raise nothing.
 */
#include "sdk/callbacks/tiered_events_callbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(TieredEventsCallbacksTest, UpdateDeliversTheProgressWithTierListsInOrder) {
  TieredEventsCallbacks callbacks;
  std::vector<TieredEventProgress> got;
  callbacks.OnTieredEventUpdated.Add("test", [&](const TieredEventProgress& p) { got.push_back(p); });
  callbacks.fireTieredEventUpdated(
      R"({"tieredEventId":7,"currentTierId":3,"previousAmount":40,"currentAmount":55,)"
      R"("completed":false,"completedTiers":[1,2],"claimableTiers":[2,3]})");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].tieredEventId, 7);
  EXPECT_EQ(got[0].currentTierId, 3);
  EXPECT_EQ(got[0].previousAmount, 40);
  EXPECT_EQ(got[0].currentAmount, 55);
  EXPECT_FALSE(got[0].completed);
  EXPECT_EQ(got[0].completedTiers, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(got[0].claimableTiers, (std::vector<int32_t>{2, 3}));

  // Nothing carries over from the first message: the missing tieredEventId reads as 0, not 7, and
  // a null list counts as an empty one.
  callbacks.fireTieredEventUpdated(R"({"completed":true,"claimableTiers":null})");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(got[1].completed);
  EXPECT_EQ(got[1].tieredEventId, 0);
  EXPECT_TRUE(got[1].claimableTiers.empty());
}

TEST(TieredEventsCallbacksTest, UnreadablePayloadsRaiseNothing) {
  TieredEventsCallbacks callbacks;
  int raised = 0;
  callbacks.OnTieredEventUpdated.Add("test", [&](const TieredEventProgress&) { ++raised; });
  callbacks.OnTieredEventsError.Add("test", [&](const OrvexErrorMessage&) { ++raised; });
  // One text among the claimable tiers spoils the whole message, 1.5 is not cut down to 1, and
  // 3000000000 is refused because it exceeds the int32_t maximum of 2147483647.
  for (const char* text : {"", "{", R"({"claimableTiers":[1,"2"]})", R"({"tieredEventId":1.5})",
                           R"({"currentAmount":3000000000})", R"({"completed":"yes"})"}) {
    EXPECT_THROW(callbacks.fireTieredEventUpdated(text), JsonError) << text;
  }
  EXPECT_THROW(callbacks.fireTieredEventsError(R"({"id":[]})"), JsonError);
  EXPECT_EQ(raised, 0);
}

TEST(TieredEventsCallbacksTest, ErrorAndPlainNotifications) {
  TieredEventsCallbacks callbacks;
  std::vector<std::string> got;
  callbacks.OnTieredEventsError.Add("test", [&](const OrvexErrorMessage& e) {
    got.push_back("error " + std::to_string(e.id) + " " + e.message.value_or("-"));
  });
  callbacks.OnTieredEventsAvailable.Add("test", [&] { got.push_back("available"); });
  callbacks.OnTieredEventsNotAvailable.Add("test", [&] { got.push_back("not available"); });
  callbacks.OnTieredEventProgressOpen.Add("test", [&] { got.push_back("open"); });
  callbacks.OnTieredEventProgressClosed.Add("test", [&] { got.push_back("closed"); });

  // Fired in a different order from the error's subscription, so the log follows the messages and
  // not the order in which handlers were added.
  callbacks.fireTieredEventsAvailable();
  callbacks.fireTieredEventsNotAvailable();
  callbacks.fireTieredEventProgressOpen();
  callbacks.fireTieredEventProgressClosed();
  callbacks.fireTieredEventsError(
      R"({"id":42,"name":"TieredEventShowProgressError","message":"Unable to show tiered event progress."})");
  EXPECT_EQ(got, (std::vector<std::string>{"available", "not available", "open", "closed",
                                           "error 42 Unable to show tiered event progress."}));
}

}  // namespace
}  // namespace orvex
