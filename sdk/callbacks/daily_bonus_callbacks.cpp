#include "sdk/callbacks/daily_bonus_callbacks.h"

#include "sdk/core/json_helper.h"

namespace orvex {

void DailyBonusCallbacks::fireDailyBonusOpen() { OnDailyBonusOpen.Raise(); }

void DailyBonusCallbacks::fireDailyBonusAvailable(const std::string& type) {
  // The daily-bonus feature (its helper component, the configuration fetched
  // with "getDailyBonusConfig" and the built-in screen's download when `type`
  // is "assetBundle") hooks in here, before the event, once it exists; until
  // then the availability is only reported.
  (void)type;
  OnDailyBonusAvailable.Raise();
}

void DailyBonusCallbacks::fireDailyBonusNotAvailable() { OnDailyBonusNotAvailable.Raise(); }

void DailyBonusCallbacks::fireDailyBonusClosed() { OnDailyBonusClosed.Raise(); }

void DailyBonusCallbacks::fireDailyBonusError(const std::string& error) {
  OnDailyBonusError.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(error));
}

void DailyBonusCallbacks::fireDailyBonusReward(const std::string& receivedReward) {
  OnDailyBonusReward.Raise(receivedReward);
}

}  // namespace orvex
