/*
 * Walks a source folder and loads its files into a map from entry path to bytes, stopping at the
 * first one that cannot go in. On failure, entries still holds the files read before it, so a
 * caller should use the map only after true.
 */
#include "engine/bundles/bundle_source.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/bundles/bundle_archive.h"

namespace engine {

bool BundleSource::Read(const std::filesystem::path& folder, Entries& entries, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) {
    error = folder.string() + " is not a folder";
    return false;
  }
  // The iterator does not follow linked folders; each entry is looked at
  // without following links either.
  std::filesystem::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    const std::filesystem::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (std::filesystem::is_symlink(status)) {
      error = path.string() + " is a symbolic link; a bundle holds only the source folder's own files";
      return false;
    }
    // Folders get no entry of their own, so an empty one leaves no trace; the iterator still
    // descends into them.
    if (std::filesystem::is_directory(status)) continue;
    if (!std::filesystem::is_regular_file(status)) {
      error = path.string() + " is not a regular file";
      return false;
    }
    // With folder "src", the file "src/pictures/a.png" becomes "pictures/a.png", with "/" on every
    // platform.
    const std::string entry = path.lexically_relative(folder).generic_string();
    if (!EntryPathIsSafe(entry)) {
      error = path.string() + " would be the entry \"" + entry + "\", which is not a plain relative path";
      return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot read " + path.string();
      return false;
    }
    entries[entry].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A failed increment also ends the loop, so this check tells a broken listing from a finished
  // one.
  if (ec) {
    error = "cannot list " + folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace engine
