#pragma once

#include <optional>

#include "sdk/callbacks/advertisement_reward_data.h"

namespace orvex {

/// The `data` member of an advert-reward envelope.
struct AdvertisementRewardEventData {
  std::optional<AdvertisementRewardData> eventData;
  ORVEX_RECORD(AdvertisementRewardEventData, eventData)
};

}  // namespace orvex
