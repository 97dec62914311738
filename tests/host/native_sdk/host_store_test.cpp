// The store on its own: the folder lock, schema migration, the ledger check,
// and the content files' checks.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sqlite3.h>

#include "host/native_sdk/content.h"
#include "host/native_sdk/host_error.h"
#include "host/native_sdk/store.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

// Points at the real content folder of the source tree through the SKYHOP_SOURCE_DIR macro. The
// tests therefore depend on its actual values, such as currency 25 and the exact JSON snippets
// replaced further down.
std::filesystem::path SourceContent() { return std::filesystem::path(SKYHOP_SOURCE_DIR) / "content"; }

// A constant clock, handed to each Store as a function, so no result depends on when the test
// runs.
int64_t Now() { return 1767268800; }

TEST(HostStore, ASecondOpeningOfTheFolderIsRefusedWithAClearMessage) {
  TempDir dir;
  Content content = Content::Load(SourceContent());
  // `first` stays open while `second` is constructed. Both are in one process, so the lock must
  // also conflict within a process, which classic POSIX record locks do not.
  Store first(dir.path, "desktop", content, Now);
  try {
    Store second(dir.path, "desktop", content, Now);
    // FAIL records the failure and returns from the test, so the handler below runs only for a
    // HostError thrown by the second opening.
    FAIL() << "opened twice";
  } catch (const HostError& failure) {
    EXPECT_NE(std::string(failure.what()).find("in use by another Skyhop process"), std::string::npos) << failure.what();
  }
}

TEST(HostStore, TheFolderIsFreeAgainOnceClosed) {
  TempDir dir;
  Content content = Content::Load(SourceContent());
  { Store first(dir.path, "desktop", content, Now); }
  // The block above ends the first store's lifetime, and with it the lock. This one is a temporary
  // that closes again at the end of the statement.
  EXPECT_NO_THROW(Store(dir.path, "desktop", content, Now));
}

TEST(HostStore, AnOlderSchemaIsMigratedAndKeepsItsData) {
  TempDir dir;
  Content content = Content::Load(SourceContent());
  {
    // A version 1 store written by an older build.
    Database db(dir.path / Store::kFileName);
    // The rows have to agree with each other: 'desktop' is the device name the store is opened
    // with below and maps to player 1, and the single ledger delta of 33 equals the balance of 33.
    // Changing one without the other would make the ledger check after migration report a problem.
    db.Exec(R"sql(
CREATE TABLE devices (name TEXT PRIMARY KEY, player_id INTEGER NOT NULL);
CREATE TABLE players (id INTEGER PRIMARY KEY, created INTEGER NOT NULL);
CREATE TABLE accounts (provider TEXT NOT NULL, social_id TEXT NOT NULL, player_id INTEGER NOT NULL, PRIMARY KEY (provider, social_id));
CREATE TABLE balances (player_id INTEGER NOT NULL, currency_id INTEGER NOT NULL, balance INTEGER NOT NULL, PRIMARY KEY (player_id, currency_id));
CREATE TABLE item_amounts (player_id INTEGER NOT NULL, item_id INTEGER NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (player_id, item_id));
CREATE TABLE limits (player_id INTEGER NOT NULL, kind TEXT NOT NULL, entity_id INTEGER NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (player_id, kind, entity_id));
CREATE TABLE unique_items (player_id INTEGER NOT NULL, unique_id TEXT NOT NULL, item_id INTEGER NOT NULL, amount INTEGER NOT NULL, status TEXT NOT NULL, properties TEXT NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (player_id, unique_id));
CREATE TABLE player_values (player_id INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player_id, key));
CREATE TABLE device_values (device TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (device, key));
CREATE TABLE claimed_tokens (token TEXT PRIMARY KEY, player_id INTEGER NOT NULL);
CREATE TABLE ledger (id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL, kind TEXT NOT NULL, entity_id INTEGER NOT NULL, unique_id TEXT NOT NULL DEFAULT '', delta INTEGER NOT NULL, reason TEXT, location TEXT, reason_details TEXT, transaction_id TEXT);
INSERT INTO players (id, created) VALUES (1, 0);
INSERT INTO devices VALUES ('desktop', 1);
INSERT INTO balances VALUES (1, 25, 33);
INSERT INTO ledger (player_id, kind, entity_id, delta, reason) VALUES (1, 'currency', 25, 33, 'Level Complete');
PRAGMA user_version = 1;
)sql");
  }
  Store store(dir.path, "desktop", content, Now);
  // Held to the end of the test, because everything after it uses the store's methods and its
  // database directly.
  std::lock_guard lock(store.Mutex());
  EXPECT_EQ(store.Balance(store.Player(), 25), 33);
  EXPECT_TRUE(store.CheckLedger().empty());
  Statement& version = store.Db().Prepare("PRAGMA user_version");
  ASSERT_TRUE(version.Step());
  EXPECT_EQ(version.Int(0), Store::kSchemaVersion);
  // `version` is a reference to a statement that outlives this use. Without the reset it would
  // stay active on its row while the transaction below runs.
  version.Reset();
  // Writes to the migrated tables as well as reading them: the change carries transaction id
  // "t-9", and exactly one ledger row must then be found by that id.
  store.Db().Transaction([&] {
    store.ChangeBalance(store.Player(), 25, 2, ChangeContext{std::string("r"), {}, {}, std::string("t-9")});
  });
  EXPECT_EQ(store.LedgerRowsWithTransaction("t-9"), 1);
}

