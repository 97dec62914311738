/*
 * Collects an event's name and ordered parameters and hands them to the Orvex instance when Track
 * is called. Both public adders and those of derived builders end in AddParameter, the one place
 * that refuses a repeated key. Nothing leaves the builder before Track, which changes neither name
 * nor parameters.
 */
#include "sdk/tracking/base_tracking.h"

#include <utility>

#include "sdk/core/orvex.h"
#include "sdk/core/orvex_android_implementation.h"
#include "sdk/tracking/duplicate_key_error.h"
#include "sdk/tracking/null_key_error.h"

namespace orvex {

OrvexTracking::BaseTracking::BaseTracking(std::optional<std::string> eventName) : eventName(std::move(eventName)) {}

OrvexTracking::BaseTracking& OrvexTracking::BaseTracking::AddCustomParameter(const std::optional<std::string>& key,
                                                                             DictValue value) {
  // Checked before the dereference below; an absent key leaves the parameters untouched.
  if (!key) throw NullKeyError();
  AddParameter(*key, std::move(value));
  return *this;
}

OrvexTracking::BaseTracking& OrvexTracking::BaseTracking::AddTransactionId(
    const std::optional<std::string>& transactionId) {
  AddParameter("transactionId", transactionId);
  return *this;
}

void OrvexTracking::BaseTracking::Track() const {
  Orvex::Instance().SendCustomEventInternal(eventName, parameters);
}

bool OrvexTracking::BaseTracking::HasParameter(const std::string& key) const {
  return parameters.find(key) != parameters.end();
}

// The lookup must stay ahead of the append: emplace_back on the underlying container would accept
// a second entry with the same key.
void OrvexTracking::BaseTracking::AddParameter(const std::string& key, DictValue value) {
  if (HasParameter(key)) throw DuplicateKeyError(key);
  // The key is known to be new, so append without the map's own lookup.
  static_cast<Dict::Container&>(parameters).emplace_back(key, std::move(value));
}

// Turns JSON text back into a value, so a list is sent nested and not as a quoted string.
// Malformed text makes parse throw.
nlohmann::ordered_json OrvexTracking::BaseTracking::JsonListValue(const std::string& text) {
  return nlohmann::ordered_json::parse(text);
}

// ---- entries ---------------------------------------------------------------------------

OrvexTracking::BaseCustomEvent OrvexTracking::CustomEvent(const Text& eventName) { return BaseCustomEvent(eventName); }

}  // namespace orvex
