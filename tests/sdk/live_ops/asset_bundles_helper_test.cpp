// Asset bundles: version and hash rules, appending announcements, first-match
// lookups, validity, and the two asset-bundle messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/callbacks/asset_bundles_callbacks.h"
#include "sdk/core/time_helper.h"
#include "sdk/live_ops/asset_bundles_helper.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::OrvexFixture;

/// One bundle record as JSON text with an end date `endOffsetSeconds` from now.
std::string BundleJson(const std::string& name, const std::string& type, int64_t endOffsetSeconds,
                       const std::string& extra = "") {
  // The text is joined without escaping, so `name` and `type` must hold no quotes or backslashes.
  // `extra` goes right before the closing brace and has to bring its own leading comma, as in `,
  // "version": 1`.
  return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "url": "file:///bundles/)" + name +
         R"(.zip", "endDate": )" + std::to_string(TimeHelper::GetUnixTime() + endOffsetSeconds) + extra + "}";
}

// The announced number is signed and the result unsigned, so a plain conversion would turn -1 into
// 4294967295. Zero and everything below it give 0 instead, while INT32_MAX fits and comes through
// unchanged.
TEST(AssetBundleTest, VersionIsKeptOnlyWhenAboveZero) {
  const std::vector<std::pair<int32_t, uint32_t>> cases = {{3, 3u}, {1, 1u}, {0, 0u}, {-1, 0u}, {INT32_MIN, 0u},
                                                           {INT32_MAX, 2147483647u}};
  for (const auto& [announced, expected] : cases) {
    SCOPED_TRACE(announced);
    OrvexAssetBundle record;
    record.version = announced;
    EXPECT_EQ(AssetBundle(record).Version(), expected);
  }
}

// A hash counts only when it is exactly 32 hexadecimal digits. Either letter case is read and
// lower case is printed; 16 digits, 34 digits or a single `g` give the all-zero value rather than
// an error or a partly filled hash.
TEST(AssetBundleTest, HashIsParsedOrAllZero) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string zero(32, '0');
  const std::vector<Case> cases = {
      {"0123456789abcdef0123456789ABCDEF", "0123456789abcdef0123456789abcdef"},
      {"", zero},
      {"0123456789abcdef", zero},                           // too short
      {"0123456789abcdef0123456789abcdefff", zero},         // too long
      {"g123456789abcdef0123456789abcdef", zero},           // not hexadecimal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OrvexAssetBundle record;
    record.hash = c.text;
    EXPECT_EQ(AssetBundle(record).Hash().ToString(), c.expected);
  }
}

// A record without a "hash" member still parses, and its version is read on its own: the hash
// reports itself invalid while the version stays 2.
TEST(AssetBundleTest, AHashAbsentFromTheJsonIsAllZero) {
  auto record = JsonHelper::getObjectFromJson<OrvexAssetBundle>(std::string(R"({"name": "a", "version": 2})"));
  AssetBundle bundle(record);
  EXPECT_FALSE(bundle.Hash().IsValid());
  EXPECT_EQ(bundle.Version(), 2u);
}

// The end date itself is already too late: with an end of 1000, second 999 is valid and second
// 1000 is not. The checks against the real clock use 60 seconds ahead and 1 second behind, so a
// tick during the test does not change the result.
TEST(AssetBundleTest, ValidBeforeItsEndDateOnly) {
  OrvexAssetBundle record;
  record.endDate = 1000;
  AssetBundle bundle(record);
  EXPECT_TRUE(bundle.IsValidAt(999));
  EXPECT_FALSE(bundle.IsValidAt(1000));
  EXPECT_FALSE(bundle.IsValidAt(1001));
  record.endDate = TimeHelper::GetUnixTime() + 60;
  EXPECT_TRUE(AssetBundle(record).IsValid());
  record.endDate = TimeHelper::GetUnixTime() - 1;
  EXPECT_FALSE(AssetBundle(record).IsValid());
}

class AssetBundlesHelperTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the list starts empty and the sizes
  // below count only what that test announced.
  AssetBundlesHelper helper;
};

