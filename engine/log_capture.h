#pragma once
// LogCapture: collects the log lines written while it lives (tests assert on
// lines through it). Subscribes to Log::MessageReceived under a unique key.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace engine {

/// One captured line.
struct CapturedLine {
  LogLevel level;
  std::string message;
  std::string stackTrace;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Every line captured so far, in order.
  std::vector<CapturedLine> Lines() const;
  /// Number of captured lines whose message contains `part`.
  std::size_t Count(std::string_view part) const;
  /// Number of captured lines at `level`.
  std::size_t CountAt(LogLevel level) const;
  /// True when some captured line contains `part`.
  bool Contains(std::string_view part) const { return Count(part) > 0; }
  void Clear();

 private:
  std::string key_;
  mutable std::mutex mutex_;
  std::vector<CapturedLine> lines_;
};

}  // namespace engine
