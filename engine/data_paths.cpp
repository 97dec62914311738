#include "engine/data_paths.h"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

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
  // Each missing folder is made private on its own: create_directories
  // would make the parents with the umask's mode (often 0755).
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path at = dir; !at.empty() && !std::filesystem::exists(at, ec); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      throw StorageError("cannot create data folder " + dir.string() + ": " + std::strerror(errno));
    }
    ::chmod(it->c_str(), 0700);
  }
  if (!std::filesystem::is_directory(dir, ec)) throw StorageError("cannot create data folder " + dir.string());
}

bool DataPaths::SyncDir(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool DataPaths::ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                              std::string& reason, bool followLinks) {
  // O_NONBLOCK: opening a FIFO with no writer would wait for one forever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    reason = !followLinks && errno == ELOOP ? "is a symbolic link" : std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = "is not a regular file";
    return false;
  }
  const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    reason = tooLarge;
    return false;
  }
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  // Read one byte past the size seen: a file that grows meanwhile is still
  // held to the cap.
  for (;;) {
    if (done == text.size()) {
      if (text.size() > maxBytes) {
        reason = tooLarge;
        return false;
      }
      text.resize(std::min(maxBytes + 1, text.size() + 4096));
    }
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > maxBytes) {
    reason = tooLarge;
    return false;
  }
  text.resize(done);
  out = std::move(text);
  return true;
}

namespace {

// The process id in a name "<prefix>-<pid>-XXXXXX" made by MakeTemporaryDir,
// or 0 when the name is not one.
pid_t FolderOwner(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() + 1 || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '-')
    return 0;
  name.remove_prefix(prefix.size() + 1);
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || name.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A file in every temporary folder, locked (flock) by the process using the
// folder for as long as it runs.
constexpr const char* kOwnerFile = ".owner";

// Removes the folders under `base` that an earlier run of `prefix` left
// behind: its process is gone (not merely someone else's: kill(pid, 0)
// answers ESRCH) and nobody holds its owner lock, and the folder is a real
// folder (not a link) owned by this user. A folder that cannot be removed
// stays; nothing here fails the run.

void RemoveStaleTemporaryDirs(const std::filesystem::path& base, const std::string& prefix) {
  std::error_code ec;
  std::filesystem::directory_iterator it(base, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t pid = FolderOwner(name, prefix);
    if (pid <= 0 || pid == ::getpid()) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    // The pid may belong to another pid namespace sharing this folder: the
    // owner's lock, released whenever a process ends, has the last word.
    const int owner = ::open((it->path() / kOwnerFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (owner >= 0 && ::flock(owner, LOCK_EX | LOCK_NB) != 0) {
      ::close(owner);
      continue;
    }
    std::error_code removeError;
    std::filesystem::remove_all(it->path(), removeError);
    if (owner >= 0) ::close(owner);
  }
}

// The temporary folders this process made and has not removed yet.
struct LiveTemporaryDirs {
  struct Dir {
    std::filesystem::path path;
    int owner;  // the locked owner file, or -1
  };
  std::mutex mutex;
  std::vector<Dir> dirs;
};
LiveTemporaryDirs& Live() {
  static LiveTemporaryDirs* live = new LiveTemporaryDirs;  // never destroyed: a signal may come during exit
  return *live;
}

}  // namespace

std::filesystem::path DataPaths::MakeTemporaryDir(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  RemoveStaleTemporaryDirs(base, prefix);
  std::string pattern = (base / (prefix + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    throw StorageError("cannot create a temporary folder in " + base.string() + ": " + std::strerror(errno));
  const std::filesystem::path dir = pattern;
  int owner = ::open((dir / kOwnerFile).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (owner >= 0 && ::flock(owner, LOCK_EX | LOCK_NB) != 0) {
    ::close(owner);
    owner = -1;
  }
  LiveTemporaryDirs& live = Live();
  std::lock_guard lock(live.mutex);
  live.dirs.push_back({dir, owner});
  return dir;
}

void DataPaths::RemoveTemporaryDir(const std::filesystem::path& dir) {
  LiveTemporaryDirs& live = Live();
  std::lock_guard lock(live.mutex);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::erase_if(live.dirs, [&](const LiveTemporaryDirs::Dir& d) {
    if (d.path != dir) return false;
    if (d.owner >= 0) ::close(d.owner);
    return true;
  });
}

void DataPaths::RemoveTemporaryDirsOnTermination() {
  static std::once_flag once;
  std::call_once(once, [] {
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
      int received = 0;
      if (sigwait(&signals, &received) != 0) return;
      {
        // Held to the end: no folder is made or removed meanwhile.
        LiveTemporaryDirs& live = Live();
        live.mutex.lock();
        std::error_code ec;
        for (const LiveTemporaryDirs::Dir& dir : live.dirs) std::filesystem::remove_all(dir.path, ec);
      }
      // Ends the process with the signal's own status.
      std::signal(received, SIG_DFL);
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, received);
      pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
      ::raise(received);
      ::_exit(128 + received);
    }).detach();
  });
}

}  // namespace engine
