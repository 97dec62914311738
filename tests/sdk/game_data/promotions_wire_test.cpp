// The promotion operations of the wire console.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/runtime_testing.h"
#include "tools/wire/wire_console.h"

namespace orvex {
namespace {

using Json = nlohmann::ordered_json;

TEST(WirePromotionsTest, BundleLookupsPrintResults) {
  bridge::testing::ResetRuntime();
  std::ostringstream out;
  {
    wire::WireConsole console(out);
    console.HandleLine(R"({"op": "Promotions.UpdatePromotions", "args": ["[{\"id\": 4, \"affectedEntities\": [{\"id\": 7, \"type\": \"ITEM\"}]}]"]})");
    console.HandleLine(R"({"op": "Promotions.GetBundlePromotion", "args": [7]})");
    console.HandleLine(R"({"op": "Promotions.HasBundlePromotion", "args": [7]})");
    console.HandleLine(R"({"op": "Promotions.HasBundlePromotion", "args": ["7"]})");
  }
  bridge::testing::ResetRuntime();
  std::vector<Json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    Json value = Json::parse(line);
    if (!value.contains("log")) lines.push_back(std::move(value));
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0]["result"].is_null());  // the entity is an item, not a bundle
  EXPECT_EQ(lines[1]["result"], true);
  EXPECT_TRUE(lines[2].contains("error"));
}

}  // namespace
}  // namespace orvex
