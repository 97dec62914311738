/*
 * Stores bundle bytes as files under hashed names and reads them back. Each path is worked out
 * afresh from address and version, so the object holds no state but its folder, and the file
 * system is the only record of what is cached. Store writes a temporary file, flushes it, renames
 * it into place and only then deletes the address's other versions, so a failed write leaves the
 * earlier version usable.
 */
#include "engine/bundles/bundle_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/bundles/content_hash.h"
#include "engine/data_paths.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kSuffix = ".bundle";

// Writes everything or returns false. write may take only part of the buffer, so it goes on from
// `done`; a call interrupted by a signal is simply repeated.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

BundleCache::BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path BundleCache::EntryPath(std::string_view address, const Hash128& version) const {
  return folder_ / ComputeHash128(address).ToString() / (version.ToString() + kSuffix);
}

bool BundleCache::IsVersionCached(std::string_view address, const Hash128& version) const {
  if (!version.IsValid()) return false;
  std::error_code ec;
  // symlink_status does not follow links, so a link at this path does not count as cached. A
  // missing file gives false, not an exception.
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(EntryPath(address, version), ec));
}

std::optional<std::vector<uint8_t>> BundleCache::Read(std::string_view address, const Hash128& version,
                                                      std::size_t maxBytes) const {
  if (!IsVersionCached(address, version)) return std::nullopt;
  const std::filesystem::path path = EntryPath(address, version);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before memory is set aside for it.
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  // If the file has become shorter since its size was taken, the read fails and the copy counts as
  // absent.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

bool BundleCache::Store(std::string_view address, const Hash128& version, const std::vector<uint8_t>& bytes,
                        std::string* error) const {
  if (!version.IsValid()) return false;
  auto fail = [error](std::string text) {
    if (error != nullptr) {
      *error = std::move(text);
    } else {
      Log::Warning(text);
    }
    return false;
  };
  const std::filesystem::path target = EntryPath(address, version);
  const std::filesystem::path dir = target.parent_path();
  try {
    DataPaths::EnsureDir(dir);
  } catch (const std::exception& failure) {
    return fail(std::string("BundleCache: cannot create the cache folder: ") + failure.what());
  }
  static std::atomic<uint64_t> counter{0};
  // The process id keeps processes apart and the counter keeps threads apart, for example
  // ".incoming-412-0". The file sits in the target's own folder, so the rename stays on one file
  // system.
  const std::filesystem::path temporary =
      dir / (".incoming-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return fail("BundleCache: cannot write to the cache folder " + dir.string());
  }
  // Flushed before the rename, so the final name does not reach the disk ahead of the content.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ::close(fd);
  std::error_code ec;
  if (!written) {
    std::filesystem::remove(temporary, ec);
    return fail("BundleCache: writing a cached bundle failed in " + dir.string());
  }
  // Replaces an existing file of this version in one step; a reader sees the old file or the new
  // one.
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return fail("BundleCache: cannot store a cached bundle in " + dir.string());
  }
  DataPaths::SyncDir(dir);
  // One version per address: the older ones are of no more use.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::filesystem::path& p = entry.path();
    // Temporary names have no ".bundle" extension, so files other threads are still writing are
    // left alone.
    if (p != target && p.extension() == kSuffix) std::filesystem::remove(p, ec);
  }
  return true;
}

bool BundleCache::Remove(std::string_view address, const Hash128& version) const {
  std::error_code ec;
  return std::filesystem::remove(EntryPath(address, version), ec);
}

void BundleCache::ClearAll() const {
  std::error_code ec;
  // This removes the folder itself too; Store creates it again when needed.
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace engine
