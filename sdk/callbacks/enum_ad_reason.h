#pragma once
// How an advert ended.

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Reason an advert ended. There is no member 2: the numbers are part of the
/// wire contract with the native SDK.
enum class EnumAdReason : int32_t {
  Close = 0,
  Dismiss = 1,
  Unknown = 3,
};

/// Reason of a native text: lower-cased and trimmed, "close" gives `Close`,
/// "dismiss" gives `Dismiss`, anything else (also absent) `Unknown`.
EnumAdReason AdReasonFromText(const std::optional<std::string>& text);

}  // namespace orvex

ORVEX_ENUM(orvex::EnumAdReason, {"Close", orvex::EnumAdReason::Close},
           {"Dismiss", orvex::EnumAdReason::Dismiss}, {"Unknown", orvex::EnumAdReason::Unknown})
