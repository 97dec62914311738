#pragma once
// AdapterStatus: the start-up state of one ad-network adapter, as the Java
// SDK reported it.

#include <optional>
#include <string>
#include <utility>

#include "ads/public/adapter_state.h"

namespace velmora::ads {

class AdapterStatus {
 public:
  AdapterStatus(AdapterState initializationState, std::optional<std::string> description,
                std::optional<std::string> name)
      : InitializationState(initializationState), Description(std::move(description)), Name(std::move(name)) {}

  AdapterState InitializationState;
  /// What the adapter says about itself (absent: a Java null).
  std::optional<std::string> Description;
  /// The adapter's own name; need not equal its key in the status map.
  std::optional<std::string> Name;

  friend bool operator==(const AdapterStatus&, const AdapterStatus&) = default;
};

}  // namespace velmora::ads
