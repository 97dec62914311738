#pragma once
// DailyBonusPage: the native daily-bonus page ("showDailyBonus"): the
// calendar of days with their rewards, today's day highlighted.
//
// Screen "dailyBonusPage"; one tile "dailyBonusDay<i>" per day (i from 0)
// with its label "dailyBonusDayLabel<i>" ("Today" for the collectible day,
// "Day N" otherwise) and a check mark on collected days; buttons
// "dailyBonusCollectButton" (interactable only when a day is collectible)
// and "dailyBonusCloseButton" (the cross; the back key does the same).
// Collect runs onCollect and closes the page; the cross runs onClose.

#include <functional>
#include <string>
#include <vector>

#include "host/native_sdk/screens/reward_view.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

struct DailyBonusDayView {
  int day = 0;
  /// "collectible", "collected", "inactive" (anything else: shown plain).
  std::string status;
  std::vector<RewardView> rewards;
};

struct DailyBonusPageOptions {
  std::vector<DailyBonusDayView> days;
  Localize localize;
  std::function<void()> onCollect;
  std::function<void()> onClose;
};

class DailyBonusPage {
 public:
  static constexpr const char* kScreenName = "dailyBonusPage";

  static engine::GameObject& Show(ScreenLayer& layer, DailyBonusPageOptions options);
};

}  // namespace host::screens
