/*
 * Wires the Java listener methods that the ad formats share to C++ events. Each handler captures
 * the proxy and the sender and passes its event to a raise helper, which checks for subscribers.
 * Handlers must be set before Java can call the proxy, and detached before the events are
 * destroyed.
 */
#include "ads/android/ad_listener_proxy.h"

#include "ads/android/listener_calls.h"
#include "bridge/jvalue.h"

namespace velmora::ads {

// Keeps only the address of errorUtils, so that reader must outlive the proxy.
AdListenerProxy::AdListenerProxy(const char* listenerInterface, VelmoraAdsErrorUtils& errorUtils)
    : JProxy(listenerInterface), _velmoraAdsErrorUtils(&errorUtils) {}

AdListenerProxy::~AdListenerProxy() { Detach(); }

void AdListenerProxy::ImplementAdListener(EventSender sender) {
  using namespace listener;
  Implement("onAdLoaded", [this, sender](const bridge::JArgs&) { RaiseEmpty(onAdLoaded_, sender); });
  Implement("onAdFailedToLoad", [this, sender](const bridge::JArgs& args) {
    RaiseError(onAdFailedToLoad_, sender, _velmoraAdsErrorUtils, args);
  });
  Implement("onAdDisplayed", [this, sender](const bridge::JArgs&) { RaiseEmpty(onAdDisplayed_, sender); });
  Implement("onAdFailedToDisplay", [this, sender](const bridge::JArgs& args) {
    RaiseError(onAdFailedToDisplay_, sender, _velmoraAdsErrorUtils, args);
  });
  Implement("onAdClosed", [this, sender](const bridge::JArgs&) { RaiseEmpty(onAdClosed_, sender); });
  Implement("onAdLeftApplication", [this, sender](const bridge::JArgs&) { RaiseEmpty(onAdLeftApplication_, sender); });
}

}  // namespace velmora::ads
