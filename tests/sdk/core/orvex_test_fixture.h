#pragma once
// The SDK core tests' fixture: a fresh headless app, a recording host
// activity and a fresh SDK object per test, plus helpers to add a receiver
// with designer settings, deliver native messages and read the native calls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/jvalue.h"
#include "bridge/recording_runtime.h"
#include "bridge/runtime_testing.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/messages.h"
#include "engine/scene.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"

namespace orvex::coretest {

class OrvexFixture : public ::testing::Test {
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
    bridge::testing::ResetRuntime();
  }

  OrvexAndroidImplementation& Sdk() { return Orvex::Instance(); }
  bridge::RecordingRuntime& Java() { return *java_; }
  engine::HeadlessApp& App() { return *app_; }

  /// A receiver whose designer settings `configure` sets before it wakes
  /// (it then runs the start-up as the settings say).
  Orvex& WakeReceiver(const std::function<void(Orvex&)>& configure = {}) {
    engine::GameObject& object = app_->GetScene().CreateObject("Receiver");
    object.SetActive(false);
    Orvex& receiver = object.AddComponent<Orvex>();
    if (configure) configure(receiver);
    object.SetActive(true);
    return receiver;
  }

  /// A receiver that does not start the SDK when it wakes; the calls
  /// recorded so far are forgotten.
  Orvex& QuietReceiver(const std::function<void(Orvex&)>& configure = {}) {
    Orvex& receiver = WakeReceiver([&](Orvex& r) {
      r.initializeOnAwake = false;
      if (configure) configure(r);
    });
    receiver.GetGameObject().SetName(Orvex::ReceiverObjectName);
    java_->Clear();
    return receiver;
  }

  /// Delivers one native message to "OrvexSDK" and runs a frame.
  void Deliver(const std::string& method, const std::string& text) {
    engine::Messages::Send(Orvex::ReceiverObjectName, method, text);
    app_->RunFrame();
  }

  /// Names of the native methods that ran, in order: a call refused because
  /// a result was asked of a method that returns nothing is left out, so the
  /// retry without a result counts once.
  std::vector<std::string> NativeCalls() const {
    std::vector<std::string> names;
    for (const bridge::RecordedCall& call : RanCalls()) names.push_back(call.method);
    return names;
  }

  /// The calls that ran (see NativeCalls).
  std::vector<bridge::RecordedCall> RanCalls() const {
    std::vector<bridge::RecordedCall> ran;
    const std::vector<bridge::RecordedCall> calls = java_->Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      bool refused = calls[i].ResultAsked() && i + 1 < calls.size() && calls[i + 1].method == calls[i].method &&
                     !calls[i + 1].ResultAsked();
      if (!refused) ran.push_back(calls[i]);
    }
    return ran;
  }

  /// Arguments of the last call of `method` that ran (empty when none).
  std::vector<bridge::JValue> LastArgs(const std::string& method) const {
    std::vector<bridge::JValue> args;
    for (const bridge::RecordedCall& call : RanCalls())
      if (call.method == method) args = call.args;
    return args;
  }

 private:
  std::unique_ptr<engine::HeadlessApp> app_;
  std::unique_ptr<bridge::RecordingRuntime> java_;
};

/// Shorthands for expected Java argument lists.
inline bridge::JValue S(const char* text) { return bridge::JValue(std::string(text)); }
inline bridge::JValue I(int32_t value) { return bridge::JValue(value); }
inline bridge::JValue L(int64_t value) { return bridge::JValue(value); }
inline bridge::JValue B(bool value) { return bridge::JValue(value); }
inline bridge::JValue D(double value) { return bridge::JValue(value); }
inline bridge::JValue Null() { return bridge::JValue(); }

/// Readable form of an argument list for failure messages.
inline std::string Show(const std::vector<bridge::JValue>& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].ToString();
  return out + ")";
}

}  // namespace orvex::coretest
