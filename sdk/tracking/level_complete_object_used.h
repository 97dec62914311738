#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {

/// An object used during a level, reported by the level-complete and
/// level-failed events under "objectUsed".
struct LevelCompleteObjectUsed {
  std::optional<std::string> objectId;
  std::optional<std::string> objectType;
  int32_t objectCount = 0;
  std::vector<int32_t> objectTimings;

  ORVEX_RECORD(LevelCompleteObjectUsed, objectId, objectType, objectCount, objectTimings)
};

}  // namespace orvex
