#include "engine/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/data_paths.h"
#include "engine/errors.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kFormat = "skyhop-prefs";
constexpr int kVersion = 1;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path p = file;
  p += suffix;
  return p;
}

// A preferences file is small; anything larger (or not a regular file) is
// refused rather than read into memory.
constexpr std::size_t kMaxFileBytes = 16u << 20;

bool ReadAll(const std::filesystem::path& path, std::string& out, std::string& reason) {
  return DataPaths::ReadSmallFile(path, kMaxFileBytes, out, reason, /*followLinks=*/false);
}

// Writes `text` to `path` and fsyncs it; the file is private to the user.
bool WriteDurably(const std::filesystem::path& path, const std::string& text, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Load(); }

std::filesystem::path Prefs::BackupFile(const std::filesystem::path& file) { return WithSuffix(file, ".bak"); }
std::filesystem::path Prefs::TemporaryFile(const std::filesystem::path& file) { return WithSuffix(file, ".tmp"); }
std::filesystem::path Prefs::CorruptFile(const std::filesystem::path& file) { return WithSuffix(file, ".corrupt"); }

std::string Prefs::Serialize(const Values& values) {
  nlohmann::ordered_json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) {
    nlohmann::ordered_json entry;
    if (const auto* i = std::get_if<int32_t>(&value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      entry["type"] = "float";
      // JSON has no NaN or infinity; store them as null and read back NaN/inf
      // would be guesswork, so non-finite floats are kept as 0.
      entry["value"] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
    } else {
      entry["type"] = "string";
      entry["value"] = std::get<std::string>(value);
    }
    entries[key] = std::move(entry);
  }
  doc["values"] = std::move(entries);
  // Invalid UTF-8 in a key or text is replaced rather than failing the save.
  return doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

Prefs::Values Prefs::Parse(std::string_view text) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    throw StorageError("not valid JSON (byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    // A number past what a double holds ("1e999") is its own kind of error.
    throw StorageError("not valid JSON (a number is out of range)");
  }
  if (!doc.is_object()) throw StorageError("not a JSON object");
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || *format != kFormat) throw StorageError("not a preferences file");
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer()) throw StorageError("no version");
  if (*version != kVersion) throw StorageError("unsupported version " + version->dump());
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) throw StorageError("no values");
  Values out;
  for (auto it = values->begin(); it != values->end(); ++it) {
    const nlohmann::json& entry = it.value();
    const std::string& key = it.key();
    if (!entry.is_object()) throw StorageError("value of '" + key + "' is not an object");
    auto type = entry.find("type");
    auto value = entry.find("value");
    if (type == entry.end() || !type->is_string() || value == entry.end()) {
      throw StorageError("value of '" + key + "' has no type or value");
    }
    const std::string& t = type->get_ref<const std::string&>();
    if (t == "int") {
      if (!value->is_number_integer()) throw StorageError("'" + key + "' is not an int");
      const bool tooLarge = value->is_number_unsigned() &&
                            value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
      const auto v = tooLarge ? int64_t{0} : value->get<int64_t>();
      if (tooLarge || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        throw StorageError("'" + key + "' is out of the int range");
      }
      out[key] = static_cast<int32_t>(v);
    } else if (t == "float") {
      if (!value->is_number()) throw StorageError("'" + key + "' is not a float");
      out[key] = static_cast<float>(value->get<double>());
    } else if (t == "string") {
      if (!value->is_string()) throw StorageError("'" + key + "' is not a string");
      out[key] = value->get<std::string>();
    } else {
      throw StorageError("'" + key + "' has unknown type '" + t + "'");
    }
  }
  return out;
}

bool Prefs::TryRead(const std::filesystem::path& path, Values& out, std::string& reason) {
  std::string text;
  if (!ReadAll(path, text, reason)) return false;
  try {
    out = Parse(text);
    return true;
  } catch (const StorageError& e) {
    reason = e.what();
    return false;
  }
}

