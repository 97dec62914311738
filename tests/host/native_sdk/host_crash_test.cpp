// Kill -9 at random moments: a child process plays requests against the
// host and reports each answer it received; the parent kills it, then checks
// the store (integrity, every balance against the ledger, every answered
// request present). SKYHOP_CRASH_KILLS sets the number of kills (default
// 50); `./dev crashtest --kills N` runs this test alone with N.

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/host_error.h"
#include "host/native_sdk/store.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

using bridge::JValue;

/// Reports every answered request's transaction id to `fd`, one per line.
class AnswerReporter : public engine::Component {
 public:
  explicit AnswerReporter(int fd) : fd_(fd) {}
  void Awake() override {
    // Errors count as answers too, which is why a bundle that could not be paid for is reported
    // like a finished request.
    for (const char* name : {"PlayerDataUpdated", "UserDataError"}) {
      RegisterMessage(name, [this](const std::string& text) {
        // Parses without exceptions: bad text gives a value that is not an object, and the next
        // line drops it.
        Json payload = Json::parse(text, nullptr, false);
        if (!payload.is_object() || !payload.contains("transactionId")) return;
        std::string line = payload["transactionId"].get<std::string>() + "\n";
        // Writes straight to the pipe, since a kill would lose anything held in a buffer of this
        // process. If the write fails the child exits, and the parent reports that it ended by
        // itself.
        if (::write(fd_, line.data(), line.size()) < 0) _exit(4);
      });
    }
  }

 private:
  int fd_;
};

/// The child: plays requests until it is killed. Never returns.
[[noreturn]] void Writer(const std::filesystem::path& dir, int kill, int fd) {
  try {
    engine::AppOptions appOptions = engine::HeadlessApp::DefaultOptions();
    appOptions.dataDir = dir / "app";
    appOptions.logToFile = false;
    appOptions.logToStderr = false;
    engine::HeadlessApp app(appOptions);
    app.GetScene().CreateObject("OrvexSDK").AddComponent<AnswerReporter>(fd);
    HostOptions options;
    options.dataDir = dir / "store";
    options.contentDir = std::filesystem::path(SKYHOP_SOURCE_DIR) / "content";
    options.answerDelayMs = 0;
    options.seed = static_cast<uint64_t>(kill);
    std::unique_ptr<NativeSdkHost> host = InstallNativeSdkHost(app, options);
    if (::write(fd, "ready\n", 6) < 0) _exit(4);
    bridge::JObject activity = bridge::JClass(kPlayerActivityClassName).GetStatic<bridge::JObject>("currentActivity");
    for (int i = 0; i < 100000; ++i) {
      std::string tx = "k" + std::to_string(kill) + "-" + std::to_string(i);
      auto context = [&](bridge::JArgs args) {
        for (JValue extra : {JValue("Level Complete"), JValue("Crash Test"), JValue(), JValue(tx), JValue()}) args.push_back(extra);
        return args;
      };
      switch (i % 5) {
        case 0: activity.CallVoid("addCurrencyToWallet", context({JValue(25), JValue(60)})); break;
        case 1: activity.CallVoid("addItemToInventory", context({JValue(100077), JValue(3)})); break;
        case 2: activity.CallVoid("subtractCurrencyFromWallet", context({JValue(25), JValue(7)})); break;
        case 3:
          activity.CallVoid("buyBundle", {JValue(100100), JValue("Item Bought"), JValue("Shop"), JValue(), JValue(tx), JValue(), JValue()});
          break;
        case 4: {
          Json batch = Json::parse(R"([{"source":"Wallet","operation":"Add","type":"Currency","entityId":28,"amount":1},
                                       {"source":"Inventory","operation":"Subtract","type":"Item","entityId":100077,"amount":2}])");
          activity.CallVoid("processUserDataTransactions",
                            {JValue(batch.dump()), JValue("Trade"), JValue("Crash Test"), JValue(), JValue(tx), JValue()});
          break;
        }
      }
      host->WaitIdle();
      app.RunFrame();
    }
  } catch (...) {
    _exit(3);
  }
  _exit(0);
}

