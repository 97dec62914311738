#pragma once
// The native daily-bonus configuration ("getDailyBonusConfig"), read by
// member name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {

struct OrvexDailyBonus {
  /// One reward of a day.
  struct Collectible {
    int32_t id = 0;
    std::optional<std::string> type;
    int32_t amount = 0;
    ORVEX_RECORD(Collectible, id, type, amount)
  };
  /// One calendar day.
  struct Day {
    int32_t day = 0;                    ///< the day number shown to the player
    std::optional<std::string> status;  ///< "collectible", "collected", "inactive", or other
    std::vector<Collectible> collectibles;
    ORVEX_RECORD(Day, day, status, collectibles)
  };

  std::optional<std::string> url;   ///< asset bundle holding the built-in screen
  std::optional<std::string> type;  ///< "assetBundle" for the built-in screen
  std::vector<Day> days;            ///< in display order
  ORVEX_RECORD(OrvexDailyBonus, url, type, days)
};

}  // namespace orvex
