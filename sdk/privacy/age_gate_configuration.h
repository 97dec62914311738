#pragma once
// The texts of the built-in age gate, as the game configuration carries
// them (JSON member names are the field names).

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {

/// The age-gate texts of one language. In `rejectMessage` every "#" stands
/// for the required age.
struct AgeGate {
  std::optional<std::string> locale;
  std::optional<std::string> question;
  std::optional<std::string> description;
  std::optional<std::string> rejectMessage;
  ORVEX_RECORD(AgeGate, locale, question, description, rejectMessage)
};

struct AgeGateConfiguration {
  std::optional<std::vector<AgeGate>> ageGates;
  ORVEX_RECORD(AgeGateConfiguration, ageGates)
};

}  // namespace orvex
