/*
 * Keeps players, balances, items, saved values and claimed tokens in one SQLite file in a data
 * folder held by a single process. Opening locks the folder, checks the files, brings the schema
 * up to date and proves that the store can be written. Changes to amounts also append their delta
 * to a ledger, which CheckLedger later sums against the stored values. Only the opening code
 * starts transactions here, so a caller whose changes must stand or fall together wraps them
 * itself. Statements are cached and shared, so each query copies its results out and resets before
 * returning.
 */
#include "host/native_sdk/store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/data_paths.h"
#include "engine/errors.h"
#include "engine/json_depth.h"
#include "engine/log.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/host_error.h"

namespace host {

namespace {

// Schema steps; step i takes a store from version i to version i + 1.
const char* const kMigrations[] = {
    // 0 -> 1
    R"sql(
CREATE TABLE devices (name TEXT PRIMARY KEY, player_id INTEGER NOT NULL);
CREATE TABLE players (id INTEGER PRIMARY KEY, created INTEGER NOT NULL);
CREATE TABLE accounts (provider TEXT NOT NULL, social_id TEXT NOT NULL, player_id INTEGER NOT NULL,
                       PRIMARY KEY (provider, social_id));
CREATE TABLE balances (player_id INTEGER NOT NULL, currency_id INTEGER NOT NULL, balance INTEGER NOT NULL,
                       PRIMARY KEY (player_id, currency_id));
CREATE TABLE item_amounts (player_id INTEGER NOT NULL, item_id INTEGER NOT NULL, amount INTEGER NOT NULL,
                           PRIMARY KEY (player_id, item_id));
CREATE TABLE limits (player_id INTEGER NOT NULL, kind TEXT NOT NULL, entity_id INTEGER NOT NULL, value INTEGER NOT NULL,
                     PRIMARY KEY (player_id, kind, entity_id));
CREATE TABLE unique_items (player_id INTEGER NOT NULL, unique_id TEXT NOT NULL, item_id INTEGER NOT NULL,
                           amount INTEGER NOT NULL, status TEXT NOT NULL, properties TEXT NOT NULL,
                           seq INTEGER NOT NULL, PRIMARY KEY (player_id, unique_id));
CREATE TABLE player_values (player_id INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
                            PRIMARY KEY (player_id, key));
CREATE TABLE device_values (device TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (device, key));
CREATE TABLE claimed_tokens (token TEXT PRIMARY KEY, player_id INTEGER NOT NULL);
CREATE TABLE ledger (id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL, kind TEXT NOT NULL, entity_id INTEGER NOT NULL,
                     unique_id TEXT NOT NULL DEFAULT '', delta INTEGER NOT NULL, reason TEXT, location TEXT,
                     reason_details TEXT, transaction_id TEXT);
)sql",
    // 1 -> 2: when a player last changed (merge metadata), when a token was
    // claimed, and lookups of ledger rows by transaction id.
    R"sql(
ALTER TABLE players ADD COLUMN updated INTEGER NOT NULL DEFAULT 0;
ALTER TABLE ledger ADD COLUMN time INTEGER NOT NULL DEFAULT 0;
ALTER TABLE claimed_tokens ADD COLUMN claimed_at INTEGER NOT NULL DEFAULT 0;
CREATE INDEX ledger_by_transaction ON ledger (transaction_id);
CREATE INDEX ledger_by_entity ON ledger (player_id, kind, entity_id, unique_id);
)sql",
};
// A new step is appended to the array and kSchemaVersion raised with it; the build fails if only
// one of them changes.
static_assert(sizeof(kMigrations) / sizeof(kMigrations[0]) == Store::kSchemaVersion);

// An entry without the key counts as 0, which CreatePlayer treats as nothing to grant.
int64_t InitialValue(const nlohmann::json& entry) { return entry.value("initialValue", int64_t{0}); }

}  // namespace

