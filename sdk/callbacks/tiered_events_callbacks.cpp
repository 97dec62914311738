/*
 * Raises tiered-event messages as events, keeping no progress of its own; the two messages with a
 * payload are parsed first.
 */
#include "sdk/callbacks/tiered_events_callbacks.h"

#include "sdk/core/json_helper.h"

namespace orvex {

void TieredEventsCallbacks::fireTieredEventsAvailable() { OnTieredEventsAvailable.Raise(); }

void TieredEventsCallbacks::fireTieredEventsNotAvailable() { OnTieredEventsNotAvailable.Raise(); }

void TieredEventsCallbacks::fireTieredEventUpdated(const std::string& data) {
  // The parsed record is a temporary that ends with this statement, and an unreadable text throws
  // before any handler runs.
  OnTieredEventUpdated.Raise(JsonHelper::getObjectFromJson<TieredEventProgress>(data));
}

void TieredEventsCallbacks::fireTieredEventsError(const std::string& data) {
  OnTieredEventsError.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(data));
}

void TieredEventsCallbacks::fireTieredEventProgressOpen() { OnTieredEventProgressOpen.Raise(); }

void TieredEventsCallbacks::fireTieredEventProgressClosed() { OnTieredEventProgressClosed.Raise(); }

}  // namespace orvex