struct Figures {
  int kills = 0;
  int answered = 0;
  int killedBeforeAnyAnswer = 0;
  std::vector<std::string> problems;
};

Figures RunKills(const std::filesystem::path& dir, int kills, uint64_t seed) {
  Figures figures;
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 60000);
  std::set<std::string> answered;
  Content content = Content::Load(std::filesystem::path(SKYHOP_SOURCE_DIR) / "content");
  for (int kill = 0; kill < kills; ++kill) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
      figures.problems.push_back("pipe failed");
      break;
    }
    pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      Writer(dir, kill, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    if (kill % 2 == 0) {
      // Half the kills land while the writer writes (however slow its start
      // is, under a sanitizer for one), the other half at any moment.
      while (text.find("ready\n") == std::string::npos) {
        pollfd ready{pipeFds[0], POLLIN, 0};
        if (::poll(&ready, 1, 20000) <= 0) break;
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
      }
      ::usleep(static_cast<useconds_t>(delayMicros(random) / 2));
    } else {
      ::usleep(static_cast<useconds_t>(delayMicros(random)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) figures.problems.push_back("kill " + std::to_string(kill) + ": the writer ended by itself");
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int before = static_cast<int>(answered.size());
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      if (line != "ready") answered.insert(line);
    }
    if (static_cast<int>(answered.size()) == before) ++figures.killedBeforeAnyAnswer;
    ++figures.kills;
    // The store after the kill: opens (so the lock was released), is sound,
    // and holds every request that was answered before the kill.
    try {
      Store store(dir / "store", "desktop", content, [] { return int64_t{0}; });
      std::lock_guard lock(store.Mutex());
      for (const std::string& problem : store.CheckLedger()) {
        figures.problems.push_back("kill " + std::to_string(kill) + ": " + problem);
      }
      if (kill % 10 == 9 || kill == kills - 1) {
        for (const std::string& tx : answered) {
          // Errors (a bundle the player could not afford) leave no row.
          if (tx.find('-') == std::string::npos) continue;
          int index = std::stoi(tx.substr(tx.find('-') + 1));
          if (index % 5 == 3) continue;
          if (store.LedgerRowsWithTransaction(tx) == 0) figures.problems.push_back("answered " + tx + " is missing");
        }
      }
    } catch (const std::exception& failure) {
      figures.problems.push_back("kill " + std::to_string(kill) + ": " + failure.what());
    }
    if (figures.problems.size() > 20) break;
  }
  figures.answered = static_cast<int>(answered.size());
  return figures;
}

TEST(HostCrash, KillsAtRandomMomentsLoseNoAnsweredRequestAndNeverCorruptTheStore) {
  int kills = 50;
  if (const char* env = std::getenv("SKYHOP_CRASH_KILLS"); env != nullptr) {
    // A number asked for and not usable is said, never replaced by the default.
    char* end = nullptr;
    const long asked = std::strtol(env, &end, 10);
    ASSERT_TRUE(*env != '\0' && *end == '\0' && asked >= 1 && asked <= 1000000)
        << "SKYHOP_CRASH_KILLS must be a whole number from 1 to 1000000, not '" << env << "'";
    kills = static_cast<int>(asked);
  }
  TempDir dir;
  Figures figures = RunKills(dir.path, kills, 20261225);
  for (const std::string& problem : figures.problems) ADD_FAILURE() << problem;
  EXPECT_EQ(figures.kills, kills);
  EXPECT_GT(figures.answered, 0);
  std::printf("crash test: %d kills, %d answered requests checked, %d kills before any answer, %zu problems\n",
              figures.kills, figures.answered, figures.killedBeforeAnyAnswer, figures.problems.size());
}

}  // namespace
}  // namespace host::testing
