#pragma once
// UiEvent<Args...>: a widget's listener list (a button's onClick, a toggle's
// onValueChanged). Main thread only. Invoke calls the listeners as they were
// when it began, so a listener may add or remove listeners. Copying a widget
// (Instantiate) copies its listeners with their captures.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; returns its id for RemoveListener.
  uint64_t AddListener(Listener listener) {
    const uint64_t id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(uint64_t id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
    }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  /// Calls every listener in order; a failure propagates to the caller.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<uint64_t, Listener>> listeners_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
