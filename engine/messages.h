#pragma once
// Messages: delivery of a text message to a named method of a named object,
// the way the native side talks to the game ("OrvexSDK", "PlayerDataUpdated",
// "{...}").
//
// Send may be called from any thread at any time. Messages wait in a queue
// (protected by a mutex; no user code ever runs under it) and are delivered
// on the main thread, in the order they were sent, in the message step of
// the next frame. A message sent during delivery waits for the next frame.
//
// Delivery: the first active, not destroy-requested object with that name (in
// scene order) receives it; every component of it that registered the method
// (Component::RegisterMessage) is called with the text, in component order.
// No such object, or no such method: one Warning line, nothing else. A
// handler that throws: one Exception line naming the message; the next
// handler and the next message go on.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace engine {

class Scene;

/// One queued message.
struct Message {
  std::string objectName;
  std::string methodName;
  std::string text;
};

class Messages {
 public:
  Messages();
  ~Messages();
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;

  /// Queues a message for the running app (any thread). Without a running app
  /// the message is dropped with a Warning line.
  static void Send(std::string objectName, std::string methodName, std::string text);

  /// Queues a message on this queue (any thread).
  void Post(Message message);
  /// Delivers every message queued before this call (main thread).
  void Deliver(Scene& scene);
  /// Messages waiting for delivery.
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Message> queue_;
};

}  // namespace engine
