/*
 * Checks that the header map holds a single entry, read from the shared settings on each call,
 * which is why the first test resets them before reading and the second resets them after its
 * change.
 */
#include "sdk/core/orvex_headers.h"

#include <gtest/gtest.h>

#include "engine/settings.h"

namespace {

bool IsBase64(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

TEST(OrvexHeadersTest, OneEntryWithTheClientKeyFromTheSettings) {
  engine::Settings::Current().Reset();
  const auto headers = orvex::OrvexHeaders::getHeaders();
  ASSERT_EQ(headers.size(), 1u);
  const std::string& key = headers.at("Ph");
  EXPECT_EQ(key, engine::Settings::Current().GetString("orvexClientKey"));
  EXPECT_EQ(key.size(), 86u);
  for (char c : key) EXPECT_TRUE(IsBase64(c)) << key;  // no '=' padding either
}

TEST(OrvexHeadersTest, FollowsAChangedSettingAndHandsOutANewMapEachTime) {
  engine::Settings::Current().Set("orvexClientKey", "configured");
  auto first = orvex::OrvexHeaders::getHeaders();
  // Writes into the returned map; the next call must still give the configured value.
  first["Ph"] = "changed by a caller";
  EXPECT_EQ(orvex::OrvexHeaders::getHeaders().at("Ph"), "configured");
  engine::Settings::Current().Reset();
}

}  // namespace
