#pragma once
// TieredEventPage: the native progress page of a tiered event
// ("showTieredEventProgress"): the event's name and time left, a progress
// bar of the points earned, and one card per tier with its range, rewards
// and state.
//
// Screen "tieredEventPage"; labels "tieredEventName", "tieredEventPoints";
// cards "tieredTier<i>" (i from 0); a button "tieredClaimButton<tierId>" on
// every claimable tier (claimed tiers show a check mark); the cross
// "tieredEventCloseButton" (also the back key). A claim runs onClaim with the
// tier id and marks the tier claimed; the cross runs onClose.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/native_sdk/screens/reward_view.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

struct TierView {
  int32_t id = 0;
  std::string name;
  int64_t start = 0;
  int64_t end = 0;
  std::vector<RewardView> rewards;
  /// "claimed", "claimable", "current" (being worked on) or "locked".
  std::string state;
};

struct TieredEventPageOptions {
  int32_t eventId = 0;
  std::string name;
  /// Seconds until the event ends (negative: ended).
  int64_t secondsLeft = 0;
  int64_t points = 0;
  std::vector<TierView> tiers;
  Localize localize;
  std::function<void(int32_t tierId)> onClaim;
  std::function<void()> onClose;
};

class TieredEventPage {
 public:
  static constexpr const char* kScreenName = "tieredEventPage";

  /// The state of each tier for `points` with `claimed` tier ids.
  static std::string TierState(int64_t points, int64_t start, int64_t end, bool claimed);
  /// Longest countdown shown as days and hours; a later end shows its date.
  static constexpr int64_t kMaxCountdownDays = 99;
  /// "3d 4h left"-style text; over kMaxCountdownDays "Ends 2100-01-01" (the
  /// local date the time left runs out).
  static std::string TimeLeft(int64_t seconds, const Localize& localize);

  static engine::GameObject& Show(ScreenLayer& layer, TieredEventPageOptions options);
};

}  // namespace host::screens
