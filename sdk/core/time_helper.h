#pragma once
// TimeHelper: duration formatting and the wall clock as Unix time.

#include <cstdint>
#include <string>

namespace orvex {

/// Static time helpers; they hold no state.
class TimeHelper {
 public:
  /// "hh:mm:ss" for a duration in seconds: each part is at least two digits
  /// (one leading "0" when it is 9 or less), hours are not limited to two
  /// digits (360000 -> "100:00:00"). Negative durations count as 0.
  static std::string FormatTime(int64_t timeSeconds);
  /// Whole seconds since 1970-01-01 00:00:00 UTC (truncated).
  static int64_t GetUnixTime();
  /// Whole milliseconds since 1970-01-01 00:00:00 UTC (truncated).
  static int64_t GetTimestamp();
};

}  // namespace orvex
