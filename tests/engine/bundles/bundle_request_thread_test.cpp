// Bundle requests through the cache: download and store, the cached copy on
// the next request, failures that store nothing, and the cache's own rules.

#include <gtest/gtest.h>

#include "engine/bundles/bundle_cache.h"
#include "engine/bundles/bundle_request.h"
#include "engine/bundles/bundles.h"
#include "engine/bundles/content_hash.h"
#include "engine/log_capture.h"
#include "tests/engine/bundles/bundle_test_support.h"
#include "tests/engine/web/web_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using webtest::RunUntil;

/// Every file below `dir`, relative to it.
std::vector<std::string> FilesBelow(const fs::path& dir) {
  std::vector<std::string> out;
  // With the error_code overload a folder that does not exist gives the end iterator instead of an
  // exception, so the result is an empty list.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_regular_file()) out.push_back(fs::relative(it->path(), dir).generic_string());
  }
  // Directory iteration has no defined order, so the list is sorted to let callers compare it with
  // ==.
  std::sort(out.begin(), out.end());
  return out;
}

// Each test gets its own HeadlessApp. The served files sit in the app's data folder next to the
// cache, so a listing of DataDir() sees both.
class BundleRequestTest : public ::testing::Test {
 protected:
  fs::path Served() { return app.DataDir() / "served"; }
  const BundleCache& Cache() { return Bundles::Of(app).Cache(); }
  BundleRequest Fetch(const std::string& url, Hash128 version) {
    BundleRequest request = BundleRequest::Get(url, version);
    // Frames have to run for a request to finish. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value; the request is handed back even if it is not done.
    EXPECT_TRUE(RunUntil(app, [&] { return request.IsDone(); }));
    return request;
  }
  HeadlessApp app;
};

TEST_F(BundleRequestTest, TheCacheLivesInTheAppsOwnDataFolder) {
  EXPECT_EQ(Cache().Folder(), app.DataDir() / "cache" / "bundles");
}

TEST_F(BundleRequestTest, ADownloadIsCachedAndTheNextRequestReadsTheCache) {
  const fs::path file = Served() / "screen.bundle";
  webtest::WriteFile(file, bundletest::ValidBundle());
  const std::string url = webtest::FileUrl(file);
  // The version is the hash of the address, so below the folder name and the file name are
  // expected to be the same hash.
  const Hash128 version = ComputeHash128(url);
  EXPECT_FALSE(Cache().IsVersionCached(url, version));

  BundleRequest first = Fetch(url, version);
  ASSERT_TRUE(first.GetBundle()) << first.Error();
  EXPECT_FALSE(first.FromCache());
  EXPECT_FLOAT_EQ(first.Progress(), 1.0f);
  EXPECT_TRUE(Cache().IsVersionCached(url, version));
  // The file names are hashes made here, never the address's text.
  EXPECT_EQ(FilesBelow(Cache().Folder()),
            std::vector<std::string>{ComputeHash128(url).ToString() + "/" + version.ToString() + ".bundle"});

  fs::remove(file);  // the next request must not need the address
  BundleRequest second = Fetch(url, version);
  ASSERT_TRUE(second.GetBundle()) << second.Error();
  EXPECT_TRUE(second.FromCache());
  // The template list shows that the cached bytes were read as a whole bundle, not merely found.
  EXPECT_EQ(second.GetBundle()->TemplateNames(), std::vector<std::string>{"Screen"});
}

TEST_F(BundleRequestTest, ANewVersionReplacesTheOldOneAndVersionZeroIsNeverCached) {
  const fs::path file = Served() / "b.bundle";
  webtest::WriteFile(file, bundletest::ValidBundle());
  const std::string url = webtest::FileUrl(file);
  const Hash128 v1{0, 1}, v2{0, 2};
  // Both fetches use one address. After the second, v1 must be gone, so the cache keeps a single
  // version per address.
  ASSERT_TRUE(Fetch(url, v1).GetBundle());
  ASSERT_TRUE(Fetch(url, v2).GetBundle());
  EXPECT_FALSE(Cache().IsVersionCached(url, v1));
  EXPECT_TRUE(Cache().IsVersionCached(url, v2));
  // Empties the cache so that the file listing at the end can only show what the unversioned
  // request left behind.
  Cache().ClearAll();
  BundleRequest uncached = Fetch(url, Hash128{});
  EXPECT_TRUE(uncached.GetBundle());
  EXPECT_FALSE(uncached.FromCache());
  EXPECT_TRUE(FilesBelow(Cache().Folder()).empty());
}

