/*
 * Turns two stored settings into numbers. Each getter reads its setting again on every call
 * through Read, which falls back to the built-in default when Parse refuses the text.
 */
#include "game/game_secrets.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/settings.h"

namespace skyhop {

namespace {

/// The whole text as a number of type T, or nothing.
template <class T>
std::optional<T> Parse(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12abc" leaves stop short of end and
  // is refused.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars also accepts "inf" and "nan" for floating types.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

template <class T>
T Read(const char* key) {
  const engine::Settings& settings = engine::Settings::Current();
  if (auto value = Parse<T>(settings.GetString(key))) return *value;
  std::string line = "Setting \"";
  line += key;
  line += "\" is not a number; the built-in value is used";
  engine::Log::Error(line);
  for (const engine::SettingDefault& d : engine::Settings::Defaults()) {
    // A default that does not parse gives zero.
    if (d.key == key) return Parse<T>(d.value).value_or(T{});
  }
  return T{};
}

}  // namespace

int64_t GameSecrets::Secret1() { return Read<int64_t>(kSecret1Key); }

double GameSecrets::Secret2() { return Read<double>(kSecret2Key); }

}  // namespace skyhop
