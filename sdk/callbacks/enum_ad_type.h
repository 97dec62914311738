#pragma once
// Kinds of advert the native SDK reports.

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Advert kind. Only `MoreApps` is ever produced from a native message; every
/// other text reads as `Unknown`.
enum class EnumAdType : int32_t {
  RewardVideo = 0,
  Interstitial = 1,
  MoreApps = 2,
  Banner = 3,
  Unknown = 4,
};

/// Ad type of a native text: lower-cased and trimmed of surrounding white
/// space, "moreapps" gives `MoreApps`; anything else (also an absent text)
/// gives `Unknown`.
EnumAdType AdTypeFromText(const std::optional<std::string>& text);

}  // namespace orvex

ORVEX_ENUM(orvex::EnumAdType, {"RewardVideo", orvex::EnumAdType::RewardVideo},
           {"Interstitial", orvex::EnumAdType::Interstitial},
           {"MoreApps", orvex::EnumAdType::MoreApps}, {"Banner", orvex::EnumAdType::Banner},
           {"Unknown", orvex::EnumAdType::Unknown})
