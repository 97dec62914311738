#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "sdk/core/records.h"

namespace orvex {

/// An intermediate point of a performance-stats step.
struct PerformanceSubPoints {
  std::optional<std::string> subPointInGame;
  /// In the caller's unit (passed through).
  int64_t subPointTime = 0;

  PerformanceSubPoints() = default;
  PerformanceSubPoints(std::optional<std::string> subPointInGame, int64_t subPointTime)
      : subPointInGame(std::move(subPointInGame)), subPointTime(subPointTime) {}

  ORVEX_RECORD(PerformanceSubPoints, subPointInGame, subPointTime)
};

}  // namespace orvex
