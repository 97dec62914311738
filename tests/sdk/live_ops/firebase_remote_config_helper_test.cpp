// The remote-config helper: defaults as one JSON object of their own types,
// the typed getters, and dictionaries read from string values.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log_capture.h"
#include "sdk/callbacks/config_callbacks.h"
#include "sdk/live_ops/firebase_remote_config_helper.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::OrvexFixture;
using coretest::S;

// Checks how configuration values cross between the game and the native side. Defaults go out as
// one JSON text, while the getters ask for a value and convert the text that a script answers. A
// dictionary that cannot be read gives an empty result and a log line, whereas a game
// configuration that does not fit its struct throws.
class RemoteConfigTest : public OrvexFixture {};

TEST_F(RemoteConfigTest, DefaultsTravelAsOneObjectOfTheirJsonTypes) {
  FirebaseRemoteConfigHelper::Values defaults;
  defaults["showSkyhopWheel"] = false;
  defaults["skyhopWheelButtonText"] = "The Wheel";
  defaults["gameSecret1"] = 42;
  defaults["gameSecret2"] = 0.5;
  Sdk().GetFirebaseRemoteConfig().SetDefaults(defaults);
  // The members keep the order in which they were set, and the values their JSON types: false, 42
  // and 0.5 travel without quotes.
  EXPECT_EQ(LastArgs("setFirebaseRemoteConfigDefaults"),
            std::vector<bridge::JValue>{S(R"({"showSkyhopWheel":false,"skyhopWheelButtonText":"The Wheel","gameSecret1":42,"gameSecret2":0.5})")});
  Sdk().GetFirebaseRemoteConfig().RequestRemoteConfig(60);
  EXPECT_EQ(LastArgs("requestFirebaseRemoteConfig"), std::vector<bridge::JValue>{coretest::L(60)});
}

TEST_F(RemoteConfigTest, TypedGettersAskTheNativeSide) {
  // The native side answers with text, which the getter converts. This number does not fit in 32
  // bits.
  Java().Script("getLongFirebaseRemoteConfig", bridge::JValue(std::string("9000000000")));
  Java().Script("getBooleanFirebaseRemoteConfig", bridge::JValue(std::string("true")));
  FirebaseRemoteConfigHelper remote = Sdk().GetFirebaseRemoteConfig();
  EXPECT_EQ(remote.GetLong("k", "ns"), 9000000000LL);
  EXPECT_EQ(LastArgs("getLongFirebaseRemoteConfig"), (std::vector<bridge::JValue>{S("k"), S("ns")}));
  EXPECT_TRUE(remote.GetBoolean("b", std::nullopt));
}

TEST_F(RemoteConfigTest, DictionaryOnlyFromAJsonObject) {
  FirebaseRemoteConfigHelper remote = Sdk().GetFirebaseRemoteConfig();
  Java().Script("getStringFirebaseRemoteConfig", bridge::JValue(std::string(R"({"b":[1,2],"a":{"x":null}})")));
  auto map = remote.GetDictionary("d", "");
  ASSERT_TRUE(map);
  ASSERT_EQ(map->size(), 2u);
  // The map keeps the order of the text, so "b" comes before "a".
  EXPECT_EQ(map->begin()->first, "b");
  EXPECT_EQ(map->at("a"), nlohmann::ordered_json::parse(R"({"x":null})"));
  engine::LogCapture log;
  // Three texts are valid JSON but no object, and "{" does not parse; all four end the same way,
  // without an exception.
  for (const char* text : {"[1]", "12", "{", "\"text\""}) {
    Java().Script("getStringFirebaseRemoteConfig", bridge::JValue(std::string(text)));
    EXPECT_FALSE(remote.GetDictionary("d", "")) << text;
  }
  EXPECT_EQ(log.Count("is not a JSON object"), 4u);
}

struct GameConfig {
  std::optional<std::string> gameName;
  int32_t lives = 0;
  // Lists the members to read from JSON by name. Members of the text that are not listed, such as
  // "extra" below, are ignored.
  ORVEX_RECORD(GameConfig, gameName, lives)
};

TEST_F(RemoteConfigTest, GetConfigReadsTheGameConfigurationWithoutSdkSections) {
  Java().Script("getConfigAll", bridge::JValue(std::string(R"({"gameName":"Skyhop","lives":3,"extra":[1]})")));
  const GameConfig config = ConfigCallbacks::GetConfig<GameConfig>();
  EXPECT_EQ(config.gameName, "Skyhop");
  EXPECT_EQ(config.lives, 3);
  // The false passed to the native side asks for the configuration without the SDK's sections.
  EXPECT_EQ(LastArgs("getConfigAll"), std::vector<bridge::JValue>{coretest::B(false)});
  Java().Script("getConfigAll", bridge::JValue(std::string(R"({"lives":"three"})")));
  EXPECT_THROW(ConfigCallbacks::GetConfig<GameConfig>(), JsonError);
}

}  // namespace
}  // namespace orvex
