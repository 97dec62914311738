#pragma once
// Tiered-event notifications.

#include <string>

#include "sdk/callbacks/tiered_event_progress.h"
#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports tiered events becoming available, progress updates, the native
/// progress page opening and closing, and failures.
class TieredEventsCallbacks {
 public:
  using TieredEventsAvailable = Event<>;
  using TieredEventsNotAvailable = Event<>;
  using TieredEventUpdated = Event<const TieredEventProgress& /*tieredProgress*/>;
  using TieredEventsError = Event<const OrvexErrorMessage& /*error*/>;
  using TieredEventProgressOpen = Event<>;
  using TieredEventProgressClosed = Event<>;

  TieredEventsAvailable OnTieredEventsAvailable;
  TieredEventsNotAvailable OnTieredEventsNotAvailable;
  TieredEventUpdated OnTieredEventUpdated;
  TieredEventsError OnTieredEventsError;
  TieredEventProgressOpen OnTieredEventProgressOpen;
  TieredEventProgressClosed OnTieredEventProgressClosed;

  void fireTieredEventsAvailable();
  void fireTieredEventsNotAvailable();
  /// @throws JsonError when `data` is not a `TieredEventProgress` text.
  void fireTieredEventUpdated(const std::string& data);
  /// @throws JsonError when `data` is not an `OrvexErrorMessage` text.
  void fireTieredEventsError(const std::string& data);
  void fireTieredEventProgressOpen();
  void fireTieredEventProgressClosed();
};

}  // namespace orvex
