#pragma once

#include <optional>

#include "sdk/callbacks/notification_reward_data.h"

namespace orvex {

/// The `data` member of a push-notification reward envelope.
struct PushRewardEventData {
  std::optional<NotificationRewardData> eventData;
  ORVEX_RECORD(PushRewardEventData, eventData)
};

}  // namespace orvex