// Creates the file if needed and returns a descriptor that the caller must close. O_NOFOLLOW makes
// a link fail with ELOOP, and O_CLOEXEC keeps the descriptor out of programs started later, which
// could otherwise hold the folder's lock after this process ends.
int Store::OpenDataFile(const std::filesystem::path& file, int flags) {
  const int fd = ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM || errno == EROFS) {
      throw HostError("store: " + file.string() + " cannot be written (" + std::strerror(errno) +
                      "); make the file and its folder writable, or choose another folder with --data-dir");
    }
    if (errno == EISDIR) throw HostError("store: " + file.string() + " is not a regular file");
    if (errno == ELOOP) {
      throw HostError("store: " + file.string() + " is a symbolic link; the data folder's files must be the files themselves");
    }
    throw HostError("store: cannot open " + file.string() + ": " + std::strerror(errno));
  }
  struct stat st {};
  // The check is made on the open descriptor, not the path, so it describes the very file that was
  // opened. Opening alone would also succeed on a device or a pipe.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw HostError("store: " + file.string() + " is not a regular file");
  }
  // Private whatever the umask, and tightened when an older build made it 0644.
  if ((st.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
  return fd;
}

namespace {

/// What to do about a store that cannot be opened or used, by SQLite's message.
std::string StoreAdvice(const std::string& message) {
  // The choice rests on words within the message, so it depends on SQLite's wording. The
  // constructor's own "attempt to write a readonly database" is phrased to land in the
  // writable-folder case below.
  if (message.find("not a database") != std::string::npos || message.find("malformed") != std::string::npos) {
    return "the file is not a readable store; move it aside (it is kept for inspection) or choose another folder with "
           "--data-dir";
  }
  if (message.find("readonly") != std::string::npos || message.find("read-only") != std::string::npos) {
    return "make the file and its folder writable, or choose another folder with --data-dir";
  }
  if (message.find("I/O error") != std::string::npos) {
    return "check the disk (space, errors) and the file's permissions, or choose another folder with --data-dir";
  }
  return "check the file, or choose another folder with --data-dir";
}

}  // namespace

// The lock comes before any work on the database, so two processes cannot migrate the same store
// at once. The destructor does not run when a constructor throws, so each failure after the lock
// file is opened closes lockFd_ itself.
Store::Store(const std::filesystem::path& dataDir, const std::string& device, const Content& content,
             std::function<int64_t()> clock)
    : content_(content), device_(device), clock_(std::move(clock)) {
  try {
    engine::DataPaths::EnsureDir(dataDir);
  } catch (const engine::StorageError& failure) {
    throw HostError(std::string("store: ") + failure.what());
  }
  std::filesystem::path lockPath = dataDir / kLockName;
  lockFd_ = OpenDataFile(lockPath, O_RDWR);
  // LOCK_NB fails at once instead of waiting for the other holder. The kernel drops the lock when
  // its holder exits, even by a crash, so a lock file left on disk does not block the next start.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    throw HostError("store: the data folder " + dataDir.string() +
                    " is in use by another Skyhop process; close that one first or choose another folder with --data-dir");
  }
  const std::filesystem::path file = dataDir / kFileName;
  try {
    // The store and its journal files are never links (a link would let two
    // folders, each with its own lock, share one store) and are private.
    ::close(OpenDataFile(file, O_RDWR));
    // SQLite names its side files by appending to the database's file name, so the suffix is added
    // with += and not as a path component.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::filesystem::path side = file;
      side += suffix;
      struct stat st {};
      // A missing side file is normal and skipped. lstat looks at a link itself, not its target,
      // so a link fails the regular-file test that follows.
      if (::lstat(side.c_str(), &st) != 0) continue;
      if (!S_ISREG(st.st_mode)) throw HostError("store: " + side.string() + " is not a regular file");
      ::chmod(side.c_str(), 0600);
    }
    try {
      db_ = std::make_unique<Database>(file);
      Migrate();
      // A store that opens but cannot be written would lose every earning:
      // refused now, with the reason, like a folder in use.
      if (db_->ReadOnly()) throw HostError("store: attempt to write a readonly database");
      // Migrate has already left the version at this number, so the value does not change. The
      // point is a real write transaction, which makes a store that cannot be written fail now and
      // not at the first change.
      db_->Transaction([&] { db_->Exec("PRAGMA user_version = " + std::to_string(kSchemaVersion)); });
    } catch (const HostError& failure) {
      std::string message = failure.what();
      if (message.rfind("store: ", 0) == 0) message.erase(0, 7);
      // Schema messages say what to do themselves.
      if (message.rfind("schema version", 0) == 0) throw HostError("store " + file.string() + ": " + message);
      throw HostError("store " + file.string() + ": " + message + "; " + StoreAdvice(message));
    }
  } catch (...) {
    // The connection closes before the lock is released, so no other process can enter the folder
    // while this one still has the store open.
    db_.reset();
    ::close(lockFd_);
    lockFd_ = -1;
    throw;
  }
}

