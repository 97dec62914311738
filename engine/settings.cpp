/*
 * Keeps string settings in a mutex-guarded map laid over a fixed table of defaults. Lookups try
 * the map first and then the table, so clearing the map is all it takes to return to the defaults.
 * Loading goes from ReadText to Parse and then installs the result in one step; a failure at
 * either stage logs one line and leaves the map empty. FileProblem runs the same two stages
 * without touching any instance.
 */
#include "engine/settings.h"

#include <nlohmann/json.hpp>

#include "engine/data_paths.h"
#include "engine/log.h"

namespace engine {
namespace {

#ifdef SKYHOP_DEFAULT_CLIENT_KEY
constexpr const char* kDefaultClientKey = SKYHOP_DEFAULT_CLIENT_KEY;
#else
// A test key for the local host (86 base64 characters, like a real one).
constexpr const char* kDefaultClientKey =
    "c2t5aG9wLXBsYW5lIHRlc3QgY2xpZW50IGtleSwgZm9yIHRoZSBsb2NhbCBob3N0IG9ubHkgKG5vdCBwcm9kKQ";
#endif

}  // namespace

// Built on the first call and constant afterwards, which is why the lookups scan it without
// holding the mutex.
const std::vector<SettingDefault>& Settings::Defaults() {
  static const std::vector<SettingDefault> defaults = {
      {"orvexClientKey", kDefaultClientKey, true},
      {"logoImageUrl", "https://skyhop.example.com/images/logo.png", false},
      {"ratingPageUrl", "https://skyhop.example.com/rate", false},
      {"supportRequestUrl", "https://skyhop.example.com/support/new", false},
      {"termsOfUseUrl", "https://skyhop.example.com/terms", false},
      {"shareImageUrl", "https://skyhop.example.com/images/share.png", false},
      {"accountServiceUrl", "https://accounts.skyhop.example.com", false},
      {"gameSecret1", "7340153", true},
      {"gameSecret2", "0.6180339887", true},
  };
  return defaults;
}

// Only keys in the table can be secret; an unknown key taken from a file gives false.
bool Settings::IsSecret(std::string_view key) {
  for (const auto& d : Defaults()) {
    if (d.key == key) return d.secret;
  }
  return false;
}

Settings::Settings() = default;

Settings& Settings::Current() {
  // Never destroyed: crash handlers may read settings while the process ends.
  static Settings* settings = new Settings;
  return *settings;
}

std::string Settings::GetString(std::string_view key) const {
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // A key set to an empty string still counts as set and hides its default.
    if (it != values_.end()) return it->second;
  }
  for (const auto& d : Defaults()) {
    if (d.key == key) return d.value;
  }
  return "";
}

// Skips the defaults, so a caller can tell an explicit value from a built-in one. Values stored
// through Set are returned as well.
std::optional<std::string> Settings::FileValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Settings::Has(std::string_view key) const {
  {
    std::lock_guard lock(mutex_);
    if (values_.find(key) != values_.end()) return true;
  }
  for (const auto& d : Defaults()) {
    if (d.key == key) return true;
  }
  return false;
}

// Lasts until the next Reset or load, since both discard the whole map.
void Settings::Set(std::string key, std::string value) {
  std::lock_guard lock(mutex_);
  values_[std::move(key)] = std::move(value);
}

void Settings::Reset() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

bool Settings::ReadText(const std::filesystem::path& file, std::string& text, std::string& problem) {
  // Settings are a few addresses and keys: a larger file, a FIFO or a
  // device is refused, never read.
  constexpr std::size_t kMaxSettingsBytes = 1u << 20;
  std::string reason;
  if (DataPaths::ReadSmallFile(file, kMaxSettingsBytes, text, reason)) return true;
  problem = "cannot read " + file.string() + " (" + reason + ")";
  return false;
}

bool Settings::Parse(std::string_view text, std::string_view source, Values& values, std::string& problem) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // Only the position: the parser's own message quotes the text, which may
    // hold a secret.
    problem = std::string(source) + " is not valid JSON (at byte " + std::to_string(e.byte) + ")";
    // parse_error derives from the exception type caught below, so this handler has to come first.
    return false;
  } catch (const nlohmann::json::exception&) {
    problem = std::string(source) + " is not valid JSON (a number is out of range)";
    return false;
  }
  // Valid JSON such as [1, 2] or a bare number ends here, as it has no keys to read.
  if (!doc.is_object()) {
    problem = std::string(source) + " is not a JSON object";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // Strings are stored without their quotes and everything else as compact JSON: "a" becomes a,
    // 7 becomes 7, and null becomes the text null.
    values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  }
  return true;
}

bool Settings::LoadFile(const std::filesystem::path& file) {
  // Clears before reading, because the early return below never reaches the reset in LoadText.
  Reset();
  std::string text;
  std::string problem;
  if (!ReadText(file, text, problem)) {
    Log::Error("Settings: " + problem + "; using the defaults");
    return false;
  }
  return LoadText(text, file.string());
}

bool Settings::LoadText(std::string_view text, std::string_view source) {
  Reset();
  // Parsing fills a local map without the lock, so other threads see either the defaults or the
  // complete new set, never a half-loaded one. A Set made between the reset and the install is
  // overwritten.
  Values loaded;
  std::string problem;
  if (!Parse(text, source, loaded, problem)) {
    Log::Error("Settings: " + problem + "; using the defaults");
    return false;
  }
  std::lock_guard lock(mutex_);
  values_ = std::move(loaded);
  return true;
}

std::string Settings::FileProblem(const std::filesystem::path& file) {
  std::string text;
  std::string problem;
  Values values;
  // Parse runs only after a successful read, so the problem returned belongs to the first stage
  // that failed.
  if (ReadText(file, text, problem) && Parse(text, file.string(), values, problem)) return "";
  return problem;
}

}  // namespace engine
