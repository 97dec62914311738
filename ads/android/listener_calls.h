#pragma once
// How every ad client answers a Java listener call: nothing when the client
// event has no handlers (a failure's Java error object is then not even
// read); otherwise the payload is built and the event raised synchronously,
// on the calling Java thread, with the client as sender.

#include "ads/android/velmora_ads_error_utils.h"
#include "ads/public/event_args.h"
#include "bridge/jvalue.h"

namespace velmora::ads::listener {

inline void RaiseEmpty(const AdEvent<EventArgs>& event, EventSender sender) {
  if (!event.HasSubscribers()) return;
  event.Raise(sender, EventArgs::Empty());
}

inline void RaiseError(const AdEvent<VelmoraAdsError>& event, EventSender sender, VelmoraAdsErrorUtils* errorUtils,
                       const bridge::JArgs& args) {
  if (!event.HasSubscribers()) return;
  VelmoraAdsError error = errorUtils->CreateFromJavaObject(args.at(0).AsObject());
  event.Raise(sender, error);
}

}  // namespace velmora::ads::listener
