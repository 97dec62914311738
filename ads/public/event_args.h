#pragma once
// EventArgs: the base of every advert event payload, and the event types of
// the ads client.
//
// Every ad event handler receives (sender, payload). The sender is the object
// that raised the event: a format object (BannerAd, ...) raises with itself,
// an ad client with itself. Events with no data carry `EventArgs::Empty()`.
//
// Events are engine::Signal lists: handlers are called in subscription order
// on the raising thread (for ad events a Java listener thread, see
// VelmoraAdsEventExecutor for moving work to the main thread); subscribing
// and unsubscribing copy the list, and a raise calls the list as it stood
// when the raise began, so handlers may be added on the main thread while a
// Java thread raises.

#include "engine/signal.h"

namespace velmora::ads {

/// Base record of event payloads.
class EventArgs {
 public:
  virtual ~EventArgs() = default;
  /// The shared payload of events that carry no data.
  static const EventArgs& Empty() {
    static const EventArgs empty;
    return empty;
  }
};

/// The object that raised an event (compare by address).
using EventSender = const void*;

/// An ad event with a payload of type `Payload`.
template <class Payload>
using AdEvent = engine::Signal<EventSender, const Payload&>;

}  // namespace velmora::ads