// Runs in the constructor, before any other thread can see this object, so
// it takes no lock and its log lines reach subscribers with nothing held.
void Prefs::Load() {
  std::error_code ec;
  const bool fileExists = std::filesystem::exists(file_, ec);
  std::string reason;
  if (fileExists) {
    if (TryRead(file_, values_, reason)) {
      source_ = Source::File;
      fileKnownGood_ = true;
      return;
    }
    Log::Error("Prefs: " + file_.string() + " is unusable (" + reason + "); trying the backup");
  } else {
    // A save cut between its two renames leaves the complete new text in the
    // temporary file (it was synced before the first rename).
    const std::filesystem::path tmp = TemporaryFile(file_);
    if (std::filesystem::exists(tmp, ec)) {
      if (TryRead(tmp, values_, reason)) {
        Log::Warning("Prefs: " + file_.string() + " is missing; using the completed save " + tmp.string());
        source_ = Source::File;
        // Finish that save now: the next save rewrites the temporary file,
        // which must never be the only copy while it is being written.
        std::filesystem::rename(tmp, file_, ec);
        if (!ec) {
          DataPaths::SyncDir(file_.parent_path());
          fileKnownGood_ = true;
        } else {
          Log::Error("Prefs: cannot rename " + tmp.string() + " (" + ec.message() + ")");
          dirty_ = true;
        }
        return;
      }
    }
  }
  const std::filesystem::path backup = BackupFile(file_);
  if (std::filesystem::exists(backup, ec)) {
    std::string backupReason;
    if (TryRead(backup, values_, backupReason)) {
      if (!fileExists) Log::Warning("Prefs: " + file_.string() + " is missing; using the backup");
      else Log::Error("Prefs: using the backup " + backup.string());
      source_ = Source::Backup;
      dirty_ = true;
      return;
    }
    Log::Error("Prefs: the backup " + backup.string() + " is unusable too (" + backupReason +
               "); starting with empty preferences");
    values_.clear();
    return;
  }
  if (fileExists) {
    Log::Error("Prefs: no backup of " + file_.string() + "; starting with empty preferences");
  }
  values_.clear();
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<int32_t>(&it->second); v && *v == value) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  MarkChangedLocked();
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  MarkChangedLocked();
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::string(value);
  } else {
    values_.emplace(std::string(key), std::string(value));
  }
  MarkChangedLocked();
}

bool Prefs::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkChangedLocked();
}

void Prefs::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (values_.empty()) return;
  values_.clear();
  MarkChangedLocked();
}

bool Prefs::Dirty() const {
  std::lock_guard lock(mutex_);
  return dirty_;
}

void Prefs::MarkChangedLocked() {
  dirty_ = true;
  ++generation_;
}

bool Prefs::Save() {
  std::string error;
  bool saved = false;
  {
    // One save at a time; the values lock is held only to copy them, so
    // readers and writers go on while the file is written.
    std::lock_guard saving(saveMutex_);
    std::string text;
    uint64_t generation = 0;
    {
      std::lock_guard lock(mutex_);
      text = Serialize(values_);
      generation = generation_;
    }
    saved = WriteFile(text, error);
    lastSaveOk_ = saved;
    std::lock_guard lock(mutex_);
    if (saved && generation_ == generation) dirty_ = false;
  }
  // Logged with no lock held: a log subscriber may read preferences.
  if (!saved) Log::Error(error);
  return saved;
}

bool Prefs::SaveIfDue(std::chrono::steady_clock::time_point now) {
  if (!Dirty()) return false;
  {
    std::lock_guard saving(saveMutex_);
    // After a failed save, wait longer before trying again: the disk may be
    // full, and one Error line every few seconds says so well enough.
    const auto wait = lastSaveOk_ ? kMinimumSaveInterval : kRetryInterval;
    if (lastSaveAttempt_ && now - *lastSaveAttempt_ < wait) return false;
    lastSaveAttempt_ = now;
  }
  return Save();
}

// Under saveMutex_. On failure `error` is the whole log line.
bool Prefs::WriteFile(const std::string& text, std::string& error) {
  const std::filesystem::path tmp = TemporaryFile(file_);
  std::string reason;
  std::error_code ec;
  if (!WriteDurably(tmp, text, reason)) {
    error = "Prefs: cannot write " + tmp.string() + " (" + reason + "); preferences not saved";
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (std::filesystem::exists(file_, ec)) {
    // Only a file we know to be good becomes the backup; a damaged one is
    // set aside for inspection and the backup keeps the last good values.
    const std::filesystem::path aside = fileKnownGood_ ? BackupFile(file_) : CorruptFile(file_);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
      error = "Prefs: cannot move " + file_.string() + " aside (" + ec.message() + "); preferences not saved";
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) {
    error = "Prefs: cannot rename " + tmp.string() + " (" + ec.message() + "); preferences not saved";
    return false;
  }
  DataPaths::SyncDir(file_.parent_path());
  fileKnownGood_ = true;
  return true;
}

}  // namespace engine
