// Dates over the native SDK host (`--native host`): the host and content/
// write seconds since the epoch, and the SDK reads them in the same unit, so
// what ends in 2100 is valid now and what ended in 2025 is not.

#include <sstream>

#include "script/wire_native_host.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

std::vector<Json> Results(const std::string& script, const std::filesystem::path& dataDir) {
  std::istringstream in(script);
  std::ostringstream out, err;
  wire::NativeHostSettings settings;
  settings.dataDir = dataDir;
  EXPECT_EQ(wire::RunNativeHostConsole(in, out, err, settings), 0) << err.str();
  std::vector<Json> results;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) {
    Json value = Json::parse(line);
    if (value.contains("result")) results.push_back(value["result"]);
  }
  return results;
}

TEST(WireNativeHostDates, ABundleAndAPromotionEndingIn2100AreValid) {
  TempDir dir;
  const std::vector<Json> results = Results(R"({"receiver": {"checkPrivacyPolicyAndroid": false, "ageGateEnabledAndroid": false}}
{"frames": 1}
{"op": "RequestPromotions"}
{"frames": 1}
{"op": "Promotions.GetPromotions"}
{"op": "AssetBundles.GetAssetBundles"}
{"op": "AssetBundles.HasAssetBundle", "args": ["goldplane_android"]}
)", dir.path);
  ASSERT_EQ(results.size(), 3u);
  const Json& promotions = results[0];
  ASSERT_FALSE(promotions.empty());
  EXPECT_EQ(promotions[0]["id"], 7001);
  EXPECT_EQ(promotions[0]["endDate"], 4102444800LL);
  EXPECT_EQ(promotions[0]["isValid"], true);
  const Json& bundles = results[1];
  ASSERT_EQ(bundles.size(), 3u);
  for (const Json& bundle : bundles) {
    EXPECT_EQ(bundle["endDate"], 4102444800LL);
    EXPECT_EQ(bundle["isValid"], true) << bundle.dump();
  }
  EXPECT_EQ(results[2], true);
}

}  // namespace
}  // namespace host::testing
