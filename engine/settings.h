#pragma once
// Settings: the built-in addresses and keys of the game, read from a JSON
// settings file (--settings FILE) over documented defaults.
//
// Keys and defaults:
//   "orvexClientKey"     the client key sent in the SDK's headers; default
//                        SKYHOP_DEFAULT_CLIENT_KEY when the build defines it,
//                        else a built-in 86-character test key     (secret)
//   "logoImageUrl"       "https://skyhop.example.com/images/logo.png"
//   "ratingPageUrl"      "https://skyhop.example.com/rate"
//   "supportRequestUrl"  "https://skyhop.example.com/support/new"
//   "termsOfUseUrl"      "https://skyhop.example.com/terms"
//   "shareImageUrl"      "https://skyhop.example.com/images/share.png"
//   "accountServiceUrl"  "https://accounts.skyhop.example.com"
//   "gameSecret1"        built-in test secret, an integer          (secret)
//   "gameSecret2"        built-in test secret, a decimal number    (secret)
//
// A file is a JSON object; its string members replace defaults, other members
// are kept as their JSON text; keys the game does not know are kept too. A
// malformed file gives one Error line and the defaults. Secret values are
// never logged.
//
// One process-wide instance (Current()); each App resets it to the defaults
// and loads its settings file. Reads and loads are thread-safe.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One documented setting.
struct SettingDefault {
  std::string key;
  std::string value;
  bool secret = false;
};

class Settings {
 public:
  Settings();

  /// The process-wide settings.
  static Settings& Current();

  /// The file's value for `key`, else the documented default, else "".
  std::string GetString(std::string_view key) const;
  /// The file's value, or nothing when the file did not set it.
  std::optional<std::string> FileValue(std::string_view key) const;
  /// True when the key has a file value or a default.
  bool Has(std::string_view key) const;
  /// Replaces one value (tests, command-line overrides).
  void Set(std::string key, std::string value);

  /// Back to the defaults only.
  void Reset();
  /// Resets, then reads `file`. Returns false (one Error line, defaults kept)
  /// when the file cannot be read or is not a JSON object.
  bool LoadFile(const std::filesystem::path& file);
  /// Resets, then reads JSON `text`; `source` names it in the log line.
  bool LoadText(std::string_view text, std::string_view source);
  /// Why LoadFile(file) would fail, in the words of its Error line ("" when
  /// it would not): for a file named on the command line, said before the
  /// run starts.
  static std::string FileProblem(const std::filesystem::path& file);

  /// The documented keys with their defaults, in the order above.
  static const std::vector<SettingDefault>& Defaults();
  /// True for keys whose values must never be logged or shown.
  static bool IsSecret(std::string_view key);

 private:
  using Values = std::map<std::string, std::string, std::less<>>;
  // The file's text, or false with the reason in `problem`.
  static bool ReadText(const std::filesystem::path& file, std::string& text, std::string& problem);
  // The values of JSON `text`, or false with the reason in `problem`.
  static bool Parse(std::string_view text, std::string_view source, Values& values, std::string& problem);

  mutable std::mutex mutex_;
  Values values_;
};

}  // namespace engine
