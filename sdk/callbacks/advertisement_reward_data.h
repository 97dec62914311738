#pragma once
// A reward granted for watching an advert.

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Advert reward. `currencyId` is text here (the push-notification reward,
/// `NotificationRewardData`, carries it as a number).
struct AdvertisementRewardData {
  std::optional<std::string> currencyName;
  std::optional<std::string> currencyId;
  int32_t reward = 0;  ///< amount
  ORVEX_RECORD(AdvertisementRewardData, currencyName, currencyId, reward)
};

}  // namespace orvex
