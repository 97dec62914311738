#pragma once
// Server-time answers.

#include <cstdint>
#include <string>

#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports the server time asked for with `RequestServerTime()`.
class ServerTimeCallbacks {
 public:
  using ServerTimeRequestSuccess = Event<int64_t /*time*/>;
  using ServerTimeRequestFailed = Event<const OrvexErrorMessage& /*errorMessage*/>;

  /// The time in the native SDK's unit.
  ServerTimeRequestSuccess OnServerTimeRequestSuccess;
  ServerTimeRequestFailed OnServerTimeRequestFailed;

  /// `time` is a signed 64-bit decimal integer (surrounding white space
  /// allowed).
  /// @throws JsonError when it is not one (out of range included).
  void fireServerTimeRequestSuccess(const std::string& time);
  /// @throws JsonError when `error` is not an `OrvexErrorMessage` text.
  void fireServerTimeRequestFailed(const std::string& error);
};

}  // namespace orvex
