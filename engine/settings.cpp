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

const std::vector<SettingDefault>& Settings::Defaults() {
  static const std::vector<SettingDefault> defaults = {
      {"orvexClientKey", kDefaultClientKey, true},
      {"logoImageUrl", "https://skyhop.example.com/images/logo.png", false},
      {"ratingPageUrl", "https://skyhop.example.com/rate", false},
      {"supportRequestUrl", "https://skyhop.example.com/support/new", false},
      {"termsOfUseUrl", "https://skyhop.example.com/terms", false},
      {"shareImageUrl", "https://skyhop.example.com/images/share.png", false},
      {"accountServiceUrl", "https://accounts.skyhop.example.com", false},
      {"gameSecret1", "skyhop-local-game-secret-1", true},
      {"gameSecret2", "skyhop-local-game-secret-2", true},
  };
  return defaults;
}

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
    if (it != values_.end()) return it->second;
  }
  for (const auto& d : Defaults()) {
    if (d.key == key) return d.value;
  }
  return "";
}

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

void Settings::Set(std::string key, std::string value) {
  std::lock_guard lock(mutex_);
  values_[std::move(key)] = std::move(value);
}

void Settings::Reset() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

bool Settings::LoadFile(const std::filesystem::path& file) {
  Reset();
  // Settings are a few addresses and keys: a larger file, a FIFO or a
  // device is refused, never read.
  constexpr std::size_t kMaxSettingsBytes = 1u << 20;
  std::string text;
  std::string reason;
  if (!DataPaths::ReadSmallFile(file, kMaxSettingsBytes, text, reason)) {
    Log::Error("Settings: cannot read " + file.string() + " (" + reason + "); using the defaults");
    return false;
  }
  return LoadText(text, file.string());
}

bool Settings::LoadText(std::string_view text, std::string_view source) {
  Reset();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // Only the position: the parser's own message quotes the text, which may
    // hold a secret.
    Log::Error("Settings: " + std::string(source) + " is not valid JSON (at byte " +
               std::to_string(e.byte) + "); using the defaults");
    return false;
  }
  if (!doc.is_object()) {
    Log::Error("Settings: " + std::string(source) + " is not a JSON object; using the defaults");
    return false;
  }
  std::map<std::string, std::string, std::less<>> loaded;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    loaded[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  }
  std::lock_guard lock(mutex_);
  values_ = std::move(loaded);
  return true;
}

}  // namespace engine
