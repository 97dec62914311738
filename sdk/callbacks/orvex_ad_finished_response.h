#pragma once
// How an advert shown by the native SDK ended.

#include <optional>
#include <string>

#include "sdk/callbacks/advertisement_reward_data.h"
#include "sdk/callbacks/enum_ad_reason.h"
#include "sdk/callbacks/enum_ad_type.h"

namespace orvex {

/// The "AdFinished" payload. `type` and `reason` keep the native texts;
/// `GetType()` and `GetReason()` convert them when a subscriber needs the
/// enumerations.
struct OrvexAdFinishedResponse {
  std::optional<std::string> type;    ///< "moreapps" for the more-apps screen
  std::optional<std::string> reason;  ///< "close", "dismiss" or another text
  std::optional<AdvertisementRewardData> reward;  ///< reward granted, if any
  std::optional<std::string> network; ///< ad network that served the advert

  /// `MoreApps` when `type` is "moreapps" ignoring letter case and
  /// surrounding white space, otherwise `Unknown` (also when absent).
  EnumAdType GetType() const;
  /// `Close`, `Dismiss` or `Unknown`, normalised as in `GetType()`.
  EnumAdReason GetReason() const;

  ORVEX_RECORD(OrvexAdFinishedResponse, type, reason, reward, network)
};

}  // namespace orvex
