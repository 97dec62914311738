#pragma once
// Event<Args...>: the multicast notification every callback class exposes.
// It is the engine's Signal (engine/signal.h), so the SDK and the engine
// follow one contract with one implementation:
//  - Subscribers are called in subscription order, on the thread that raises.
//  - Add/Remove replace the whole subscriber list (copy on write) under a
//    small lock that never runs a handler; a raise calls the list as it stood
//    when the raise began, so a handler that unsubscribes itself during a
//    raise is still called in that raise, and not in the next one.
//  - A handler is identified by its owner and member-function pointer (a base
//    class's method through a derived pointer names the same subscription),
//    or by an explicit key for free callables. Remove takes out the last
//    matching subscription; removing one that is not there does nothing.
//  - With no subscribers a raise does nothing. An exception from a handler
//    propagates out of Raise and skips the remaining handlers of that raise.

#include "engine/signal.h"

namespace orvex {

template <class... Args>
using Event = engine::Signal<Args...>;

/// Identity of one subscription (see engine::SignalKey).
using HandlerKey = engine::SignalKey;

}  // namespace orvex
