#pragma once
// BundleSource: the files of a bundle's source folder, read for the bundle
// maker. Only regular files inside the folder go in: a symbolic link (to a
// file or a folder) or anything else is refused, as is any path that would
// not be a plain relative entry path, so a bundle never carries a file from
// outside its source nor an entry that climbs out of where it is unpacked.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class BundleSource {
 public:
  /// Entry path (relative to `folder`, with "/") to bytes, sorted by path.
  using Entries = std::map<std::string, std::vector<uint8_t>>;

  /// Reads every file under `folder` into `entries`. False with `error`
  /// naming the path and the reason at the first one that cannot go in.
  static bool Read(const std::filesystem::path& folder, Entries& entries, std::string& error);
};

}  // namespace engine
