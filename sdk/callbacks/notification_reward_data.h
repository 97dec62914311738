#pragma once
// A reward delivered with a push notification.

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Push-notification reward; `currencyId` is the catalogue id as a number.
struct NotificationRewardData {
  std::optional<std::string> currencyName;
  int32_t currencyId = 0;
  int32_t reward = 0;  ///< amount
  ORVEX_RECORD(NotificationRewardData, currencyName, currencyId, reward)
};

}  // namespace orvex
