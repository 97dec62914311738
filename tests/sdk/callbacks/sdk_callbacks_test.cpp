// Callback operations that reach the SDK object: the account-service login
// raised on the SDK's own callback object, and the game configuration read as
// a record.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/config_callbacks.h"
#include "sdk/callbacks/velmora_connect_callback.h"
#include "tests/sdk/callbacks/sdk_test_fixture.h"

namespace orvex {
namespace {

// A game's own settings type. The macro lists the members to be read from JSON by name, so a
// member left out of that list would keep its default.
struct GameConfig {
  int32_t startCoins = 0;
  std::optional<std::string> shareUrl;
  ORVEX_RECORD(GameConfig, startCoins, shareUrl)
};

class SdkCallbacksTest : public test::SdkFixture {};

TEST_F(SdkCallbacksTest, AccountServiceLoginIsRaisedOnTheSdkObjectUnchanged) {
  std::vector<std::string> got;
  Sdk().VelmoraConnectCallback.OnVelmoraLoginSuccessful.Add(
      "test", [&](const std::string& d) { got.push_back("ok " + d); });
  Sdk().VelmoraConnectCallback.OnVelmoraLoginFailed.Add(
      "test", [&](const std::string& d) { got.push_back("failed " + d); });
  // This object is separate from the one the SDK holds, and it has its own subscriber to show
  // where the event really goes.
  VelmoraConnectCallback standalone;
  int standaloneRaised = 0;
  standalone.OnVelmoraLoginSuccessful.Add("test", [&](const std::string&) { ++standaloneRaised; });

  // Although fired on the separate object, the login reaches the subscriber of the SDK's object
  // and leaves standaloneRaised at 0. Code that subscribes to an object of its own would therefore
  // miss the event.
  standalone.fireVelmoraLoginSuccessful(R"({"given_name":"Ada","token":"t"})");
  // The details are not parsed, so text that isn't JSON is passed on as it stands.
  Sdk().VelmoraConnectCallback.fireVelmoraLoginFailed("not even json");
  EXPECT_EQ(got, (std::vector<std::string>{R"(ok {"given_name":"Ada","token":"t"})", "failed not even json"}));
  EXPECT_EQ(standaloneRaised, 0);
}

TEST_F(SdkCallbacksTest, GetConfigReadsTheGameConfigurationWithoutSdkSections) {
  // The answer also holds a section that GameConfig does not declare; it is ignored and causes no
  // error.
  Java().Script("getConfigAll", bridge::JValue(std::string(R"({"startCoins":50,"shareUrl":"https://x","androidSdkConfig":{}})")));
  const GameConfig config = ConfigCallbacks::GetConfig<GameConfig>();
  EXPECT_EQ(config.startCoins, 50);
  EXPECT_EQ(config.shareUrl, "https://x");
  const std::vector<bridge::RecordedCall> calls = Java().CallsTo("getConfigAll");
  // Only the latest request is looked at, so earlier reads of the configuration would not disturb
  // the check. Its one argument must be false, which asks for the configuration without the SDK's
  // sections.
  ASSERT_FALSE(calls.empty());
  ASSERT_EQ(calls.back().args.size(), 1u);
  EXPECT_FALSE(calls.back().args[0].AsBool());

  // A wrong type is not replaced by the default: text for startCoins makes the whole read throw.
  Java().Script("getConfigAll", bridge::JValue(std::string(R"({"startCoins":"many"})")));
  EXPECT_THROW(ConfigCallbacks::GetConfig<GameConfig>(), JsonError);
}

TEST_F(SdkCallbacksTest, GetConfigWithoutAnAnswerGivesTheDefaults) {
  // No answer is scripted here. That counts as an empty configuration, not an error, so the result
  // alone can't tell a caller whether anything was received.
  const GameConfig config = ConfigCallbacks::GetConfig<GameConfig>();
  EXPECT_EQ(config.startCoins, 0);
  EXPECT_FALSE(config.shareUrl.has_value());
}

TEST_F(SdkCallbacksTest, ConfigNotifications) {
  std::vector<std::string> got;
  ConfigCallbacks& config = Sdk().ConfigCallbacks;
  config.OnConfigUpdated.Add("test", [&] { got.push_back("updated"); });
  config.OnFirebaseRemoteConfigUpdated.Add("test", [&] { got.push_back("remote"); });
  config.OnConfigError.Add("test", [&](const OrvexErrorMessage& e) { got.push_back("error " + std::to_string(e.id)); });
  config.fireConfigUpdated();
  config.fireFirebaseRemoteConfigUpdated();
  config.fireConfigError(R"({"id":19,"name":"ConfigServerError"})");
  // A bare number is valid JSON but not an error object, so it throws and adds no fourth entry.
  EXPECT_THROW(config.fireConfigError("19"), JsonError);
  EXPECT_EQ(got, (std::vector<std::string>{"updated", "remote", "error 19"}));
}

}  // namespace
}  // namespace orvex
