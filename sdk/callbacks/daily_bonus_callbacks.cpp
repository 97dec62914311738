#include "sdk/callbacks/daily_bonus_callbacks.h"

#include "sdk/core/json_helper.h"
#include "sdk/live_ops/daily_bonus_helper.h"

namespace orvex {

void DailyBonusCallbacks::fireDailyBonusOpen() { OnDailyBonusOpen.Raise(); }

void DailyBonusCallbacks::fireDailyBonusAvailable(const std::string& type) {
  // The helper component, the configuration from "getDailyBonusConfig" and,
  // for "assetBundle", the built-in screen's download, before the event.
  DailyBonusHelper::BonusAvailable(type);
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
