#pragma once
// The host's test fixture: a headless app with the native SDK host installed
// over a fresh data folder, a recorder on "OrvexSDK" that keeps every message
// the host delivers, and calls made the way the SDK makes them (through the
// bridge, on the player activity).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bridge/jvalue.h"
#include "engine/headless_app.h"
#include "host/native_sdk/native_sdk_host.h"

namespace host::testing {

using Json = nlohmann::json;
using Message = std::pair<std::string, std::string>;

/// Every message name the host may send to "OrvexSDK".
const std::vector<std::string>& AllMessageNames();

/// A scratch folder removed at the end.
struct TempDir {
  TempDir();
  ~TempDir();
  std::filesystem::path path;
};

class HostFixture : public ::testing::Test {
 protected:
  HostFixture();
  ~HostFixture() override;

  /// (Re)starts the host over `data_` with `options` adjusted by the test.
  void Start(HostOptions options = {});
  /// Stops the host (its store closes and unlocks).
  void Stop();
  /// Options every start uses: the data folder, a fixed clock and seed, no delay.
  HostOptions BaseOptions();

  /// A native call without asking for a result.
  void Call(const std::string& method, const bridge::JArgs& args = {});
  /// A getter call asking for a string.
  std::optional<std::string> Get(const std::string& method, const bridge::JArgs& args = {});
  /// Waits for the host, runs a frame, and returns the messages delivered since the last call.
  std::vector<Message> Answers();
  /// The payloads of the answers named `name`, parsed as JSON.
  std::vector<Json> AnswersNamed(const std::string& name);
  /// Makes a call and returns its answers.
  std::vector<Message> Request(const std::string& method, const bridge::JArgs& args = {});

  /// Balance of a currency, amount of an item, from the "getWallet"/"getInventory" documents.
  int64_t Balance(int32_t currencyId);
  int64_t ItemAmount(int32_t itemId);
  /// Problems of the store against its ledger (expected empty).
  std::vector<std::string> StoreProblems();

  /// The add-currency argument list: id, amount, reason, location, details, transaction, callback.
  static bridge::JArgs AddArgs(int32_t id, int32_t amount, std::optional<std::string> transactionId = std::nullopt,
                               std::optional<std::string> callbackId = std::nullopt);

  TempDir data_;
  int64_t now_ = 1767268800;  // 2026-01-01 12:00 UTC
  std::unique_ptr<engine::HeadlessApp> app_;
  std::unique_ptr<NativeSdkHost> host_;
  std::shared_ptr<std::vector<Message>> received_ = std::make_shared<std::vector<Message>>();
  std::size_t seen_ = 0;
};

}  // namespace host::testing
