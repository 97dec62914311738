// Preferences reach the disk by the end of the frame that changed them (a
// killed game keeps them), at most a few writes a second, and no log line is
// written under the prefs lock (a log subscriber may read preferences).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "engine/headless_app.h"
#include "engine/log.h"
#include "engine/signal.h"
#include "engine/log_capture.h"
#include "engine/prefs.h"
#include "tests/engine/storage/forked_child.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using Clock = std::chrono::steady_clock;

class PrefsDurability : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skyhop-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Log::SetQuiet(true);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The value of `key` in the file on disk (-1: absent or unreadable).
  int OnDisk(const std::string& key) const {
    engine::LogCapture quiet;
    Prefs stored(dir_ / "prefs.json");
    return stored.GetInt(key, -1);
  }
  fs::path dir_;
};

// A child process makes a change, runs one frame, tells the parent, and is
// killed: the change is on disk.
TEST_F(PrefsDurability, ChangeSurvivesAKillAfterItsFrame) {
  const engine_test::ForkedChild child = engine_test::Fork(
      [&] {
        engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
        options.dataDir = dir_;
        auto* app = new engine::HeadlessApp(options);  // never shut down: the process is killed
        app->RunFrame();
        app->GetPrefs().SetInt("HighScore", 42);
        app->GetPrefs().SetString("SkinUniqueId", "gold");
        app->RunFrame();
        return std::string("ready");
      },
      engine_test::AfterReport::kWait);
  ASSERT_GT(child.pid, 0);
  ASSERT_EQ(child.report, "ready");
  ::kill(child.pid, SIGKILL);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  EXPECT_EQ(OnDisk("HighScore"), 42);
  engine::LogCapture quiet;
  EXPECT_EQ(Prefs(dir_ / "prefs.json").GetString("SkinUniqueId"), "gold");
}

TEST_F(PrefsDurability, SavesAtMostFourTimesASecond) {
  Prefs prefs(dir_ / "prefs.json");
  const Clock::time_point t0 = Clock::now();
  EXPECT_FALSE(prefs.SaveIfDue(t0));  // nothing changed
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.SaveIfDue(t0));
  EXPECT_EQ(OnDisk("a"), 1);
  prefs.SetInt("a", 2);
  EXPECT_FALSE(prefs.SaveIfDue(t0 + std::chrono::milliseconds(100)));
  EXPECT_EQ(OnDisk("a"), 1);
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_TRUE(prefs.SaveIfDue(t0 + Prefs::kMinimumSaveInterval));
  EXPECT_EQ(OnDisk("a"), 2);
  EXPECT_FALSE(prefs.Dirty());
}

TEST_F(PrefsDurability, FailedSaveRetriesLaterAndKeepsTheChange) {
  Prefs prefs(dir_ / "prefs.json");
  // A folder where the temporary file goes makes every write fail.
  fs::create_directory(Prefs::TemporaryFile(prefs.File()));
  engine::LogCapture capture;
  const Clock::time_point t0 = Clock::now();
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.SaveIfDue(t0));
  EXPECT_EQ(capture.Count("preferences not saved"), 1u);
  EXPECT_FALSE(prefs.SaveIfDue(t0 + std::chrono::seconds(1)));
  EXPECT_EQ(capture.Count("preferences not saved"), 1u);
  fs::remove(Prefs::TemporaryFile(prefs.File()));
  EXPECT_TRUE(prefs.SaveIfDue(t0 + Prefs::kRetryInterval));
  EXPECT_EQ(OnDisk("a"), 1);
}

// A log subscriber that reads a preference while a failing save logs its
// Error line: with the line written under the prefs lock, this deadlocked.
TEST_F(PrefsDurability, LogSubscriberMayReadPrefsDuringASave) {
  auto prefs = std::make_shared<Prefs>(dir_ / "prefs.json");
  fs::create_directory(Prefs::TemporaryFile(prefs->File()));
  prefs->SetInt("volume", 7);
  auto seen = std::make_shared<std::atomic<int>>(-1);
  engine::Log::MessageReceived().Add("prefs-reader", [prefs, seen](const std::string&, const std::string&,
                                                                   engine::LogLevel) {
    seen->store(prefs->GetInt("volume", 0));
  });
  auto done = std::make_shared<std::promise<bool>>();
  std::future<bool> result = done->get_future();
  std::thread([prefs, done] { done->set_value(prefs->Save()); }).detach();
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // The saving thread is stuck for good: end the run with a clear reason.
    std::fprintf(stderr, "Prefs::Save deadlocked with a log subscriber reading prefs\n");
    std::abort();
  }
  engine::Log::MessageReceived().Remove("prefs-reader");
  EXPECT_FALSE(result.get());
  EXPECT_EQ(seen->load(), 7);
}

}  // namespace
