#pragma once
// Daily-bonus notifications.

#include <string>

#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports the daily bonus being available, shown, closed, rewarded or
/// failing.
class DailyBonusCallbacks {
 public:
  using DailyBonusOpen = Event<>;
  using DailyBonusAvailable = Event<>;
  using DailyBonusNotAvailable = Event<>;
  using DailyBonusClosed = Event<>;
  using DailyBonusError = Event<const OrvexErrorMessage& /*errorMessage*/>;
  using DailyBonusReward = Event<const std::string& /*rewardList*/>;

  DailyBonusOpen OnDailyBonusOpen;
  /// Raised after the bonus configuration is stored.
  DailyBonusAvailable OnDailyBonusAvailable;
  DailyBonusNotAvailable OnDailyBonusNotAvailable;
  /// The bonus page closed without collecting.
  DailyBonusClosed OnDailyBonusClosed;
  DailyBonusError OnDailyBonusError;
  /// The granted reward, as the native SDK's text (passed on unparsed).
  DailyBonusReward OnDailyBonusReward;

  void fireDailyBonusOpen();
  /// `type` is the presentation ("assetBundle" for the built-in screen).
  /// `DailyBonusHelper::BonusAvailable` prepares the bonus before the event
  /// is raised; the type itself is not passed to subscribers.
  void fireDailyBonusAvailable(const std::string& type);
  void fireDailyBonusNotAvailable();
  void fireDailyBonusClosed();
  /// @throws JsonError when `error` is not an `OrvexErrorMessage` text.
  void fireDailyBonusError(const std::string& error);
  void fireDailyBonusReward(const std::string& receivedReward);
};

}  // namespace orvex
