/*
 * Parses server-time answers and raises them as events, throwing before the raise when the text is
 * unreadable.
 */
#include "sdk/callbacks/server_time_callbacks.h"

#include "sdk/callbacks/payload_text.h"
#include "sdk/core/json_helper.h"

namespace orvex {

void ServerTimeCallbacks::fireServerTimeRequestSuccess(const std::string& time) {
  const std::optional<int64_t> value = payload::ParseInt64(time);
  // Zero and negative values pass; text such as "12.5" or an empty one is rejected.
  if (!value) {
    throw JsonError("ServerTimeRequestSuccess: \"" + payload::Excerpt(time) +
                    "\" is not a 64-bit decimal integer");
  }
  OnServerTimeRequestSuccess.Raise(*value);
}

void ServerTimeCallbacks::fireServerTimeRequestFailed(const std::string& error) {
  OnServerTimeRequestFailed.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(error));
}

}  // namespace orvex
