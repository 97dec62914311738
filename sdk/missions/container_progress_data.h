#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// One container's progress as JSON: an element of the "containers" progress
/// documents, of "containerProgress" in mission-data updates and merge
/// conflicts, and of the lists sent with container requests.
struct ContainerProgressData {
  std::optional<std::string> containerId;
  /// Status name ("IN_PROGRESS", ...), unconverted.
  std::optional<std::string> status;
  /// When the container was last completed, in the native SDK's unit.
  int64_t lastCompleted = 0;

  ORVEX_RECORD(ContainerProgressData, containerId, status, lastCompleted)
};

}  // namespace orvex
