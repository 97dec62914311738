#pragma once
// DataPaths: where the game keeps its files on this machine.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class DataPaths {
 public:
  /// The user data folder: "$XDG_DATA_HOME/skyhop" when XDG_DATA_HOME is set
  /// to an absolute path, else "$HOME/.local/share/skyhop". Not created here.
  /// Throws StorageError when neither variable gives a usable path.
  static std::filesystem::path UserDataDir();
  /// The user cache folder: "$XDG_CACHE_HOME/skyhop" when XDG_CACHE_HOME is
  /// set to an absolute path, else "$HOME/.cache/skyhop". Not created here.
  /// Throws StorageError when neither variable gives a usable path.
  static std::filesystem::path UserCacheDir();
  /// Creates `dir` (and every missing parent) with mode 0700 whatever the
  /// umask; folders that exist are left as they are. Throws
  /// StorageError when it cannot be created or is not a folder.
  static void EnsureDir(const std::filesystem::path& dir);
  /// fsync of a folder, so renames inside it survive a power cut. Returns false
  /// when the folder cannot be opened or synced.
  static bool SyncDir(const std::filesystem::path& dir);
  /// Reads a whole regular file of at most `maxBytes` into `out`. Anything
  /// else (a folder, a FIFO, a device such as /dev/zero, a larger file) is
  /// refused without blocking: false, and `reason` says why ("is not a
  /// regular file", "is larger than 1048576 bytes", or the system's error).
  /// Makes a fresh private folder (mode 0700) under the system's temporary
  /// directory, named "<prefix>-<pid>-XXXXXX", for a run that removes it
  /// when it ends. A run killed before it could (SIGKILL, a signal without a
  /// handler) leaves its folder behind: first, folders named after `prefix`
  /// whose process no longer runs and that belong to this user are removed
  /// (unless their ".owner" file is locked: the process using a folder holds
  /// a lock on it, which ends with the process).
  /// Throws StorageError when no folder can be made.
  static std::filesystem::path MakeTemporaryDir(const std::string& prefix);
  /// Removes a folder MakeTemporaryDir made, with everything in it.
  static void RemoveTemporaryDir(const std::filesystem::path& dir);
  /// From now on SIGINT, SIGTERM and SIGHUP remove the temporary folders not
  /// yet removed, then end the process as the signal would have. Call it at
  /// the start of main, before any thread starts: the signals are blocked in
  /// the calling thread (so in every thread started after it) and taken by
  /// a thread of their own. Only for runs whose folders hold nothing to keep.
  static void RemoveTemporaryDirsOnTermination();
  /// With `followLinks` false a symbolic link is refused ("is a symbolic
  /// link"), for the files of the data folder.
  static bool ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                            std::string& reason, bool followLinks = true);
};

}  // namespace engine
