/*
 * Checks the start-up notifications: the game version status, the request to change the user id,
 * and the two completion messages. Texts are fired at a callback object and the subscribers'
 * arguments are compared. None of these messages is parsed as JSON, so unexpected text is mapped
 * or passed on and not refused.
 */
#include "sdk/callbacks/initialization_callbacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(InitializationCallbacksTest, GameVersionStatusMapsOnlyTheExactWordForced) {
  struct Case {
    std::string text;
    UpdateStatus expected;
  };
  // Only "forced", in lower case and without spaces, forces an update. Any other text listed, even
  // an empty one, falls back to Recommended and does not throw.
  const std::vector<Case> cases = {
      {"forced", UpdateStatus::Forced},
      {"recommended", UpdateStatus::Recommended},
      {"Forced", UpdateStatus::Recommended},
      {"FORCED", UpdateStatus::Recommended},
      {" forced", UpdateStatus::Recommended},
      {"forced ", UpdateStatus::Recommended},
      {"", UpdateStatus::Recommended},
      {"1", UpdateStatus::Recommended},
  };
  for (const Case& c : cases) {
    InitializationCallbacks callbacks;
    // Starting out empty lets the test tell an event that was never raised from one raised with
    // Recommended.
    std::optional<UpdateStatus> got;
    callbacks.OnGameVersionStatus.Add("test", [&](UpdateStatus s) { got = s; });
    callbacks.fireGameVersionStatus(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(InitializationCallbacksTest, UserIdChangeRequestPassesTheTextUnchanged) {
  InitializationCallbacks callbacks;
  std::vector<std::string> got;
  callbacks.OnUserIdChangeRequest.Add("test", [&](const std::string& id) { got.push_back(id); });
  // The id is neither trimmed nor checked for being empty, so subscribers must deal with both.
  callbacks.fireUserIdChangeRequest(" user-42 ");
  callbacks.fireUserIdChangeRequest("");
  EXPECT_EQ(got, (std::vector<std::string>{" user-42 ", ""}));
}

TEST(InitializationCallbacksTest, NotificationsWithoutPayloadReachTheirOwnEventOnly) {
  InitializationCallbacks callbacks;
  int completed = 0;
  int changeCompleted = 0;
  callbacks.OnInitializationCompleted.Add("test", [&] { ++completed; });
  callbacks.OnUserIdChangeCompleted.Add("test", [&] { ++changeCompleted; });
  callbacks.fireInitializationCompleted();
  // Completion is not limited to one raise: firing it twice reaches the subscriber twice.
  callbacks.fireInitializationCompleted();
  callbacks.fireUserIdChangeCompleted();
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(changeCompleted, 1);
}

}  // namespace
}  // namespace orvex
