#pragma once
// Internal to the Android SDK object: the argument and result forms of the
// native call table. Each function turns one operation argument into its
// Java value, or one returned text into the operation's result.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/jvalue.h"

namespace orvex::native {

/// A Java string, or a Java null for an absent text.
bridge::JValue Text(const std::optional<std::string>& text);
bridge::JValue Int(int32_t value);
bridge::JValue Long(int64_t value);
bridge::JValue Bool(bool value);
bridge::JValue Double(double value);
/// A Java null.
bridge::JValue Null();

/// Compact JSON text of `value`; text that is not valid UTF-8 is replaced
/// rather than failing the call.
std::string CompactJson(const nlohmann::ordered_json& value);

/// "True"/"False" in any letter case; absent gives false. Any other text
/// gives false and one log line naming `method`.
bool ToBool(const std::optional<std::string>& result, std::string_view method);
/// Decimal integers (surrounding white space allowed); absent gives 0. Other
/// text, or a value out of range, gives 0 and one log line.
int32_t ToInt32(const std::optional<std::string>& result, std::string_view method);
int64_t ToInt64(const std::optional<std::string>& result, std::string_view method);
/// A number in the device's number format (a dot as the decimal separator);
/// absent gives 0. Other text gives 0 and one log line.
double ToDouble(const std::optional<std::string>& result, std::string_view method);

}  // namespace orvex::native