TEST_F(BundleRequestTest, BadDownloadsFailWithALineAndStoreNothing) {
  const std::vector<uint8_t> valid = bundletest::ValidBundle();
  webtest::WriteFile(Served() / "text.bundle", {'n', 'o', 't', ' ', 'z', 'i', 'p'});
  // Starts with the bytes of a real archive but ends halfway, unlike text.bundle, which is wrong
  // from its first byte.
  webtest::WriteFile(Served() / "half.bundle", std::vector<uint8_t>(valid.begin(), valid.begin() + valid.size() / 2));
  webtest::WriteFile(Served() / "big.bundle", valid);
  BundleLimits limits;
  // One byte below the size of the valid archive, so big.bundle fails for its size alone although
  // its content is good.
  limits.maxBundleBytes = valid.size() - 1;
  Bundles::Of(app).SetLimits(limits);
  const fs::path outside = app.DataDir() / "served";
  // Taken after the test files are written and before the first request. Comparing it at the end
  // covers the whole data folder, so a partial file left outside the cache folder would show up
  // too.
  const std::vector<std::string> before = FilesBelow(app.DataDir());
  // The name missing.bundle is never written, so that request fails because there is nothing to
  // read.
  for (const char* name : {"text.bundle", "half.bundle", "big.bundle", "missing.bundle"}) {
    // Created anew in each round, so the count of exactly one warning belongs to this name only.
    LogCapture log;
    const std::string url = webtest::FileUrl(Served() / name);
    BundleRequest request = Fetch(url, ComputeHash128(url));
    EXPECT_EQ(request.GetBundle(), nullptr) << name;
    EXPECT_FALSE(request.Error().empty()) << name;
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u) << name;
    EXPECT_FALSE(Cache().IsVersionCached(url, ComputeHash128(url))) << name;
  }
  EXPECT_EQ(FilesBelow(app.DataDir()), before);
}

TEST_F(BundleRequestTest, AnUnusableCachedCopyIsDownloadedAgain) {
  const fs::path file = Served() / "c.bundle";
  webtest::WriteFile(file, bundletest::ValidBundle());
  const std::string url = webtest::FileUrl(file);
  const Hash128 version{7, 7};
  // Puts four junk bytes under the same address and version that the request will ask for, so the
  // request meets them before it downloads.
  ASSERT_TRUE(Cache().Store(url, version, {'j', 'u', 'n', 'k'}));
  LogCapture log;
  BundleRequest request = Fetch(url, version);
  ASSERT_TRUE(request.GetBundle()) << request.Error();
  EXPECT_FALSE(request.FromCache());
  EXPECT_TRUE(log.Contains("downloading it again"));
  // The second request is served from the cache, which shows that the download replaced the junk
  // instead of leaving it to fail every time.
  BundleRequest again = Fetch(url, version);
  EXPECT_TRUE(again.FromCache());
}

TEST_F(BundleRequestTest, AWrongChecksumFails) {
  const fs::path file = Served() / "d.bundle";
  const std::vector<uint8_t> bytes = bundletest::ValidBundle();
  webtest::WriteFile(file, bytes);
  const std::string url = webtest::FileUrl(file);
  BundleRequest right = BundleRequest::Get(url, Hash128{}, ComputeCrc32(bytes));
  // Flipping the lowest bit gives a checksum that is certain to differ from the right one.
  BundleRequest wrong = BundleRequest::Get(url, Hash128{}, ComputeCrc32(bytes) ^ 1u);
  // Both requests are under way for the same address at once, so this also shows that one failing
  // does not spoil the other.
  ASSERT_TRUE(RunUntil(app, [&] { return right.IsDone() && wrong.IsDone(); }));
  EXPECT_TRUE(right.GetBundle());
  EXPECT_FALSE(wrong.GetBundle());
}

}  // namespace
}  // namespace engine
