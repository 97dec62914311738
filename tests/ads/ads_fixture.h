#pragma once
// The ads tests' fixture: a fresh bridge runtime with the Velmora classes
// recorded, a headless app (the executor needs a scene), and Java stand-ins
// (initialization status, error, reward item) built as recorded objects so
// that every call the client makes on them is recorded too.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/android/velmora_native_class_names.h"
#include "bridge/jobject.h"
#include "bridge/jvalue.h"
#include "bridge/recording_runtime.h"
#include "engine/headless_app.h"

namespace velmora::ads::adstest {

/// One adapter of a stand-in initialization status.
struct FakeAdapter {
  std::string key;
  std::optional<std::string> name;
  std::optional<std::string> description;
  bool ready = false;
  /// False: the Java map gives null for this key.
  bool present = true;
};

/// Class names of the stand-ins.
inline constexpr const char* kInitStatusClass = "test.velmora.InitializationStatus";
inline constexpr const char* kStatusMapClass = "test.velmora.StatusMap";
inline constexpr const char* kKeySetClass = "test.velmora.StatusMap$KeySet";
inline constexpr const char* kAdapterClass = "test.velmora.AdNetworkStatus";
inline constexpr const char* kErrorClass = "test.velmora.VelmoraAdsError";
inline constexpr const char* kErrorCodeClass = "test.velmora.ErrorCode";
inline constexpr const char* kRewardItemClass = "test.velmora.RewardItem";

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture();
  ~AdsFixture() override;

  bridge::RecordingRuntime& Java() { return *java_; }
  engine::HeadlessApp& App() { return *app_; }
  const bridge::JObject& Activity() const { return *activity_; }

  /// An initialization status whose map lists `adapters` in order.
  bridge::JObject MakeInitStatus(const std::vector<FakeAdapter>& adapters);
  /// An error object: getErrorCodes().getName() == code, getMessage, getErrorContext.
  bridge::JObject MakeError(const std::string& code, const std::string& message, const std::string& context);
  /// A reward item whose getAmount gives `amount`.
  bridge::JObject MakeRewardItem(int32_t amount);
  /// The state values READY and NOT_READY.
  bridge::JObject ReadyState() const { return *ready_; }
  bridge::JObject NotReadyState() const { return *notReady_; }

  /// The recorded calls of `method` on `className`, as "Class.method" names in order.
  std::vector<std::string> CallNames() const;

 private:
  std::unique_ptr<bridge::RecordingRuntime> java_;
  std::unique_ptr<engine::HeadlessApp> app_;
  std::optional<bridge::JObject> activity_;
  std::optional<bridge::JObject> ready_;
  std::optional<bridge::JObject> notReady_;
};

}  // namespace velmora::ads::adstest