// Two announcements of two bundles each leave four entries, because the repeated name is added
// again rather than replacing the older entry.
TEST_F(AssetBundlesHelperTest, AnnouncementsAreAppendedAndNamesFindTheEarliest) {
  helper.UpdateAssetBundles("[" + BundleJson("goldplane_android", "skin", 60'000, R"(, "version": 1)") + "," +
                            BundleJson("ruins", "background", 60'000) + "]");
  helper.UpdateAssetBundles("[" + BundleJson("goldplane_android", "skin", 60'000, R"(, "version": 2)") + "," +
                            BundleJson("town", "background", 60'000) + "]");
  ASSERT_EQ(helper.AssetBundles.size(), 4u);
  auto gold = helper.GetAssetBundle(std::string("goldplane_android"));
  ASSERT_NE(gold, nullptr);
  // Both entries named `goldplane_android` are in the list, with versions 1 and 2. Getting 1 shows
  // that the search stops at the first match.
  EXPECT_EQ(gold->Version(), 1u);
  EXPECT_EQ(gold->Url(), "file:///bundles/goldplane_android.zip");
  // Names are compared with their letter case, so "Ruins" misses "ruins". An absent name is
  // answered with null, not with an exception.
  EXPECT_EQ(helper.GetAssetBundle(std::string("Ruins")), nullptr);
  EXPECT_EQ(helper.GetAssetBundle(std::nullopt), nullptr);

  // The type lookup gathers matches from both announcements in the order they arrived.
  auto backgrounds = helper.GetAssetBundlesOfType(std::string("background"));
  ASSERT_EQ(backgrounds.size(), 2u);
  EXPECT_EQ(backgrounds[0]->Name(), "ruins");
  EXPECT_EQ(backgrounds[1]->Name(), "town");
  EXPECT_TRUE(helper.GetAssetBundlesOfType(std::string("music")).empty());
}

// Unlike the lookup by name, this check goes on past an entry that has ended. The first "ruins"
// ended 1000 seconds ago, so the answer turns true only once the second one is added.
TEST_F(AssetBundlesHelperTest, AnExpiredEntryDoesNotHideALaterValidOne) {
  helper.UpdateAssetBundles("[" + BundleJson("ruins", "background", -1000) + "]");
  EXPECT_FALSE(helper.HasAssetBundle(std::string("ruins")));
  helper.UpdateAssetBundles("[" + BundleJson("ruins", "background", 60'000) + "]");
  EXPECT_TRUE(helper.HasAssetBundle(std::string("ruins")));
  EXPECT_FALSE(helper.HasAssetBundle(std::string("town")));
  // GetAssetBundle still answers with the earliest entry, expired or not.
  EXPECT_FALSE(helper.GetAssetBundle(std::string("ruins"))->IsValid());
}

// An absent text, a JSON null and a list holding only null are accepted quietly and add nothing.
// Malformed input throws instead.
TEST_F(AssetBundlesHelperTest, BadAnnouncementsAppendNothing) {
  helper.UpdateAssetBundles("[" + BundleJson("ruins", "background", 60'000) + "]");
  helper.UpdateAssetBundles(std::nullopt);
  helper.UpdateAssetBundles(std::string("null"));
  helper.UpdateAssetBundles(std::string("[null]"));
  EXPECT_EQ(helper.AssetBundles.size(), 1u);
  // The first text starts with a good bundle and fails on the second, whose name is a number. The
  // size staying at 1 shows that the whole text is read before anything is added. The others are
  // an object in place of a list, a version too large for 32 bits, and cut-off JSON.
  for (const std::string& bad : {"[" + BundleJson("a", "t", 1) + ", {\"name\": 5}]", std::string("{\"name\": \"x\"}"),
                                std::string("[{\"version\": 99999999999}]"), std::string("[")}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(helper.UpdateAssetBundles(bad), JsonError);
    EXPECT_EQ(helper.AssetBundles.size(), 1u);
  }
}

// ---- messages -------------------------------------------------------------------------------------

class AssetBundlesCallbacksTest : public OrvexFixture {};

// Handlers take no data and read the list themselves, so the new bundles must be in it before the
// event is raised. The sizes 1 and 2, noted inside the handler, prove that order.
TEST_F(AssetBundlesCallbacksTest, AvailableAppendsThenRaisesNotAvailableOnlyRaises) {
  AssetBundlesCallbacks& callbacks = Sdk().AssetBundlesCallbacks;
  std::vector<std::size_t> seenSizes;
  int notAvailable = 0;
  callbacks.OnAssetBundlesAvailable.Add("test", [&] { seenSizes.push_back(Sdk().AssetBundles().AssetBundles.size()); });
  callbacks.OnAssetBundlesNotAvailable.Add("test", [&] { ++notAvailable; });
  callbacks.fireAssetBundlesAvailable("[" + BundleJson("a", "t", 1000) + "]");
  callbacks.fireAssetBundlesNotAvailable();
  callbacks.fireAssetBundlesAvailable("[" + BundleJson("b", "t", 1000) + "]");
  EXPECT_EQ(seenSizes, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(notAvailable, 1);
  // The parse error reaches the caller before the event is raised, so handlers do not run and the
  // list keeps its two entries.
  EXPECT_THROW(callbacks.fireAssetBundlesAvailable("[{]"), JsonError);
  EXPECT_EQ(seenSizes.size(), 2u);
  EXPECT_EQ(Sdk().AssetBundles().AssetBundles.size(), 2u);
}

}  // namespace
}  // namespace orvex
