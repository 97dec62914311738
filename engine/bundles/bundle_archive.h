#pragma once
// BundleArchive: a zip archive held in memory (libzip), read entry by entry.
// Nothing is ever extracted to disk: entries are read into memory by their
// exact path, so an entry name such as "../x" can never write a file.
// EntryPathIsSafe and AssetNameIsSafe are the checks a manifest passes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleArchive {
 public:
  /// Opens `bytes` as a zip. Nothing (and `error` set) when it is not a zip
  /// or is damaged (truncated, inconsistent directory).
  static std::unique_ptr<BundleArchive> Open(std::vector<uint8_t> bytes, std::string* error);
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  /// Entry paths, in archive order.
  std::vector<std::string> EntryNames() const;
  /// The bytes of the regular file entry at exactly `path`. Nothing (and
  /// `error` set) when it is missing, a folder or a link, larger than
  /// `maxBytes` once unpacked, or damaged.
  std::optional<std::vector<uint8_t>> Read(std::string_view path, std::size_t maxBytes,
                                           std::string* error) const;

 private:
  BundleArchive() = default;
  struct Zip;
  std::vector<uint8_t> bytes_;
  std::unique_ptr<Zip> zip_;
};

/// A relative path inside a bundle: "pictures/a.png". Refused: empty, longer
/// than 255 bytes, absolute ("/x"), a drive or scheme ("c:x"), backslashes,
/// control characters, and empty, "." or ".." segments.
bool EntryPathIsSafe(std::string_view path);
/// An asset name: 1 to 128 bytes, no '/', '\\' or control characters, not "." or "..".
bool AssetNameIsSafe(std::string_view name);

/// Writes a zip in memory (the bundle generator and tests). Entries are
/// stored with a fixed time so the same input gives the same bytes.
class BundleWriter {
 public:
  BundleWriter();
  ~BundleWriter();
  BundleWriter(const BundleWriter&) = delete;
  BundleWriter& operator=(const BundleWriter&) = delete;

  /// Adds a file entry named exactly `path` (no checks: tests write bad names).
  void Add(std::string path, std::vector<uint8_t> bytes);
  void Add(std::string path, std::string_view text);
  /// Adds a symbolic link entry `path` pointing at `target`.
  void AddLink(std::string path, std::string target);
  /// The zip's bytes. Throws std::runtime_error when libzip fails.
  std::vector<uint8_t> Finish();

 private:
  struct Entry {
    std::string path;
    std::vector<uint8_t> bytes;
    bool link = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
