#pragma once
// The catalogue arriving from the native SDK.

#include <string>

#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Turns the native messages "OrvexGameDataAvailable" and
/// "OrvexGameDataError" into events. Main thread only.
class GameDataCallbacks {
 public:
  using OrvexGameDataAvailable = Event<>;
  using OrvexGameDataError = Event<const OrvexErrorMessage& /*errorMessage*/>;

  /// The catalogue was (re)loaded; `Orvex::Instance().GameData()` is current.
  OrvexGameDataAvailable OnOrvexGameDataAvailable;
  /// The native SDK could not provide the catalogue; the previous one stays.
  OrvexGameDataError OnOrvexGameDataError;

  /// Loads `data` (an `OrvexGameData` document) into the catalogue helper,
  /// then raises `OnOrvexGameDataAvailable`. The JSON literal null leaves the
  /// catalogue as it was and still raises.
  /// @throws JsonError when `data` cannot be read: the catalogue keeps its
  /// previous content and nothing is raised.
  void fireOrvexGameDataAvailable(const std::string& data);
  /// Reads `reason` as an `OrvexErrorMessage` and raises `OnOrvexGameDataError`.
  /// @throws JsonError when `reason` cannot be read (nothing is raised).
  void fireOrvexGameDataError(const std::string& reason);
};

}  // namespace orvex
