#pragma once
// The game tests' fixture: a fresh headless app with a fixed seed, a
// recording host activity, a fresh SDK object, and the game scene built on
// demand (after the test has stored the preferences start-up should read and
// scripted what native methods return). Helpers deliver native messages,
// read the native calls that ran, and reach the scene's objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/jvalue.h"
#include "bridge/recording_runtime.h"
#include "bridge/runtime_testing.h"
#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/messages.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene.h"
#include "game/game_controller.h"
#include "game/game_scene.h"
#include "game/player_controller.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"

namespace skyhop::gametest {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge::testing::ResetRuntime();
    java_ = std::make_unique<bridge::RecordingRuntime>();
    java_->InstallActivity(orvex::OrvexAndroidImplementation::PlayerActivityClassName);
    orvex::testing::ResetOrvexForTests();
    engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
    options.seed = 11;
    if (dataDir_) options.dataDir = *dataDir_;
    app_ = std::make_unique<engine::HeadlessApp>(options);
    log_ = std::make_unique<engine::LogCapture>();
  }

  void TearDown() override {
    log_.reset();
    app_.reset();
    orvex::testing::ResetOrvexForTests();
    java_.reset();
    bridge::testing::ResetRuntime();
    GameController::userIds.clear();
    GameController::userNames.clear();
  }

  /// Builds and wakes the game scene, then runs one frame (Start).
  GameController& Build() {
    GameScene::Install(*app_);
    app_->RunFrame();
    return Game();
  }

  engine::HeadlessApp& App() { return *app_; }
  bridge::RecordingRuntime& Java() { return *java_; }
  engine::LogCapture& Logs() { return *log_; }
  GameController& Game() { return *GameScene::Controller(app_->GetScene()); }
  PlayerController& Plane() { return *Game().player.Get(); }
  engine::Rigidbody2D& Body() { return *Plane().playerBody; }
  engine::Prefs& Prefs() { return app_->GetPrefs(); }

  /// Delivers one native message to "OrvexSDK" and runs a frame.
  void Deliver(const std::string& method, const std::string& text) {
    engine::Messages::Send(orvex::Orvex::ReceiverObjectName, method, text);
    app_->RunFrame();
  }

  /// The calls that ran, in order (a call refused because a result was asked
  /// of a method that returns nothing is left out; its retry counts).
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
  /// Names of the native methods that ran, in order.
  std::vector<std::string> NativeCalls() const {
    std::vector<std::string> names;
    for (const auto& call : RanCalls()) names.push_back(call.method);
    return names;
  }
  /// Every call of `method` that ran.
  std::vector<bridge::RecordedCall> CallsOf(const std::string& method) const {
    std::vector<bridge::RecordedCall> found;
    for (const auto& call : RanCalls()) {
      if (call.method == method) found.push_back(call);
    }
    return found;
  }
  /// The log messages written since the fixture started, in order.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& entry : log_->Lines()) lines.push_back(entry.message);
    return lines;
  }
  /// How many log lines are exactly `line`.
  int Logged(const std::string& line) const {
    int count = 0;
    for (const auto& entry : log_->Lines()) count += entry.message == line ? 1 : 0;
    return count;
  }

  /// Puts a copy of the obstacle template at (x, y), as SpawnObsticle does.
  engine::GameObject& PlaceObstacle(float x, float y) {
    GameController& game = Game();
    engine::GameObject& copy =
        app_->GetScene().Instantiate(*game.obsticleTemplate, {x, y}, 0.0f, game.obsticleMaster.Get());
    game.listOfObsticles.emplace_back(copy);
    return copy;
  }

  /// Keeps the plane where it is: no fall, no speed.
  void HoldPlaneAt(float y) {
    Body().SetGravityScale(0.0f);
    Body().SetVelocity({0.0f, 0.0f});
    Plane().GetTransform().SetPosition({Plane().GetTransform().Position().x, y});
  }

  /// Set before SetUp to keep the preferences in a known folder.
  std::optional<std::filesystem::path> dataDir_;

 private:
  std::unique_ptr<bridge::RecordingRuntime> java_;
  std::unique_ptr<engine::HeadlessApp> app_;
  std::unique_ptr<engine::LogCapture> log_;
};

inline bridge::JValue S(const char* text) { return bridge::JValue(std::string(text)); }
inline bridge::JValue I(int32_t value) { return bridge::JValue(value); }
inline bridge::JValue B(bool value) { return bridge::JValue(value); }
inline bridge::JValue Null() { return bridge::JValue(); }

}  // namespace skyhop::gametest
