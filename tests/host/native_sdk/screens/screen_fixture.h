#pragma once
// A host context for screen tests: content documents, an in-memory store,
// and the replies and calls the screens make, recorded in order, over a
// headless app.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/headless_app.h"
#include "host/native_sdk/host_context.h"

namespace host::screens::testing {

class FakeStore : public ScreenStore {
 public:
  ConsentState consent;
  DailyBonusState dailyBonus;
  std::map<int32_t, int64_t> tieredPoints;
  std::map<int32_t, std::vector<int32_t>> claimedTiers;
  std::map<std::string, std::string> values;

  ConsentState Consent() override { return consent; }
  void SetPrivacyAccepted(bool accepted) override { consent.privacyAccepted = accepted; }
  void SetAgeGate(bool passed, const std::string& age) override {
    consent.ageGatePassed = passed;
    consent.age = age;
  }
  void SetConsent(const std::string& key, bool granted) override { consent.consents[key] = granted; }
  DailyBonusState DailyBonus() override { return dailyBonus; }
  int64_t TieredPoints(int32_t id) override { return tieredPoints[id]; }
  std::vector<int32_t> ClaimedTiers(int32_t id) override { return claimedTiers[id]; }
  int64_t CurrencyBalance(int32_t) override { return 0; }
  int64_t ItemAmount(int32_t) override { return 0; }
  std::optional<std::string> ScreenValue(const std::string& key) override {
    auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void SetScreenValue(const std::string& key, const std::string& value) override { values[key] = value; }
};

/// One native call a screen made: the method and its arguments as text.
struct RecordedCall {
  std::string method;
  std::vector<std::string> args;
  friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
};

class FakeContext : public HostContext {
 public:
  explicit FakeContext(engine::App& app) : app_(app) {}

  std::map<std::string, nlohmann::json> content;
  FakeStore store;
  std::vector<std::pair<std::string, std::string>> replies;
  std::vector<RecordedCall> calls;
  std::string splashType;
  std::vector<uint64_t> rolls;  // Random answers, in order (then 0)
  int64_t now = 1766620800;     // 2025-12-25

  const nlohmann::json& Content(const std::string& name) const override;
  std::string SplashScreenType() const override { return splashType; }
  uint64_t Random(uint64_t bound) override;
  int64_t Now() const override { return now; }
  std::string Locale() const override { return "en_US"; }
  std::string Localized(const std::string&, const std::string& fallback) const override { return fallback; }
  ScreenStore& Store() override { return store; }
  void Reply(const std::string& name, const std::string& text) override { replies.emplace_back(name, text); }
  bool Call(const std::string& method, const bridge::JArgs& args) override;
  engine::App& App() override { return app_; }

  /// The names of the replies, in order.
  std::vector<std::string> ReplyNames() const;

 private:
  engine::App& app_;
};

/// A headless app with the screen handlers registered and a fake context.
class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(engine::AppOptions options = engine::HeadlessApp::DefaultOptions());

  /// Calls the registered handler of `method` on the main thread, then runs a frame.
  void Invoke(const std::string& method, const bridge::JArgs& args = {});
  /// True when an open host screen of that name exists.
  bool IsOpen(const std::string& screenName);
  /// The content files of the repository's content folder that the screens
  /// read, when present; built-in stand-ins otherwise.
  void LoadTestContent();

  engine::HeadlessApp app_;
  FakeContext context_{app_};
  NativeMethods methods_;
};

}  // namespace host::screens::testing
