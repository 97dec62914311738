/*
 * Wraps arguments for Java calls as JValues and reads the text that comes back. The readers share
 * one pattern: absent text gives the default silently, surrounding white space is dropped, and
 * text that does not parse as a whole gives the default after a warning. A caller therefore cannot
 * tell a default from a real false or 0 by the result alone.
 */
#include "sdk/core/native_args.h"

#include <cctype>
#include <charconv>
#include <string>

#include "engine/log.h"

namespace orvex::native {

bridge::JValue Text(const std::optional<std::string>& text) { return bridge::JValue(text); }
bridge::JValue Int(int32_t value) { return bridge::JValue(value); }
bridge::JValue Long(int64_t value) { return bridge::JValue(value); }
bridge::JValue Bool(bool value) { return bridge::JValue(value); }
bridge::JValue Double(double value) { return bridge::JValue(value); }
bridge::JValue Null() { return bridge::JValue(); }

// The indent of -1 puts everything on one line; the `replace` handler writes U+FFFD for invalid
// bytes where the default handler would throw.
std::string CompactJson(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// The casts matter: std::isspace is undefined for negative values, which plain char can give for
// bytes above 127.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

void Unreadable(std::string_view method, std::string_view kind) {
  engine::Log::Warning("Orvex: the result of " + std::string(method) + " is not " + std::string(kind) +
                       "; using the default");
}

template <class T>
T ToInteger(const std::optional<std::string>& result, std::string_view method) {
  if (!result) return 0;
  std::string_view text = Trimmed(*result);
  // std::from_chars does not accept a leading plus, so one is removed first: " +42 " reads as 42.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking `end` rejects trailing text that from_chars would just stop at, as in "42x". A value
  // too big for T, such as 2147483648 for int32_t, arrives here through `error`.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    Unreadable(method, "a whole number");
    return 0;
  }
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

bool ToBool(const std::optional<std::string>& result, std::string_view method) {
  if (!result) return false;
  std::string_view text = Trimmed(*result);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  Unreadable(method, "true or false");
  return false;
}

int32_t ToInt32(const std::optional<std::string>& result, std::string_view method) {
  return ToInteger<int32_t>(result, method);
}

int64_t ToInt64(const std::optional<std::string>& result, std::string_view method) {
  return ToInteger<int64_t>(result, method);
}

double ToDouble(const std::optional<std::string>& result, std::string_view method) {
  if (!result) return 0;
  std::string_view text = Trimmed(*result);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  // from_chars ignores the process locale, so "1.5" reads the same everywhere, and "1,5" stops at
  // the comma and gives 0.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    Unreadable(method, "a number");
    return 0;
  }
  return value;
}

}  // namespace orvex::native
