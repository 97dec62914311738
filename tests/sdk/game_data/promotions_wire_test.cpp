// The promotion operations of the wire console.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/sdk/core/wire_console_output.h"

namespace orvex {
namespace {

using Json = nlohmann::ordered_json;

TEST(WirePromotionsTest, BundleLookupsPrintResults) {
  const std::vector<Json> lines = wiretest::ConsoleOutput(
      {R"({"op": "Promotions.UpdatePromotions", "args": ["[{\"id\": 4, \"affectedEntities\": [{\"id\": 7, \"type\": \"ITEM\"}]}]"]})",
       R"({"op": "Promotions.GetBundlePromotion", "args": [7]})", R"({"op": "Promotions.HasBundlePromotion", "args": [7]})",
       R"({"op": "Promotions.HasBundlePromotion", "args": ["7"]})"},
      {"log"});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0]["result"].is_null());  // the entity is an item, not a bundle
  EXPECT_EQ(lines[1]["result"], true);
  EXPECT_TRUE(lines[2].contains("error"));
}

}  // namespace
}  // namespace orvex
