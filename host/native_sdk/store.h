#pragma once
// The player's store: one SQLite file under the data folder, opened by one
// process at a time (an advisory lock on "orvex_host.lock" beside it).
//
// Every request runs as one transaction (Database::Transaction) committed
// before its answer goes out. Balances, item amounts and unique-item amounts
// are kept in their own tables for reading and in the ledger, one row per
// change, from which each of them can be recomputed (CheckLedger).
//
// Players: each device (a name; "--device NAME" gives a second one) plays
// one player at a time; local accounts link a player to a social login.
//
// The store's calls are not thread-safe: take Mutex() around them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/native_sdk/sql.h"

namespace host {

class Content;

/// The context strings every player-data change carries into the ledger.
struct ChangeContext {
  std::optional<std::string> reason;
  std::optional<std::string> location;
  std::optional<std::string> reasonDetails;
  std::optional<std::string> transactionId;
};

/// Kinds of ledger rows.
inline constexpr const char* kLedgerCurrency = "currency";
inline constexpr const char* kLedgerItem = "item";
inline constexpr const char* kLedgerUnique = "unique";

struct UniqueItemRow {
  std::string uniqueId;
  int64_t itemId = 0;
  int64_t amount = 0;
  std::string status;
  std::string properties;  // JSON object text
};

class Store {
 public:
  /// Schema version this build writes.
  static constexpr int kSchemaVersion = 2;
  static constexpr const char* kFileName = "orvex_host.sqlite";
  static constexpr const char* kLockName = "orvex_host.lock";

  /// Opens the store of `dataDir` for `device`, migrating an older schema.
  /// Throws HostError when another process holds the folder, when the store
  /// cannot be written, is a link, or holds a schema version outside 0 to
  /// kSchemaVersion; the message names the file and what to do.
  Store(const std::filesystem::path& dataDir, const std::string& device, const Content& content,
        std::function<int64_t()> clock);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// Opens (creating, mode 0600) a file of the data folder with `flags`
  /// (O_RDWR, O_WRONLY | O_APPEND, ...). Links and anything but a regular
  /// file are refused with a HostError; an existing file is made 0600.
  static int OpenDataFile(const std::filesystem::path& file, int flags);

  std::mutex& Mutex() { return mutex_; }
  Database& Db() { return *db_; }
  const Content& GetContent() const { return content_; }
  const std::string& Device() const { return device_; }
  int64_t Now() const { return clock_(); }

  /// The device's current player (created on first use).
  int64_t Player();
  /// Works on `player` until the next SetPlayer/OverridePlayer, without
  /// making it the device's player (building another player's documents).
  void OverridePlayer(int64_t player) { player_ = player; }
  /// Makes `player` the device's current player.
  void SetPlayer(int64_t player);
  /// A new player with the catalogue's initial values (ledger rows "Initial Value").
  int64_t CreatePlayer();
  /// True when the player changed anything beyond its initial values.
  bool HasProgress(int64_t player);

  // balances and amounts (0 when absent)
  int64_t Balance(int64_t player, int64_t currencyId);
  int64_t ItemAmount(int64_t player, int64_t itemId);
  /// Writes the new value and its ledger row (delta = value - old value).
  void ChangeBalance(int64_t player, int64_t currencyId, int64_t delta, const ChangeContext& context);
  void ChangeItem(int64_t player, int64_t itemId, int64_t delta, const ChangeContext& context);
  /// The player's limit override for "currency" or "item", if set.
  std::optional<int64_t> LimitOverride(int64_t player, const std::string& kind, int64_t id);
  void SetLimit(int64_t player, const std::string& kind, int64_t id, int64_t limit);
  std::vector<std::pair<int64_t, int64_t>> Balances(int64_t player);
  std::vector<std::pair<int64_t, int64_t>> ItemAmounts(int64_t player);

  // unique items
  std::optional<UniqueItemRow> UniqueItem(int64_t player, const std::string& uniqueId);
  std::vector<UniqueItemRow> UniqueItems(int64_t player);
  /// Inserts, replaces (same unique id) or, with amount 0 and `remove`,
  /// deletes; the ledger gets the change of amount.
  void PutUniqueItem(int64_t player, const UniqueItemRow& row, const ChangeContext& context);
  void RemoveUniqueItem(int64_t player, const std::string& uniqueId, const ChangeContext& context);

  // keyed values: per player ("gameState.private", "dailyBonus", ...) and per device
  std::optional<std::string> PlayerValue(int64_t player, const std::string& key);
  void SetPlayerValue(int64_t player, const std::string& key, const std::optional<std::string>& value);
  /// The JSON value `player` keeps under `key`; nothing when absent. A value
  /// that is not JSON, nests too deeply or fails `valid` is damaged: it is
  /// logged once, moved aside under "damaged.<key>.<time>" (kept for
  /// inspection) and removed, so the caller goes on with its default and
  /// the player's other values and earnings are stored as usual.
  std::optional<nlohmann::json> JsonPlayerValue(int64_t player, const std::string& key,
                                                const std::function<bool(const nlohmann::json&)>& valid);
  std::optional<std::string> DeviceValue(const std::string& key);
  void SetDeviceValue(const std::string& key, const std::optional<std::string>& value);
  /// Players whose value `key` equals `value`.
  std::vector<int64_t> PlayersWithValue(const std::string& key, const std::string& value);

  // accounts: "provider\nsocialId" -> player
  std::optional<int64_t> AccountPlayer(const std::string& provider, const std::string& socialId);
  void LinkAccount(const std::string& provider, const std::string& socialId, int64_t player);

  // reward tokens (single use across the store)
  bool TokenClaimed(const std::string& token);
  void ClaimToken(const std::string& token, int64_t player);

  /// Problems found by recomputing every balance, item amount and unique
  /// amount from the ledger, plus SQLite's integrity check; empty when sound.
  std::vector<std::string> CheckLedger();
  /// Number of ledger rows carrying `transactionId`.
  int64_t LedgerRowsWithTransaction(const std::string& transactionId);

 private:
  void Migrate();
  void Ledger(int64_t player, const char* kind, int64_t entityId, const std::string& uniqueId, int64_t delta,
              const ChangeContext& context);

  const Content& content_;
  std::string device_;
  std::function<int64_t()> clock_;
  int lockFd_ = -1;
  std::unique_ptr<Database> db_;
  std::mutex mutex_;
  std::optional<int64_t> player_;
};

}  // namespace host
