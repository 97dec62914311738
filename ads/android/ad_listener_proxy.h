#pragma once
// AdListenerProxy: what the three ad clients share as the Java listener of
// their own Java ad: the events every format has and the listener methods
// that raise them ("onAdLoaded", "onAdFailedToLoad", "onAdDisplayed",
// "onAdFailedToDisplay", "onAdClosed", "onAdLeftApplication"). A client
// sets these handlers (and its own) before its Java ad is built, so a Java
// call made while it is built finds them, and hands Java its JavaObject().
// AdClient<Interface> adds the format interface's accessors of these events.
//
// Threads and lifetime: the listener calls come on Java's threads. The
// destructor detaches first (waiting for calls on other threads) so no call
// runs while the events go; a client whose handlers use its own members
// detaches in its own destructor already.

#include "ads/android/velmora_ads_error_utils.h"
#include "ads/public/event_args.h"
#include "ads/public/velmora_ads_error.h"
#include "bridge/jproxy.h"

namespace velmora::ads {

class AdListenerProxy : public bridge::JProxy {
 protected:
  AdListenerProxy(const char* listenerInterface, VelmoraAdsErrorUtils& errorUtils);
  ~AdListenerProxy() override;

  /// Sets the handlers of the shared listener methods; each raises its
  /// event with `sender` (the client) as sender.
  void ImplementAdListener(EventSender sender);

  AdEvent<EventArgs> onAdLoaded_;
  AdEvent<VelmoraAdsError> onAdFailedToLoad_;
  AdEvent<EventArgs> onAdDisplayed_;
  AdEvent<VelmoraAdsError> onAdFailedToDisplay_;
  AdEvent<EventArgs> onAdClosed_;
  AdEvent<EventArgs> onAdLeftApplication_;
  VelmoraAdsErrorUtils* _velmoraAdsErrorUtils = nullptr;
};

/// The shared events as the accessors of a format's client interface.
template <class Interface>
class AdClient : public AdListenerProxy, public Interface {
 public:
  AdEvent<EventArgs>& OnAdLoaded() override { return onAdLoaded_; }
  AdEvent<VelmoraAdsError>& OnAdFailedToLoad() override { return onAdFailedToLoad_; }
  AdEvent<EventArgs>& OnAdDisplayed() override { return onAdDisplayed_; }
  AdEvent<VelmoraAdsError>& OnAdFailedToDisplay() override { return onAdFailedToDisplay_; }
  AdEvent<EventArgs>& OnAdClosed() override { return onAdClosed_; }
  AdEvent<EventArgs>& OnAdLeftApplication() override { return onAdLeftApplication_; }

 protected:
  using AdListenerProxy::AdListenerProxy;
};

}  // namespace velmora::ads
