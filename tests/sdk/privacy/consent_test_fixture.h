#pragma once
// The consent screens' tests: a fresh headless app (with a chosen system
// language), a recording host activity and a fresh SDK object per test, a
// consent configuration served as the native "getConfigAll" answer, and
// helpers to wake a receiver and to read the native calls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/jvalue.h"
#include "bridge/recording_runtime.h"
#include "bridge/runtime_testing.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/scene.h"
#include "engine/ui/text_label.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"

namespace orvex::consenttest {

using Json = nlohmann::ordered_json;

/// A consent configuration: English texts for every screen, a German and a
/// Dutch entry with a few texts, and age-gate texts in English and German.
Json ConsentConfiguration();

class ConsentFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start("en_US.UTF-8"); }
  void TearDown() override { Stop(); }

  /// Starts over with the system locale `locale` ("de_DE.UTF-8").
  void Start(const std::string& locale) {
    Stop();
    engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
    options.environment = [locale](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "LANG") return locale;
      return std::nullopt;
    };
    app_ = std::make_unique<engine::HeadlessApp>(options);
    bridge::testing::ResetRuntime();
    java_ = std::make_unique<bridge::RecordingRuntime>();
    java_->InstallActivity(OrvexAndroidImplementation::PlayerActivityClassName);
    orvex::testing::ResetOrvexForTests();
    ServeConfiguration(ConsentConfiguration());
    StorePrivValue(-1);
  }

  void Stop() {
    if (!app_) return;
    orvex::testing::ResetOrvexForTests();
    java_.reset();
    app_.reset();
    bridge::testing::ResetRuntime();
  }

  /// The native "getConfigAll" returns `configuration` from now on.
  void ServeConfiguration(const Json& configuration) { ServeConfigurationText(configuration.dump()); }
  void ServeConfigurationText(const std::string& text) { java_->Script("getConfigAll", bridge::JValue(text)); }
  /// The native privacy value "getPrivValue" returns.
  void StorePrivValue(int32_t value) { java_->Script("getPrivValue", bridge::JValue(std::to_string(value))); }

  /// A receiver named "OrvexSDK" with `configure`d settings; it wakes and
  /// runs the start-up.
  Orvex& WakeReceiver(const std::function<void(Orvex&)>& configure = {}) {
    engine::GameObject& object = app_->GetScene().CreateObject(Orvex::ReceiverObjectName);
    object.SetActive(false);
    Orvex& receiver = object.AddComponent<Orvex>();
    if (configure) configure(receiver);
    object.SetActive(true);
    return receiver;
  }

  engine::HeadlessApp& App() { return *app_; }
  bridge::RecordingRuntime& Java() { return *java_; }
  OrvexAndroidImplementation& Sdk() { return Orvex::Instance(); }

  /// Names of the native methods that ran, in order (a call refused for
  /// asking a result of a method returning nothing is left out).
  std::vector<std::string> NativeCalls() const;
  /// The calls of `method` that ran, as their argument lists in JSON.
  std::vector<Json> CallsOf(const std::string& method) const;
  /// The "privacyChanged" event maps sent with "trackEvent".
  std::vector<Json> PrivacyChanges() const;

  /// The active object named `name`, or null.
  engine::GameObject* Find(const std::string& name) { return app_->GetScene().Find(name); }
  /// The text of the label on `name` (or of its caption), "<missing>" when none.
  std::string TextOf(const std::string& name);
  /// True when `name` exists and is active in the hierarchy.
  bool Shown(const std::string& name) { return Find(name) != nullptr; }

 private:
  std::unique_ptr<engine::HeadlessApp> app_;
  std::unique_ptr<bridge::RecordingRuntime> java_;
};

}  // namespace orvex::consenttest
