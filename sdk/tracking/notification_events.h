#pragma once
// Local-notification events. Each constructor adds its mandatory parameters
// and then "type" = "local"; none has optional setters.

#include "sdk/tracking/base_tracking.h"

namespace orvex {

/// "notificationSent": "uniqueNotificationId", "type" = "local".
class OrvexTracking::BaseNotificationSent : public OrvexTracking::BaseTracking {
 public:
  explicit BaseNotificationSent(const Text& uniqueNotificationId);
};

/// "notificationReceived": "uniqueNotificationId", "type" = "local".
class OrvexTracking::BaseNotificationReceived : public OrvexTracking::BaseTracking {
 public:
  explicit BaseNotificationReceived(const Text& uniqueNotificationId);
};

/// "notificationOpened": "uniqueNotificationId", "didLaunchApp", "type" = "local".
class OrvexTracking::BaseNotificationOpened : public OrvexTracking::BaseTracking {
 public:
  BaseNotificationOpened(const Text& uniqueNotificationId, bool didLaunchApp);
};

/// "notificationDismissed": "uniqueNotificationId", "type" = "local".
class OrvexTracking::BaseNotificationDismissed : public OrvexTracking::BaseTracking {
 public:
  explicit BaseNotificationDismissed(const Text& uniqueNotificationId);
};

}  // namespace orvex
