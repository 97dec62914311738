/*
 * Passes mission-configuration messages on as events, and for an available configuration first
 * stores its documents in the shared helper, so that a handler reading the helper sees the new
 * content.
 */
#include "sdk/callbacks/missions_callbacks.h"

#include <optional>

#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_android_implementation.h"
#include "sdk/missions/mission_available_data.h"
#include "sdk/missions/missions_configuration_helper.h"

namespace orvex {

void MissionsCallbacks::fireMissionConfigurationAvailable(const std::string& data) {
  const auto parsed = JsonHelper::getObjectFromJson<std::optional<MissionAvailableData>>(data);
  // A null payload carries no configuration: like an unreadable one, it ends
  // the message without an event.
  if (!parsed) throw JsonError("MissionConfigurationAvailable: the payload is null");
  // Runs before the raise because the event carries no data; an exception here also keeps the
  // event from being raised.
  Orvex::Instance().MissionsConfiguration().UpdateMissionConfigurationData(parsed->containers, parsed->missions);
  OnMissionConfigurationAvailable.Raise();
}

void MissionsCallbacks::fireMissionConfigurationNotAvailable() { OnMissionConfigurationNotAvailable.Raise(); }

void MissionsCallbacks::fireMissionConfigurationError(const std::string& reason) {
  OnMissionConfigurationError.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(reason));
}

}  // namespace orvex
