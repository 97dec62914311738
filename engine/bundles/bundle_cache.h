#pragma once
// BundleCache: downloaded bundles on disk, keyed by address and version.
//
//   <folder>/<ComputeHash128(address)>/<version>.bundle
//
// Both names are 32 hex digits made here, never text from a server, so no
// address can name a file outside the folder. One version is kept per
// address: storing a version removes the others. Files are written to a
// temporary name, flushed and renamed, so a killed write leaves no half
// bundle under a version's name. The all-zero version means "do not cache".
// Thread-safe: every call works on the file system only (web workers store
// and read; the main thread asks IsVersionCached).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/hash128.h"

namespace engine {

class BundleCache {
 public:
  explicit BundleCache(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  /// Where `version` of `address` is kept.
  std::filesystem::path EntryPath(std::string_view address, const Hash128& version) const;

  /// True when that version of the address is stored (false for version 0).
  bool IsVersionCached(std::string_view address, const Hash128& version) const;
  /// Its bytes, or nothing when absent, unreadable or larger than `maxBytes`.
  std::optional<std::vector<uint8_t>> Read(std::string_view address, const Hash128& version,
                                           std::size_t maxBytes) const;
  /// Stores the bytes (atomically) and drops the address's other versions.
  /// False when it cannot be written or `version` is 0; the reason is a
  /// Warning line, or with `error` given, written there instead.
  bool Store(std::string_view address, const Hash128& version, const std::vector<uint8_t>& bytes,
             std::string* error = nullptr) const;
  /// Removes one version; true when something was removed.
  bool Remove(std::string_view address, const Hash128& version) const;
  /// Removes every cached bundle.
  void ClearAll() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
