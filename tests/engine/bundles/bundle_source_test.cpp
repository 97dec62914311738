// The bundle maker's reading of its source folder: links and anything that
// is not a plain file of the folder stay out of the bundle.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/bundles/bundle_source.h"
#include "engine/data_paths.h"

namespace engine {
namespace {

// Builds real source trees in a temporary directory and runs BundleSource::Read over them,
// checking its result, the entries it fills and its error text. Folder owns the directory for one
// scope and Write puts files into it, so a tree disappears when its Folder is destroyed. One test
// reads a good tree, and the other plants one forbidden item per case next to an ordinary
// manifest, so that item is what must cause the refusal.
struct Folder {
  Folder() : path(DataPaths::MakeTemporaryDir("skyhop-bundle-source")) {}
  ~Folder() { DataPaths::RemoveTemporaryDir(path); }
  std::filesystem::path path;
};

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before a
  // later Read opens the file.
  std::ofstream(file, std::ios::binary) << text;
}

TEST(BundleSourceTest, ReadsTheFolderSortedByEntryPath) {
  Folder folder;
  Write(folder.path / "src" / "manifest.json", "{}");
  // Written before a.json so that the expected order cannot simply be the order of creation.
  Write(folder.path / "src" / "templates" / "b.json", "b");
  Write(folder.path / "src" / "templates" / "a.json", "a");
  BundleSource::Entries entries;
  std::string error;
  ASSERT_TRUE(BundleSource::Read(folder.path / "src", entries, error)) << error;
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : entries) paths.push_back(path);
  EXPECT_EQ(paths, (std::vector<std::string>{"manifest.json", "templates/a.json", "templates/b.json"}));
  EXPECT_EQ(entries["templates/a.json"], std::vector<uint8_t>{'a'});
}

TEST(BundleSourceTest, LinksAndOtherNonFilesAreRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& src, const std::filesystem::path& outside)> make;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a link to a file outside",
       [](auto& src, auto& outside) { std::filesystem::create_symlink(outside / "secret", src / "pictures.png"); },
       "is a symbolic link"},
      {"a link to a folder outside",
       [](auto& src, auto& outside) { std::filesystem::create_directory_symlink(outside, src / "more"); },
       "is a symbolic link"},
      {"a link inside the folder",
       [](auto& src, auto&) { std::filesystem::create_symlink(src / "manifest.json", src / "copy.json"); },
       "is a symbolic link"},
      {"a FIFO", [](auto& src, auto&) { ::mkfifo((src / "pipe").c_str(), 0600); }, "is not a regular file"},
      {"an entry name with a backslash", [](auto& src, auto&) { Write(src / "a\\b.json", "x"); }, "not a plain relative path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory per case, because a link left over from an earlier case would make the next
    // one fail for the wrong reason.
    Folder folder;
    const std::filesystem::path src = folder.path / "src";
    Write(src / "manifest.json", "{}");
    // The target sits beside src, not in it, so its text can reach the entries only through a
    // followed link.
    Write(folder.path / "outside" / "secret", "SECRET");
    c.make(src, folder.path / "outside");
    BundleSource::Entries entries;
    std::string error;
    EXPECT_FALSE(BundleSource::Read(src, entries, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // A refused read may still have filled some entries, so the outside text is looked for in
    // whatever is there.
    for (const auto& [path, bytes] : entries) EXPECT_NE(std::string(bytes.begin(), bytes.end()), "SECRET") << path;
  }
  // The source folder itself given as a link is refused too.
  Folder folder;
  Write(folder.path / "real" / "manifest.json", "{}");
  std::filesystem::create_directory_symlink(folder.path / "real", folder.path / "linked");
  BundleSource::Entries entries;
  std::string error;
  EXPECT_FALSE(BundleSource::Read(folder.path / "linked", entries, error));
}

}  // namespace
}  // namespace engine
