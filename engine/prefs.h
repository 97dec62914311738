#pragma once
// Prefs: the stored key-value preferences of the game (int, float, string).
//
// One key has one value of one type: setting a key with another type replaces
// it; reading a key as another type gives the default. Changes live in memory
// until Save(); the app saves at the end of every frame in which something
// changed (at most four times a second, see SaveIfDue) and at shutdown.
//
// File: one JSON document,
//   {"format": "skyhop-prefs", "version": 1,
//    "values": {"HighScore": {"type": "int", "value": 12},
//               "Speed": {"type": "float", "value": 1.5},
//               "SkinUniqueId": {"type": "string", "value": "a1"}}}
// written atomically: the new text goes to "<file>.tmp", is fsynced, the
// current file (when it is valid) becomes the backup "<file>.bak", the
// temporary file is renamed over the file, and the folder is fsynced. A kill
// at any point leaves either the old or the new file, or (between the two
// renames) the backup and the new temporary file.
//
// Load: the file; when it is unreadable, corrupt or truncated, an Error line
// says so and the backup is used. When the file is missing but a complete
// temporary file is there (a save was cut between its two renames), that
// newest copy is used and renamed into place at once, else the backup. When nothing usable is left, an Error
// line says that the preferences start empty. A corrupt file is never moved to the
// backup: at the next save it is kept as "<file>.corrupt".
//
// Thread safety: the values sit behind one mutex (crash handlers may read
// from other threads), held only to read or change them; Save writes the file
// under a second mutex, so one save runs at a time while readers go on. No
// log line is written and no user code runs under either.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Prefs {
 public:
  /// Which file the values were loaded from.
  enum class Source { None, File, Backup };

  /// Loads the preferences stored in `file` (see above). `file`'s folder must exist.
  explicit Prefs(std::filesystem::path file);
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, int32_t value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);
  /// True when the key has a value of any type.
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes the values to the file atomically (see above). Returns false and
  /// logs an Error when the file cannot be written; the values stay in memory
  /// and stay unsaved.
  bool Save();
  /// True when there are changes since the last load or save.
  bool Dirty() const;
  /// Saves when there are changes and the last save attempt is at least
  /// kMinimumSaveInterval old (kRetryInterval after a failed one). The app
  /// calls it at the end of every frame. Returns true when it saved.
  bool SaveIfDue(std::chrono::steady_clock::time_point now);
  static constexpr std::chrono::milliseconds kMinimumSaveInterval{250};
  static constexpr std::chrono::seconds kRetryInterval{5};

  const std::filesystem::path& File() const { return file_; }
  Source LoadedFrom() const { return source_; }
  static std::filesystem::path BackupFile(const std::filesystem::path& file);
  static std::filesystem::path TemporaryFile(const std::filesystem::path& file);
  static std::filesystem::path CorruptFile(const std::filesystem::path& file);

  /// The JSON text of `values` in the file format (also used by tests).
  using Value = std::variant<int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  static std::string Serialize(const Values& values);
  /// Parses file text; throws StorageError with the reason when it is not a
  /// valid preferences document.
  static Values Parse(std::string_view text);

 private:
  void Load();
  void MarkChangedLocked();
  bool WriteFile(const std::string& text, std::string& error);
  static bool TryRead(const std::filesystem::path& path, Values& out, std::string& reason);

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  Values values_;
  bool dirty_ = false;
  uint64_t generation_ = 0;  // counts changes, so a save knows what it covered
  Source source_ = Source::None;
  // Held by Save and SaveIfDue (never while logging); guards what follows.
  std::mutex saveMutex_;
  // The file on disk is one we read or wrote successfully, so it may become
  // the backup at the next save.
  bool fileKnownGood_ = false;
  bool lastSaveOk_ = true;
  std::optional<std::chrono::steady_clock::time_point> lastSaveAttempt_;
};

}  // namespace engine
