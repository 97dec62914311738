#pragma once
// Small text conversions shared by the fire operations: the normalisation of
// native type words, and integer and boolean parsing with the rules the
// native messages follow. Internal to the callback classes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::payload {

/// `text` lower-cased (ASCII) with surrounding white space removed.
std::string Normalize(std::string_view text);

/// A signed 64-bit decimal integer: optional surrounding white space, an
/// optional sign, then digits only. nullopt for anything else, including a
/// value out of range.
std::optional<int64_t> ParseInt64(std::string_view text);

/// As `ParseInt64`, for the 32-bit range.
std::optional<int32_t> ParseInt32(std::string_view text);

/// "true" or "false" in any letter case, surrounding white space allowed;
/// nullopt for anything else.
std::optional<bool> ParseBool(std::string_view text);

/// `text` shortened for a failure message (payloads can be large).
std::string Excerpt(std::string_view text);

}  // namespace orvex::payload