Store::~Store() {
  // Closing the database may still write to its files, so it has to happen while the lock is held.
  db_.reset();
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

// Reads the schema version from the file and applies the missing steps in order. A newly created
// file reports version 0 and so runs all of them.
void Store::Migrate() {
  Statement& read = db_->Prepare("PRAGMA user_version");
  read.Step();
  int64_t version = read.Int(0);
  // Only one row was fetched and the statement never ran to its end, so without this reset it
  // would keep a read open during the migrations.
  read.Reset();
  if (version > kSchemaVersion) {
    throw HostError("store: schema version " + std::to_string(version) + " is newer than this build's (" +
                    std::to_string(kSchemaVersion) + "); use a newer build");
  }
  if (version < 0) {
    throw HostError("store: schema version " + std::to_string(version) + " is not one this or any build writes (0 to " +
                    std::to_string(kSchemaVersion) + "); the file was changed by something else: move it aside or choose "
                    "another folder with --data-dir");
  }
  while (version < kSchemaVersion) {
    // The step and its new version number commit together. An interrupted upgrade therefore
    // resumes after the last finished step: a store at version 1 runs only kMigrations[1] and
    // becomes version 2.
    db_->Transaction([&] {
      db_->Exec(kMigrations[version]);
      db_->Exec("PRAGMA user_version = " + std::to_string(version + 1));
    });
    ++version;
  }
}

// Finds this device's player in three stages: the remembered id, the devices table, then a new
// player linked to the device. A call that looks like a read can therefore write, including the
// initial grants.
int64_t Store::Player() {
  if (player_) return *player_;
  Statement& find = db_->Prepare("SELECT player_id FROM devices WHERE name = ?");
  find.Bind(1, device_);
  if (find.Step()) {
    player_ = find.Int(0);
    find.Reset();
    return *player_;
  }
  find.Reset();
  int64_t player = CreatePlayer();
  SetPlayer(player);
  return player;
}

// Points the device at a player, replacing an earlier link. The remembered id changes only after
// the row is written, so a failed write leaves Player() answering as before.
void Store::SetPlayer(int64_t player) {
  db_->Prepare("INSERT INTO devices (name, player_id) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET player_id = excluded.player_id")
      .Bind(1, device_)
      .Bind(2, player)
      .Run();
  player_ = player;
}

// Adds a player with the starting amounts from the content, but does not link it to the device;
// Player() does that through SetPlayer.
int64_t Store::CreatePlayer() {
  db_->Prepare("INSERT INTO players (created, updated) VALUES (?, ?)").Bind(1, Now()).Bind(2, Now()).Run();
  // The id must be read before the grants below, because their own inserts would replace the
  // connection's last row id.
  int64_t player = db_->LastInsertId();
  // HasProgress leaves out ledger rows by this exact reason text, so the two must change together.
  ChangeContext initial{std::string("Initial Value"), std::string("host"), std::nullopt, std::nullopt};
  for (const nlohmann::json& currency : content_.Currencies()) {
    int64_t value = InitialValue(currency);
    // Going through ChangeBalance gives the grant a ledger row: an initial 100 is stored as
    // balance 100 and delta 100, so CheckLedger agrees from the start. Zero needs no row, since
    // Balance reads a missing one as 0.
    if (value > 0) ChangeBalance(player, currency["id"].get<int64_t>(), value, initial);
  }
  for (const nlohmann::json& item : content_.Items()) {
    int64_t value = InitialValue(item);
    // Unique items are left out because they live as separate rows in unique_items, not as a count
    // per item id.
    if (value > 0 && !item.value("isUnique", false)) ChangeItem(player, item["id"].get<int64_t>(), value, initial);
  }
  return player;
}

// Tells whether a player has anything beyond the initial grants: another ledger row or a saved
// game state.
bool Store::HasProgress(int64_t player) {
  // IS NOT treats a NULL reason as different from the text, so rows without a reason count. With
  // <> the comparison would give NULL and drop them.
  Statement& ledger = db_->Prepare("SELECT COUNT(*) FROM ledger WHERE player_id = ? AND reason IS NOT 'Initial Value'");
  ledger.Bind(1, player).Step();
  int64_t changes = ledger.Int(0);
  ledger.Reset();
  // Only keys that begin with the prefix match, so a state that JsonPlayerValue has moved aside
  // under "damaged." no longer counts.
  Statement& values = db_->Prepare("SELECT COUNT(*) FROM player_values WHERE player_id = ? AND key LIKE 'gameState.%'");
  values.Bind(1, player).Step();
  int64_t states = values.Int(0);
  values.Reset();
  return changes + states > 0;
}

int64_t Store::Balance(int64_t player, int64_t currencyId) {
  Statement& s = db_->Prepare("SELECT balance FROM balances WHERE player_id = ? AND currency_id = ?");
  s.Bind(1, player).Bind(2, currencyId);
  // The column is read before the reset, because its value is available only while the statement
  // stands on the row. No row means 0.
  int64_t value = s.Step() ? s.Int(0) : 0;
  s.Reset();
  return value;
}

int64_t Store::ItemAmount(int64_t player, int64_t itemId) {
  Statement& s = db_->Prepare("SELECT amount FROM item_amounts WHERE player_id = ? AND item_id = ?");
  s.Bind(1, player).Bind(2, itemId);
  int64_t value = s.Step() ? s.Int(0) : 0;
  s.Reset();
  return value;
}

// Appends one change to the history and stamps the player as updated. The methods that alter
// amounts call it after their own write; an amount changed without it would show up as a mismatch
// in CheckLedger. Context fields that are not set are stored as NULL.
void Store::Ledger(int64_t player, const char* kind, int64_t entityId, const std::string& uniqueId, int64_t delta,
                   const ChangeContext& context) {
  db_->Prepare(
         "INSERT INTO ledger (player_id, kind, entity_id, unique_id, delta, reason, location, reason_details, "
         "transaction_id, time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, player)
      .Bind(2, std::string(kind))
      .Bind(3, entityId)
      .Bind(4, uniqueId)
      .Bind(5, delta)
      .BindOptional(6, context.reason)
      .BindOptional(7, context.location)
      .BindOptional(8, context.reasonDetails)
      .BindOptional(9, context.transactionId)
      .Bind(10, Now())
      .Run();
  db_->Prepare("UPDATE players SET updated = ? WHERE id = ?").Bind(1, Now()).Bind(2, player).Run();
}

void Store::ChangeBalance(int64_t player, int64_t currencyId, int64_t delta, const ChangeContext& context) {
  db_->Prepare(
         "INSERT INTO balances (player_id, currency_id, balance) VALUES (?, ?, ?) "
         "ON CONFLICT (player_id, currency_id) DO UPDATE SET balance = balance + excluded.balance")
      .Bind(1, player)
      .Bind(2, currencyId)
      .Bind(3, delta)
      .Run();
  Ledger(player, kLedgerCurrency, currencyId, "", delta, context);
}

// Works like ChangeBalance, for items held as a plain count. Unique items go through PutUniqueItem
// and RemoveUniqueItem.
void Store::ChangeItem(int64_t player, int64_t itemId, int64_t delta, const ChangeContext& context) {
  db_->Prepare(
         "INSERT INTO item_amounts (player_id, item_id, amount) VALUES (?, ?, ?) "
         "ON CONFLICT (player_id, item_id) DO UPDATE SET amount = amount + excluded.amount")
      .Bind(1, player)
      .Bind(2, itemId)
      .Bind(3, delta)
      .Run();
  Ledger(player, kLedgerItem, itemId, "", delta, context);
}

// An empty result means that no limit is stored for this player, which is different from a stored
// limit of 0.
std::optional<int64_t> Store::LimitOverride(int64_t player, const std::string& kind, int64_t id) {
  Statement& s = db_->Prepare("SELECT value FROM limits WHERE player_id = ? AND kind = ? AND entity_id = ?");
  s.Bind(1, player).Bind(2, kind).Bind(3, id);
  std::optional<int64_t> value;
  if (s.Step()) value = s.Int(0);
  s.Reset();
  return value;
}

// The primary key of player, kind and entity makes a second call replace the first. Limits are
// settings and not amounts, so no ledger row is written.
void Store::SetLimit(int64_t player, const std::string& kind, int64_t id, int64_t limit) {
  db_->Prepare("INSERT OR REPLACE INTO limits (player_id, kind, entity_id, value) VALUES (?, ?, ?, ?)")
      .Bind(1, player)
      .Bind(2, kind)
      .Bind(3, id)
      .Bind(4, limit)
      .Run();
}

namespace {
// Collects the first two integer columns of a statement that is already bound, then resets it for
// its next user.
std::vector<std::pair<int64_t, int64_t>> Pairs(Statement& s) {
  std::vector<std::pair<int64_t, int64_t>> rows;
  while (s.Step()) rows.emplace_back(s.Int(0), s.Int(1));
  s.Reset();
  return rows;
}
}  // namespace

std::vector<std::pair<int64_t, int64_t>> Store::Balances(int64_t player) {
  // The query names no order, so callers cannot count on one.
  return Pairs(db_->Prepare("SELECT currency_id, balance FROM balances WHERE player_id = ?").Bind(1, player));
}

std::vector<std::pair<int64_t, int64_t>> Store::ItemAmounts(int64_t player) {
  return Pairs(db_->Prepare("SELECT item_id, amount FROM item_amounts WHERE player_id = ?").Bind(1, player));
}

namespace {
// Reads by position, so the SELECT lists in UniqueItem and UniqueItems must keep this column
// order. The statement must be standing on a row.
UniqueItemRow ReadUnique(Statement& s) {
  return UniqueItemRow{s.Text(0), s.Int(1), s.Int(2), s.Text(3), s.Text(4)};
}
}  // namespace

std::optional<UniqueItemRow> Store::UniqueItem(int64_t player, const std::string& uniqueId) {
  Statement& s = db_->Prepare(
      "SELECT unique_id, item_id, amount, status, properties FROM unique_items WHERE player_id = ? AND unique_id = ?");
  s.Bind(1, player).Bind(2, uniqueId);
  std::optional<UniqueItemRow> row;
  if (s.Step()) row = ReadUnique(s);
  s.Reset();
  return row;
}

std::vector<UniqueItemRow> Store::UniqueItems(int64_t player) {
  // seq is given out on insert and not touched by updates, so items come back in the order they
  // were first added.
  Statement& s = db_->Prepare(
      "SELECT unique_id, item_id, amount, status, properties FROM unique_items WHERE player_id = ? ORDER BY seq");
  s.Bind(1, player);
  std::vector<UniqueItemRow> rows;
  while (s.Step()) rows.push_back(ReadUnique(s));
  s.Reset();
  return rows;
}

// Inserts or overwrites one unique item and records the difference in amount.
void Store::PutUniqueItem(int64_t player, const UniqueItemRow& row, const ChangeContext& context) {
  // The old row is read before the write, because its amount is needed afterwards to work out the
  // delta.
  std::optional<UniqueItemRow> old = UniqueItem(player, row.uniqueId);
  if (old) {
    db_->Prepare("UPDATE unique_items SET item_id = ?, amount = ?, status = ?, properties = ? WHERE player_id = ? AND unique_id = ?")
        .Bind(1, row.itemId)
        .Bind(2, row.amount)
        .Bind(3, row.status)
        .Bind(4, row.properties)
        .Bind(5, player)
        .Bind(6, row.uniqueId)
        .Run();
  } else {
    // The new seq is the player's highest plus one: after 4 comes 5, and a first item gets 1
    // because COALESCE turns the missing maximum into 0.
    db_->Prepare(
           "INSERT INTO unique_items (player_id, unique_id, item_id, amount, status, properties, seq) "
           "VALUES (?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM unique_items WHERE player_id = ?))")
        .Bind(1, player)
        .Bind(2, row.uniqueId)
        .Bind(3, row.itemId)
        .Bind(4, row.amount)
        .Bind(5, row.status)
        .Bind(6, row.properties)
        .Bind(7, player)
        .Run();
  }
  // Going from 3 to 5 logs +2, and a new item with amount 2 also logs +2.
  int64_t delta = row.amount - (old ? old->amount : 0);
  // A new item is logged even with amount 0, so its arrival is on record. An update of only the
  // status or properties logs nothing and so does not move the player's updated time either.
  if (delta != 0 || !old) Ledger(player, kLedgerUnique, row.itemId, row.uniqueId, delta, context);
}

void Store::RemoveUniqueItem(int64_t player, const std::string& uniqueId, const ChangeContext& context) {
  std::optional<UniqueItemRow> old = UniqueItem(player, uniqueId);
  // Removing an item the player does not have is not an error and leaves no trace in the ledger.
  if (!old) return;
  db_->Prepare("DELETE FROM unique_items WHERE player_id = ? AND unique_id = ?").Bind(1, player).Bind(2, uniqueId).Run();
  // Logging the full amount as negative brings the item's ledger sum back to 0, which CheckLedger
  // expects once the row is gone.
  Ledger(player, kLedgerUnique, old->itemId, uniqueId, -old->amount, context);
}

std::optional<std::string> Store::PlayerValue(int64_t player, const std::string& key) {
  Statement& s = db_->Prepare("SELECT value FROM player_values WHERE player_id = ? AND key = ?");
  s.Bind(1, player).Bind(2, key);
  std::optional<std::string> value;
  if (s.Step()) value = s.Text(0);
  s.Reset();
  return value;
}

// Passing no value deletes the key, so PlayerValue then reports it as absent.
void Store::SetPlayerValue(int64_t player, const std::string& key, const std::optional<std::string>& value) {
  if (value) {
    db_->Prepare("INSERT OR REPLACE INTO player_values (player_id, key, value) VALUES (?, ?, ?)")
        .Bind(1, player)
        .Bind(2, key)
        .Bind(3, *value)
        .Run();
  } else {
    db_->Prepare("DELETE FROM player_values WHERE player_id = ? AND key = ?").Bind(1, player).Bind(2, key).Run();
  }
}

// Returns a stored value only if it parses and passes the caller's check. Damaged text is kept
// under another key and the original key is cleared, so the caller falls back to its default now,
// and later calls find no value and do not warn again.
std::optional<nlohmann::json> Store::JsonPlayerValue(int64_t player, const std::string& key,
                                                     const std::function<bool(const nlohmann::json&)>& valid) {
  std::optional<std::string> text = PlayerValue(player, key);
  if (!text) return std::nullopt;
  std::string damage;
  nlohmann::json value;
  // The depth is checked on the raw text, before the parser builds anything from it.
  if (!engine::JsonDepthWithin(*text)) {
    damage = "nested too deeply";
  } else {
    // The last argument turns parser exceptions off, so bad text comes back as a discarded value.
    // The caller's check therefore sees only text that parsed.
    value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
      damage = "not JSON";
    } else if (!valid(value)) {
      damage = "not of the expected shape";
    }
  }
  if (damage.empty()) return value;
  std::string aside = "damaged." + key + "." + std::to_string(Now());
  // Finds a free name when the same key was already moved aside at the same clock value: if
  // "damaged.k.100" is taken it tries "damaged.k.100.2", then "damaged.k.100.3". This keeps
  // earlier copies from being overwritten.
  for (int n = 2; PlayerValue(player, aside); ++n) aside = "damaged." + key + "." + std::to_string(Now()) + "." + std::to_string(n);
  // The copy is written before the original is removed, so a failure in between leaves the text
  // twice and does not lose it.
  SetPlayerValue(player, aside, text);
  SetPlayerValue(player, key, std::nullopt);
  engine::Log::Warning("store: the value \"" + key + "\" of player " + std::to_string(player) + " is damaged (" + damage +
                       "); it was moved aside as \"" + aside + "\" and starts again from its default");
  return std::nullopt;
}

// Device values belong to the device name and not to a player, so they stay the same when
// SetPlayer switches players.
std::optional<std::string> Store::DeviceValue(const std::string& key) {
  Statement& s = db_->Prepare("SELECT value FROM device_values WHERE device = ? AND key = ?");
  s.Bind(1, device_).Bind(2, key);
  std::optional<std::string> value;
  if (s.Step()) value = s.Text(0);
  s.Reset();
  return value;
}

// As with player values, passing no value deletes the key.
void Store::SetDeviceValue(const std::string& key, const std::optional<std::string>& value) {
  if (value) {
    db_->Prepare("INSERT OR REPLACE INTO device_values (device, key, value) VALUES (?, ?, ?)")
        .Bind(1, device_)
        .Bind(2, key)
        .Bind(3, *value)
        .Run();
  } else {
    db_->Prepare("DELETE FROM device_values WHERE device = ? AND key = ?").Bind(1, device_).Bind(2, key).Run();
  }
}

std::vector<int64_t> Store::PlayersWithValue(const std::string& key, const std::string& value) {
  // The value must match the whole stored text exactly. Ids come back in ascending order, one per
  // player, since a player has at most one row per key.
  Statement& s = db_->Prepare("SELECT player_id FROM player_values WHERE key = ? AND value = ? ORDER BY player_id");
  s.Bind(1, key).Bind(2, value);
  std::vector<int64_t> players;
  while (s.Step()) players.push_back(s.Int(0));
  s.Reset();
  return players;
}

// An empty result means that the account is not linked to a player yet.
std::optional<int64_t> Store::AccountPlayer(const std::string& provider, const std::string& socialId) {
  Statement& s = db_->Prepare("SELECT player_id FROM accounts WHERE provider = ? AND social_id = ?");
  s.Bind(1, provider).Bind(2, socialId);
  std::optional<int64_t> player;
  if (s.Step()) player = s.Int(0);
  s.Reset();
  return player;
}

void Store::LinkAccount(const std::string& provider, const std::string& socialId, int64_t player) {
  // Provider and social id form the key, so linking an account again moves it to the new player.
  // One player may still have several accounts.
  db_->Prepare("INSERT OR REPLACE INTO accounts (provider, social_id, player_id) VALUES (?, ?, ?)")
      .Bind(1, provider)
      .Bind(2, socialId)
      .Bind(3, player)
      .Run();
}

bool Store::TokenClaimed(const std::string& token) {
  Statement& s = db_->Prepare("SELECT 1 FROM claimed_tokens WHERE token = ?");
  s.Bind(1, token);
  // The row's existence is the whole answer, so no column is read.
  bool claimed = s.Step();
  s.Reset();
  return claimed;
}

void Store::ClaimToken(const std::string& token, int64_t player) {
  // A plain INSERT on purpose of the primary key: claiming a token twice throws and does not
  // replace the first claim.
  db_->Prepare("INSERT INTO claimed_tokens (token, player_id, claimed_at) VALUES (?, ?, ?)")
      .Bind(1, token)
      .Bind(2, player)
      .Bind(3, Now())
      .Run();
}

// Compares stored amounts with the history and returns one line per mismatch; an empty list means
// that everything agreed. It reports and repairs nothing.
std::vector<std::string> Store::CheckLedger() {
  std::vector<std::string> problems;
  Statement& integrity = db_->Prepare("PRAGMA integrity_check");
  while (integrity.Step()) {
    if (integrity.Text(0) != "ok") problems.push_back("integrity_check: " + integrity.Text(0));
  }
  integrity.Reset();
  // Each query must return five columns in this order: player, entity, unique id, stored amount,
  // ledger sum. The queries select only mismatches, so each row becomes a problem.
  auto compare = [&](const std::string& sql, const std::string& what) {
    Statement& s = db_->Prepare(sql);
    while (s.Step()) {
      problems.push_back(what + " of player " + std::to_string(s.Int(0)) + " entity " + std::to_string(s.Int(1)) + " " +
                         s.Text(2) + ": stored " + std::to_string(s.Int(3)) + ", ledger " + std::to_string(s.Int(4)));
    }
    s.Reset();
  };
  // Every stored value against its ledger sum, and every ledger sum against
  // its stored value (a row lost on either side shows).
  compare(
      "SELECT b.player_id, b.currency_id, '', b.balance, COALESCE((SELECT SUM(delta) FROM ledger l WHERE l.player_id = "
      "b.player_id AND l.kind = 'currency' AND l.entity_id = b.currency_id), 0) AS total FROM balances b WHERE "
      "b.balance <> total "
      "UNION ALL SELECT l.player_id, l.entity_id, '', 0, SUM(l.delta) FROM ledger l WHERE l.kind = 'currency' AND NOT "
      "EXISTS (SELECT 1 FROM balances b WHERE b.player_id = l.player_id AND b.currency_id = l.entity_id) GROUP BY "
      "l.player_id, l.entity_id HAVING SUM(l.delta) <> 0",
      "balance");
  // An amount of 7 with deltas 5 and 1 is reported as stored 7, ledger 6. The second half finds
  // ledger sums whose stored row is missing and shows them as stored 0; sums of 0 are left out
  // because nothing is owed there.
  compare(
      "SELECT i.player_id, i.item_id, '', i.amount, COALESCE((SELECT SUM(delta) FROM ledger l WHERE l.player_id = "
      "i.player_id AND l.kind = 'item' AND l.entity_id = i.item_id), 0) AS total FROM item_amounts i WHERE i.amount <> "
      "total "
      "UNION ALL SELECT l.player_id, l.entity_id, '', 0, SUM(l.delta) FROM ledger l WHERE l.kind = 'item' AND NOT "
      "EXISTS (SELECT 1 FROM item_amounts i WHERE i.player_id = l.player_id AND i.item_id = l.entity_id) GROUP BY "
      "l.player_id, l.entity_id HAVING SUM(l.delta) <> 0",
      "item amount");
  // Rows are matched by unique id alone, since PutUniqueItem may change an item's item id. The
  // second half therefore groups by unique id and reports entity 0.
  compare(
      "SELECT u.player_id, u.item_id, u.unique_id, u.amount, COALESCE((SELECT SUM(delta) FROM ledger l WHERE "
      "l.player_id = u.player_id AND l.kind = 'unique' AND l.unique_id = u.unique_id), 0) AS total FROM unique_items u "
      "WHERE u.amount <> total "
      "UNION ALL SELECT l.player_id, 0, l.unique_id, 0, SUM(l.delta) FROM ledger l WHERE l.kind = 'unique' AND NOT "
      "EXISTS (SELECT 1 FROM unique_items u WHERE u.player_id = l.player_id AND u.unique_id = l.unique_id) GROUP BY "
      "l.player_id, l.unique_id HAVING SUM(l.delta) <> 0",
      "unique amount");
  return problems;
}

int64_t Store::LedgerRowsWithTransaction(const std::string& transactionId) {
  Statement& s = db_->Prepare("SELECT COUNT(*) FROM ledger WHERE transaction_id = ?");
  // COUNT gives exactly one row even when nothing matches, so the result of Step needs no check.
  s.Bind(1, transactionId).Step();
  int64_t count = s.Int(0);
  s.Reset();
  return count;
}

}  // namespace host
