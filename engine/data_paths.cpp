#include "engine/data_paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/errors.h"

namespace engine {

std::filesystem::path DataPaths::UserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) {
    std::filesystem::path p(xdg);
    // The base-directory rules say relative values are invalid and ignored.
    if (p.is_absolute()) return p / "skyhop";
  }
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  if (home && *home) {
    base = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    base = pw->pw_dir;
  } else {
    throw StorageError("no user data folder: neither XDG_DATA_HOME nor HOME is set");
  }
  return base / ".local" / "share" / "skyhop";
}

std::filesystem::path DataPaths::UserCacheDir() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg) {
    std::filesystem::path p(xdg);
    if (p.is_absolute()) return p / "skyhop";
  }
  // The data folder's home lookup, with ".cache" in place of ".local/share".
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  if (home && *home) {
    base = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    base = pw->pw_dir;
  } else {
    throw StorageError("no user cache folder: neither XDG_CACHE_HOME nor HOME is set");
  }
  return base / ".cache" / "skyhop";
}

void DataPaths::EnsureDir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return;
  if (std::filesystem::exists(dir, ec)) {
    throw StorageError("data folder " + dir.string() + " exists and is not a folder");
  }
  std::filesystem::create_directories(dir, ec);
  if (ec) throw StorageError("cannot create data folder " + dir.string() + ": " + ec.message());
  ::chmod(dir.c_str(), 0700);
}

bool DataPaths::SyncDir(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace engine
