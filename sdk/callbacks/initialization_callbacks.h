#pragma once
// SDK start-up and user-id notifications.

#include <string>

#include "sdk/callbacks/update_status.h"
#include "sdk/core/event.h"

namespace orvex {

/// Reports that the native SDK is ready, that the server wants the user id
/// changed, and that the game version is outdated.
class InitializationCallbacks {
 public:
  using InitializationCompleted = Event<>;
  using UserIdChangeRequest = Event<const std::string& /*newUserId*/>;
  using UserIdChangeCompleted = Event<>;
  using GameVersionStatus = Event<UpdateStatus /*status*/>;

  /// The native SDK finished its initialisation ("init" was answered).
  InitializationCompleted OnInitializationCompleted;
  /// The server asks to switch to `newUserId`; the game answers with
  /// `ConfirmUserIdChange()`.
  UserIdChangeRequest OnUserIdChangeRequest;
  UserIdChangeCompleted OnUserIdChangeCompleted;
  GameVersionStatus OnGameVersionStatus;

  void fireInitializationCompleted();
  /// Raises with the text unchanged.
  void fireUserIdChangeRequest(const std::string& newUserId);
  void fireUserIdChangeCompleted();
  /// "forced" (exact, case-sensitive) gives `Forced`; every other text,
  /// "recommended" included, gives `Recommended`.
  void fireGameVersionStatus(const std::string& status);
};

}  // namespace orvex
