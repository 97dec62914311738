#pragma once
// OrvexErrorContext: the optional details the native SDK attaches to an error
// (which operation failed, why, and any extra data it wants to pass along).

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Details of a failed operation. Every member may be absent; a member the
/// native text does not carry stays absent, and absent members are written as
/// JSON null.
struct OrvexErrorContext {
  /// Name of the operation that failed.
  std::optional<std::string> methodCalled;
  /// Why it failed, in the native SDK's words.
  std::optional<std::string> reason;
  /// Extra data, member values kept exactly as parsed (insertion order kept).
  std::optional<OrderedMap<nlohmann::ordered_json>> data;

  /// An empty context (every member absent).
  OrvexErrorContext();
  /// A context with the given members.
  OrvexErrorContext(std::optional<std::string> methodCalled, std::optional<std::string> reason,
                    std::optional<OrderedMap<nlohmann::ordered_json>> data = std::nullopt);

  /// JSON member table: "methodCalled", "reason", "data".
  static const records::RecordInfo& RecordInfo();

  friend bool operator==(const OrvexErrorContext&, const OrvexErrorContext&) = default;
};

}  // namespace orvex
