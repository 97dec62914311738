/*
 * Builds the four local-notification events: sent, received, opened and dismissed. Each static
 * entry forwards its arguments to a builder whose constructor adds all the event's parameters, so
 * the result can be tracked at once, with no setters to call first.
 */
#include "sdk/tracking/notification_events.h"

namespace orvex {

// Notifications are always local ones in this SDK, hence the constant "type".

OrvexTracking::BaseNotificationSent::BaseNotificationSent(const Text& uniqueNotificationId)
    : BaseTracking(std::string("notificationSent")) {
  // An absent id still adds its key, with a null value, so the parameter is present either way.
  AddParameter("uniqueNotificationId", uniqueNotificationId);
  AddParameter("type", "local");
}

OrvexTracking::BaseNotificationReceived::BaseNotificationReceived(const Text& uniqueNotificationId)
    : BaseTracking(std::string("notificationReceived")) {
  AddParameter("uniqueNotificationId", uniqueNotificationId);
  AddParameter("type", "local");
}

OrvexTracking::BaseNotificationOpened::BaseNotificationOpened(const Text& uniqueNotificationId, bool didLaunchApp)
    : BaseTracking(std::string("notificationOpened")) {
  AddParameter("uniqueNotificationId", uniqueNotificationId);
  // Added between the id and the type, which keeps "type" last as in the other three events. False
  // is recorded too, so the key does not depend on the value.
  AddParameter("didLaunchApp", didLaunchApp);
  AddParameter("type", "local");
}

OrvexTracking::BaseNotificationDismissed::BaseNotificationDismissed(const Text& uniqueNotificationId)
    : BaseTracking(std::string("notificationDismissed")) {
  AddParameter("uniqueNotificationId", uniqueNotificationId);
  AddParameter("type", "local");
}

OrvexTracking::BaseNotificationSent OrvexTracking::NotificationSent(const Text& uniqueNotificationId) {
  return BaseNotificationSent(uniqueNotificationId);
}
OrvexTracking::BaseNotificationReceived OrvexTracking::NotificationReceived(const Text& uniqueNotificationId) {
  return BaseNotificationReceived(uniqueNotificationId);
}
OrvexTracking::BaseNotificationOpened OrvexTracking::NotificationOpened(const Text& uniqueNotificationId,
                                                                        bool didLaunchApp) {
  // The flag comes from the caller; nothing here works out whether the notification launched the
  // app.
  return BaseNotificationOpened(uniqueNotificationId, didLaunchApp);
}
OrvexTracking::BaseNotificationDismissed OrvexTracking::NotificationDismissed(const Text& uniqueNotificationId) {
  return BaseNotificationDismissed(uniqueNotificationId);
}

}  // namespace orvex
