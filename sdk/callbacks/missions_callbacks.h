#pragma once
// Mission-configuration notifications.

#include <string>

#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports the mission configuration arriving from the native SDK. The
/// configuration itself is kept by `Orvex::Instance().MissionsConfiguration()`;
/// progress updates are `UserDataCallbacks::OnMissionDataUpdated`.
class MissionsCallbacks {
 public:
  using MissionConfigurationAvailable = Event<>;
  using MissionConfigurationNotAvailable = Event<>;
  using MissionConfigurationError = Event<const OrvexErrorMessage& /*errorMessage*/>;

  /// The configuration was loaded; read it from the helper.
  MissionConfigurationAvailable OnMissionConfigurationAvailable;
  MissionConfigurationNotAvailable OnMissionConfigurationNotAvailable;
  MissionConfigurationError OnMissionConfigurationError;

  /// `data` is a `MissionAvailableData` JSON object: loads its "containers"
  /// and "missions" documents into the helper, then raises.
  /// @throws JsonError when `data` or one of its documents cannot be read,
  /// or `data` is the JSON literal null; nothing is loaded or raised then.
  void fireMissionConfigurationAvailable(const std::string& data);
  /// Raises; the configuration keeps its content.
  void fireMissionConfigurationNotAvailable();
  /// Reads `reason` as an `OrvexErrorMessage` and raises; the configuration
  /// keeps its content.
  /// @throws JsonError when `reason` is not an error record.
  void fireMissionConfigurationError(const std::string& reason);
};

}  // namespace orvex
