#pragma once

#include <optional>
#include <string>

#include "sdk/core/json_helper.h"
#include "sdk/tracking/orvex_tracking_entries.h"

namespace orvex {

/// Common part of every tracking builder: the event's wire name and its
/// insertion-ordered parameters. Each key can be set once per builder.
class OrvexTracking::BaseTracking {
 public:
  /// Text that may be absent (sent as JSON null); also for derived builders.
  using Text = std::optional<std::string>;

  virtual ~BaseTracking() = default;
  BaseTracking(const BaseTracking&) = default;
  BaseTracking(BaseTracking&&) = default;
  BaseTracking& operator=(const BaseTracking&) = default;
  BaseTracking& operator=(BaseTracking&&) = default;

  /// The event's wire name (absent only for a custom event given none; such
  /// an event is not sent).
  std::optional<std::string> eventName;
  /// Parameters in the order they were added. Values are texts, 32- and
  /// 64-bit integers, floats, bools, nested maps, JSON values, absent, or
  /// lists of texts, bools, floats or 32-bit integers (those travel as their
  /// JSON text). A value of another kind is dropped when the event is sent,
  /// with a logged error.
  Dict parameters;

  /// Adds any key.
  /// @throws NullKeyError for an absent key, DuplicateKeyError when the key
  /// is already set (the first value stays).
  BaseTracking& AddCustomParameter(const std::optional<std::string>& key, DictValue value);
  /// "transactionId".
  /// @throws DuplicateKeyError when already set.
  BaseTracking& AddTransactionId(const std::optional<std::string>& transactionId);

  /// Sends the event: the native "trackEvent" with the event name and the
  /// parameters as one JSON object (through
  /// `OrvexImplementationBase::SendCustomEventInternal`). Nothing is kept;
  /// calling it again sends the event again. The native SDK does not answer.
  void Track() const;

  /// True when `key` is set.
  bool HasParameter(const std::string& key) const;

 protected:
  explicit BaseTracking(std::optional<std::string> eventName);

  /// Adds one parameter.
  /// @throws DuplicateKeyError when `key` is already set (nothing changes).
  void AddParameter(const std::string& key, DictValue value);
  /// Adds `list` written by the JSON writer, as a JSON array value, so that it
  /// nests as an array in the sent event.
  template <class T>
  void AddListParameter(const std::string& key, const T& list) {
    AddParameter(key, DictValue(JsonListValue(JsonHelper::getJSONFromObject(list))));
  }

 private:
  static nlohmann::ordered_json JsonListValue(const std::string& text);
};

/// A game-defined event: the name comes from the caller; no parameters are
/// added by the constructor.
class OrvexTracking::BaseCustomEvent : public OrvexTracking::BaseTracking {
 public:
  explicit BaseCustomEvent(const std::optional<std::string>& eventName) : BaseTracking(eventName) {}
};

}  // namespace orvex