TEST(HostStore, ANewerSchemaIsRefused) {
  TempDir dir;
  Content content = Content::Load(SourceContent());
  { Database(dir.path / Store::kFileName).Exec("PRAGMA user_version = 99"); }
  // Only the exception type is checked here; the wording for a newer version is covered by the
  // table of cases in the next test.
  EXPECT_THROW(Store(dir.path, "desktop", content, Now), HostError);
}

// Turns an opening into text that can be searched. "opened" matches none of the expected message
// parts, so a store that opens by mistake fails the caller's checks. Exceptions other than
// HostError pass through and fail the test.
std::string OpenFailure(const std::filesystem::path& dir, const Content& content) {
  try {
    Store store(dir, "desktop", content, Now);
  } catch (const HostError& failure) {
    return failure.what();
  }
  return "opened";
}

// Stores that would run foreign memory as SQL, bypass the folder lock or
// lose every earning are refused at start, naming the file and what to do.
TEST(HostStore, UnusableStoresAreRefusedWithTheFileAndTheReason) {
  Content content = Content::Load(SourceContent());
  // `make` prepares the bad store in `dir`; `other` is a second folder that holds the targets of
  // links. Every string in `expected` must occur in the message.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& dir, const std::filesystem::path& other)> make;
    std::vector<std::string> expected;
  };
  // "0 to 2" and the newer version 3 are tied to the current schema version being 2, so raising it
  // means updating both. -2147483648 is the lowest value of SQLite's 32-bit user_version, the one
  // whose negation does not fit. The 4096 'x' bytes lack the SQLite file header.
  const std::vector<Case> cases = {
      {"negative schema version",
       [](auto& dir, auto&) { Database(dir / Store::kFileName).Exec("PRAGMA user_version = -1"); },
       {"schema version -1", "0 to 2", Store::kFileName}},
      {"very negative schema version",
       [](auto& dir, auto&) { Database(dir / Store::kFileName).Exec("PRAGMA user_version = -2147483648"); },
       {"schema version -2147483648"}},
      {"newer schema version",
       [](auto& dir, auto&) { Database(dir / Store::kFileName).Exec("PRAGMA user_version = 3"); },
       {"newer than this build's"}},
      {"store is a link",
       [](auto& dir, auto& other) {
         // The link's target is created through Database like any other store file, so the link
         // itself is what the refusal must be about.
         Database(other / Store::kFileName).Exec("PRAGMA user_version = 0");
         std::filesystem::create_symlink(other / Store::kFileName, dir / Store::kFileName);
       },
       {"is a symbolic link", Store::kFileName}},
      {"lock is a link",
       [](auto& dir, auto& other) {
         std::ofstream(other / Store::kLockName) << "";
         std::filesystem::create_symlink(other / Store::kLockName, dir / Store::kLockName);
       },
       {"is a symbolic link", Store::kLockName}},
      {"store is a folder",
       [](auto& dir, auto&) { std::filesystem::create_directory(dir / Store::kFileName); },
       {"not a regular file"}},
      {"not a database",
       [](auto& dir, auto&) { std::ofstream(dir / Store::kFileName) << std::string(4096, 'x'); },
       {"not a database", Store::kFileName, "move it aside"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh folders for each case, so no leftover file or lock from one case can affect the next.
    TempDir dir;
    TempDir other;
    c.make(dir.path, other.path);
    const std::string message = OpenFailure(dir.path, content);
    for (const std::string& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << message;
    // Checked for all cases, including those whose `expected` list doesn't mention a file: the
    // message must contain the full folder path.
    EXPECT_NE(message.find(dir.path.string()), std::string::npos) << message;
  }
}

TEST(HostStore, AStoreThatCannotBeWrittenIsRefusedAtStart) {
  TempDir dir;
  Content content = Content::Load(SourceContent());
  { Store store(dir.path, "desktop", content, Now); }
  const std::filesystem::path file = dir.path / Store::kFileName;
  // Root writes through file modes; the immutable flag holds for it too.
  const bool root = ::geteuid() == 0;
  const std::string immutable = "chattr +i '" + file.string() + "' 2>/dev/null";
  // A non-zero result means the flag could not be set. Root could then still write the file and
  // the test would prove nothing, so it is skipped.
  if (root && std::system(immutable.c_str()) != 0) GTEST_SKIP() << "running as root on a file system without chattr +i";
  // Leaves mode 0400. The opening must report this, even though it tightens a 0644 file to 0600 by
  // itself.
  if (!root) std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const std::string message = OpenFailure(dir.path, content);
  // The flag is cleared before the checks, since an immutable file cannot be deleted even by root
  // and would block the removal of the temporary folder.
  if (root) std::system(("chattr -i '" + file.string() + "'").c_str());
  EXPECT_NE(message.find("cannot be written"), std::string::npos) << message;
  EXPECT_NE(message.find(Store::kFileName), std::string::npos) << message;
}

// The store holds account links and claimed tokens: its folder and files are
// private whatever the umask, and older 0644 files are tightened.
TEST(HostStore, TheDataFolderAndItsFilesArePrivateWhateverTheUmask) {
  TempDir dir;
  Content content = Content::Load(SourceContent());
  // Only "made" is created by the test. "by" and "data-dir" are left for the store to create, so
  // the mode of an intermediate folder is checked too.
  const std::filesystem::path data = dir.path / "made" / "by" / "data-dir";
  std::filesystem::create_directories(dir.path / "made");
  std::ofstream(dir.path / "made" / "old") << "";
  // With a umask of 0 the system masks nothing, so the modes seen below are those the store asked
  // for. The umask belongs to the whole process and is put back after the block.
  const mode_t old = ::umask(0);
  {
    Store store(data, "desktop", content, Now);
    ::close(Store::OpenDataFile(data / "orvex_analytics.jsonl", O_WRONLY | O_APPEND));
  }
  ::umask(old);
  auto mode = [](const std::filesystem::path& p) {
    // lstat doesn't follow links, so the mode is that of the entry itself; the mask drops the file
    // type bits.
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
  };
  EXPECT_EQ(mode(dir.path / "made" / "by"), 0700u);
  EXPECT_EQ(mode(data), 0700u);
  // The analytics file must exist by now although the flags passed to OpenDataFile did not include
  // O_CREAT.
  for (const char* file : {Store::kFileName, Store::kLockName, "orvex_analytics.jsonl"}) {
    EXPECT_EQ(mode(data / file), 0600u) << file;
  }
  // Loosens an existing file to show that the next opening tightens it, not only the creation of a
  // new one.
  std::filesystem::permissions(data / Store::kFileName, std::filesystem::perms(0644));
  { Store again(data, "desktop", content, Now); }
  EXPECT_EQ(mode(data / Store::kFileName), 0600u);
  std::filesystem::remove(data / "orvex_analytics.jsonl");
  // The target is an existing ordinary file, so an open that followed the link would succeed; the
  // exception shows that the link is refused.
  std::filesystem::create_symlink(dir.path / "made" / "old", data / "orvex_analytics.jsonl");
  EXPECT_THROW(Store::OpenDataFile(data / "orvex_analytics.jsonl", O_WRONLY | O_APPEND), HostError);
}

TEST(HostStore, TheLedgerCheckFindsABalanceThatDisagrees) {
  TempDir dir;
  Content content = Content::Load(SourceContent());
  Store store(dir.path, "desktop", content, Now);
  std::lock_guard lock(store.Mutex());
  // Asking for the player runs in a transaction because the first call on an empty store creates
  // data: the last step below relies on a starting balance for currency 28 with its ledger row.
  int64_t player = store.Db().Transaction([&] { return store.Player(); });
  store.Db().Transaction([&] { store.ChangeBalance(player, 25, 10, {}); });
  EXPECT_TRUE(store.CheckLedger().empty());
  // Changes the balance behind the ledger's back: the deltas for currency 25 add up to 10 while
  // the balance says 11, which is one problem.
  store.Db().Exec("UPDATE balances SET balance = 11 WHERE currency_id = 25");
  EXPECT_EQ(store.CheckLedger().size(), 1u);
  // Restoring 10 removes the first mismatch, so the count of one below comes from currency 28
  // alone. Without it there would be two.
  store.Db().Exec("UPDATE balances SET balance = 10 WHERE currency_id = 25; DELETE FROM ledger WHERE entity_id = 28");
  EXPECT_EQ(store.CheckLedger().size(), 1u);  // the initial diamonds lost their ledger row
}

/// Copies the content folder and applies `edit` to one file's JSON text.
void WriteContent(const std::filesystem::path& dir, const std::string& file, const std::function<std::string(std::string)>& edit) {
  std::filesystem::create_directories(dir);
  for (const auto& entry : std::filesystem::directory_iterator(SourceContent())) {
    if (entry.path().extension() == ".json") std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
  }
  std::ifstream in(dir / file);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The text has been read in full and the input closed before the file is truncated here.
  std::ofstream(dir / file, std::ios::trunc) << edit(text);
}

TEST(HostContent, MalformedFilesNameTheFileAndTheMember) {
  struct Case {
    const char* file;
    std::function<std::string(std::string)> edit;
    const char* expected;
  };
  // Builds an edit that changes the first occurrence only. The strings are captured by value
  // because the returned function outlives this call. A snippet that is no longer in the content
  // fails the test instead of silently leaving the file unedited.
  auto replace = [](std::string from, std::string to) {
    return [from, to](std::string text) {
      std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
  };
  // The expected paths count from zero and depend on the order in the real files: the first
  // `"weight": 50,` belongs to the second item, hence `"items"[1]`. 1e999 is well-formed JSON text
  // but too large for a double, and must be rejected as well.
  const Case cases[] = {
      {"catalogue.json", replace(R"("id": 25, "name": "Stars")", R"("id": "25", "name": "Stars")"), R"(member "currencies"[0]."id" must be a whole number)"},
      {"catalogue.json", replace(R"("weight": 50,)", R"("weight": -50,)"), R"("items"[1]."content"[0]."weight" must not be negative)"},
      {"catalogue.json", replace(R"("prices": [{"currencyId": 25, "value": 100}])", R"("price": 100)"), R"("bundles"[0]."prices" is missing)"},
      {"game_config.json", replace(R"("gameName": "Skyhop Plane")", R"("gameName": 3)"), R"(member "gameName" must be a string)"},
      {"daily_bonus.json", [](std::string) { return std::string("{\"type\": \"native\", \"days\": ["); }, "not valid JSON"},
      {"daily_bonus.json", [](std::string) { return std::string("{\"type\": \"native\", \"x\": 1e999}"); }, "not valid JSON"},
      {"localization.json", replace(R"("defaultLocale": "en_US")", R"("defaultLocale": "de_DE")"), R"("defaultLocale" names a locale)"},
      {"promotions.json", replace(R"("maxPurchase": 3)", R"("maxPurchase": "3")"), R"("promotions"[0]."maxPurchase")"},
      {"reward_tokens.json", [](std::string) { return std::string("[]"); }, "must hold one JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TempDir dir;
    WriteContent(dir.path, c.file, c.edit);
    try {
      Content::Load(dir.path);
      // ADD_FAILURE doesn't return, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const HostError& failure) {
      std::string message = failure.what();
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
  // Nesting is checked when the file is loaded: a deep value would crash
  // the first answer that copies or dumps it.
  {
    TempDir deep;
    // Puts a new first member holding 200000 nested arrays into the first "properties" object. The
    // brackets balance and the comma leads on to the original members, so the depth is what the
    // error must name.
    WriteContent(deep.path, "catalogue.json", replace(R"("properties": {)", R"("properties": {"deep": )" +
                                                                                 std::string(200000, '[') +
                                                                                 std::string(200000, ']') + ","));
    try {
      Content::Load(deep.path);
      ADD_FAILURE() << "loaded";
    } catch (const HostError& failure) {
      EXPECT_NE(std::string(failure.what()).find("catalogue.json: nests deeper than"), std::string::npos) << failure.what();
    }
  }
  // Only regular files: a FIFO would hang the start, a folder read as empty.
  for (const char* kind : {"fifo", "folder"}) {
    SCOPED_TRACE(kind);
    TempDir odd;
    // The edit returns the text unchanged, so this is a plain copy of the content folder.
    WriteContent(odd.path, "catalogue.json", [](std::string text) { return text; });
    std::filesystem::remove(odd.path / "missions.json");
    if (std::string(kind) == "fifo") {
      // Opening a FIFO for reading normally blocks until a writer appears, and there is none here.
      // A loader that did so would hang the test instead of failing it.
      ASSERT_EQ(::mkfifo((odd.path / "missions.json").c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(odd.path / "missions.json");
    }
    try {
      Content::Load(odd.path);
      ADD_FAILURE() << "loaded";
    } catch (const HostError& failure) {
      EXPECT_NE(std::string(failure.what()).find("missions.json: cannot be read (is not a regular file)"), std::string::npos)
          << failure.what();
    }
  }
  TempDir missing;
  WriteContent(missing.path, "catalogue.json", [](std::string text) { return text; });
  std::filesystem::remove(missing.path / "missions.json");
  // An absent file is an error too, not an empty set of missions.
  EXPECT_THROW(Content::Load(missing.path), HostError);
}

}  // namespace
}  // namespace host::testing
