/*
 * Gives the error context its two constructors and the one table that ties its three fields to
 * their JSON keys.
 */
#include "sdk/core/orvex_error_context.h"

namespace orvex {

OrvexErrorContext::OrvexErrorContext() = default;

OrvexErrorContext::OrvexErrorContext(std::optional<std::string> methodCalledIn,
                                     std::optional<std::string> reasonIn,
                                     std::optional<OrderedMap<nlohmann::ordered_json>> dataIn)
    : methodCalled(std::move(methodCalledIn)), reason(std::move(reasonIn)), data(std::move(dataIn)) {}

const records::RecordInfo& OrvexErrorContext::RecordInfo() {
  // Built once, on the first call; a field left out here still counts in equality but has no JSON
  // mapping.
  static const records::RecordInfo info = records::MakeRecord<OrvexErrorContext>(
      "OrvexErrorContext", records::Member<&OrvexErrorContext::methodCalled>("methodCalled"),
      records::Member<&OrvexErrorContext::reason>("reason"),
      records::Member<&OrvexErrorContext::data>("data"));
  return info;
}

}  // namespace orvex
