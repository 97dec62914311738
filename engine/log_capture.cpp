/*
 * Buffers log messages through a subscribed callback; the callback and the readers share one
 * vector under one mutex.
 */
#include "engine/log_capture.h"

#include <atomic>

#include "engine/signal.h"

namespace engine {
namespace {
// Atomic, so captures made on different threads still get distinct keys.
std::atomic<uint64_t> nextCapture{1};
}

LogCapture::LogCapture() : key_("engine.LogCapture." + std::to_string(nextCapture++)) {
  Log::MessageReceived().Add(key_, [this](const std::string& message, const std::string& stack,
                                          LogLevel level) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, message, stack});
  });
}

// The callback holds `this`, so it is removed before the members are destroyed.
LogCapture::~LogCapture() { Log::MessageReceived().Remove(key_); }

std::vector<CapturedLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::size_t LogCapture::Count(std::string_view part) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& line : lines_) {
    // A line counts once however often `part` occurs in it; an empty `part` matches every line.
    if (line.message.find(part) != std::string::npos) ++n;
  }
  return n;
}

std::size_t LogCapture::CountAt(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& line : lines_) {
    if (line.level == level) ++n;
  }
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
