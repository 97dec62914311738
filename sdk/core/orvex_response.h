#pragma once
// The generic response envelope the native SDK sends through the
// "OnResponseReceived" message.

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Envelope of a native response. Every member may be missing from the text
/// and is then absent. A `type` of "notificationreward" (compared after
/// lower-casing and trimming) marks a push-notification reward.
struct OrvexResponse {
  std::optional<std::string> name;     ///< name of the response
  std::optional<std::string> type;     ///< kind of response
  std::optional<std::string> action;   ///< action within the kind
  std::optional<std::string> message;  ///< free text
  ORVEX_RECORD(OrvexResponse, name, type, action, message)
};

}  // namespace orvex
