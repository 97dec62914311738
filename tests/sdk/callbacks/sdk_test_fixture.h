#pragma once
// A fresh SDK object over the recording bridge for each test, and, on
// demand, a receiver component in a headless scene (the consent chain reads
// its designer settings).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/recording_runtime.h"
#include "bridge/runtime_testing.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/scene.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"

namespace orvex::test {

class SdkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<engine::HeadlessApp>();
    bridge::testing::ResetRuntime();
    java_ = std::make_unique<bridge::RecordingRuntime>();
    java_->InstallActivity(OrvexAndroidImplementation::PlayerActivityClassName);
    orvex::testing::ResetOrvexForTests();
  }

  void TearDown() override {
    orvex::testing::ResetOrvexForTests();
    java_.reset();
    app_.reset();
  }

  OrvexAndroidImplementation& Sdk() { return Orvex::Instance(); }
  bridge::RecordingRuntime& Java() { return *java_; }

  /// A receiver that does not start the SDK on wake, with its designer
  /// settings adjusted by `configure` before it wakes. Recorded calls made
  /// so far are forgotten.
  Orvex& AddReceiver(const std::function<void(Orvex&)>& configure = {}) {
    engine::GameObject& object = app_->GetScene().CreateObject("Receiver");
    object.SetActive(false);
    Orvex& receiver = object.AddComponent<Orvex>();
    receiver.initializeOnAwake = false;
    if (configure) configure(receiver);
    object.SetActive(true);
    java_->Clear();
    return receiver;
  }

  /// Names of the native methods called so far, in order; a method called
  /// first for a result and then again without one counts once.
  std::vector<std::string> NativeCalls() const {
    std::vector<std::string> names;
    const std::vector<bridge::RecordedCall> calls = java_->Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (i > 0 && calls[i - 1].method == calls[i].method && calls[i - 1].ResultAsked() &&
          !calls[i].ResultAsked()) {
        continue;
      }
      names.push_back(calls[i].method);
    }
    return names;
  }

  /// How often `method` was called (counted as in `NativeCalls`).
  std::size_t CallCount(const std::string& method) const {
    std::size_t count = 0;
    for (const std::string& name : NativeCalls()) count += name == method ? 1 : 0;
    return count;
  }

  /// Argument lists of the calls of `method`, in order (counted as in `NativeCalls`).
  std::vector<std::vector<bridge::JValue>> ArgsOf(const std::string& method) const {
    std::vector<std::vector<bridge::JValue>> out;
    const std::vector<bridge::RecordedCall> calls = java_->CallsTo(method);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (i + 1 < calls.size() && calls[i].ResultAsked() && !calls[i + 1].ResultAsked()) continue;
      out.push_back(calls[i].args);
    }
    return out;
  }

  /// Arguments of the last call of `method` (empty when there was none).
  std::vector<bridge::JValue> LastArgs(const std::string& method) const {
    const std::vector<bridge::RecordedCall> calls = java_->CallsTo(method);
    if (calls.empty()) return {};
    return calls.back().args;
  }

  engine::HeadlessApp& App() { return *app_; }

 private:
  std::unique_ptr<engine::HeadlessApp> app_;
  std::unique_ptr<bridge::RecordingRuntime> java_;
};

}  // namespace orvex::test
