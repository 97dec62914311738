#include "engine/messages.h"

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {
namespace {
// The queue of the running app. Send looks it up under this mutex, so a
// sender racing with the app's shutdown either reaches the queue or drops.
std::mutex currentMutex;
Messages* current = nullptr;
}  // namespace

Messages::Messages() {
  std::lock_guard lock(currentMutex);
  if (!current) current = this;
}

Messages::~Messages() {
  std::lock_guard lock(currentMutex);
  if (current == this) current = nullptr;
}

void Messages::Send(std::string objectName, std::string methodName, std::string text) {
  {
    std::lock_guard lock(currentMutex);
    if (current) {
      current->Post({std::move(objectName), std::move(methodName), std::move(text)});
      return;
    }
  }
  Log::Warning("Messages: no running app; dropped message '" + objectName + "." + methodName + "'");
}

void Messages::Post(Message message) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(message));
}

std::size_t Messages::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void Messages::Deliver(Scene& scene) {
  // A std::deque allocates even when empty: a frame with no message builds
  // none. (A message sent right after the check waits for the next frame.)
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
  }
  std::deque<Message> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (const Message& m : batch) {
    GameObject* target = scene.Find(m.objectName);
    if (!target) {
      Log::Warning("Messages: no active object named '" + m.objectName + "' for message '" +
                   m.methodName + "'");
      continue;
    }
    bool handled = false;
    for (std::size_t i = 0; i < target->Components().size(); ++i) {
      Component& c = *target->Components()[i];
      const MessageHandler* found = c.FindMessage(m.methodName);
      if (!found) continue;
      handled = true;
      // Copy: the handler may unregister itself while it runs.
      MessageHandler handler = *found;
      try {
        handler(m.text);
      } catch (...) {
        Log::Exception(std::current_exception(), m.objectName + "." + m.methodName + " ()");
      }
      if (target->IsDestroyRequested()) break;
    }
    if (!handled) {
      Log::Warning("Messages: object '" + m.objectName + "' has no message method '" +
                   m.methodName + "'");
    }
  }
}

}  // namespace engine
