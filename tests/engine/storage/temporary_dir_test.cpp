// Temporary folders of headless runs: private, named after their process,
// and the ones a killed run left behind are removed by the next run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/data_paths.h"
#include "engine/headless_app.h"
#include "tests/engine/storage/forked_child.h"

namespace {

namespace fs = std::filesystem;
using engine::DataPaths;

// A prefix no other test or run uses, so the sweeps here touch only the
// folders these tests make.
std::string UniquePrefix() {
  std::random_device random;
  return "skyhop-test-" + std::to_string(::getpid()) + "x" + std::to_string(random());
}

// The pid of a process that has run and been reaped: no process has it now
// (the system does not hand it out again within a test).
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Makes a folder (with a file in it) the way a run killed before its clean-up
// leaves it, in a child process that then exits without cleaning up.
fs::path LeftByAKilledRun(const std::function<fs::path()>& make) {
  return engine_test::Fork(
             [&] {
               const fs::path path = make();
               std::ofstream(path / "skyhop.log") << "left behind\n";
               return path.string();
             },
             engine_test::AfterReport::kExit)
      .report;
}

class TemporaryDirs : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    for (const fs::path& p : made_) fs::remove_all(p, ec);
  }
  fs::path Keep(fs::path p) {
    made_.push_back(p);
    return p;
  }
  const fs::path base_ = fs::temp_directory_path();
  const std::string prefix_ = UniquePrefix();
  std::vector<fs::path> made_;
};

TEST_F(TemporaryDirs, FreshPrivateFolderNamedAfterTheProcess) {
  const fs::path a = Keep(DataPaths::MakeTemporaryDir(prefix_));
  const fs::path b = Keep(DataPaths::MakeTemporaryDir(prefix_));
  EXPECT_NE(a, b);
  ASSERT_TRUE(fs::is_directory(a));
  EXPECT_EQ(std::distance(fs::directory_iterator(a), fs::directory_iterator()), 1) << "only the owner file";
  EXPECT_TRUE(fs::exists(a / ".owner"));
  EXPECT_EQ(a.parent_path(), base_);
  const std::string start = prefix_ + "-" + std::to_string(::getpid()) + "-";
  EXPECT_EQ(a.filename().string().rfind(start, 0), 0u) << a;
  EXPECT_EQ(a.filename().string().size(), start.size() + 6);
  struct stat info {};
  ASSERT_EQ(::stat(a.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Our own folders are never taken for stale ones.
  EXPECT_TRUE(fs::exists(a));
}

TEST_F(TemporaryDirs, FolderOfAProcessThatIsGoneIsRemovedByTheNextRun) {
  const fs::path left = Keep(LeftByAKilledRun([&] { return DataPaths::MakeTemporaryDir(prefix_); }));
  ASSERT_TRUE(fs::exists(left / "skyhop.log"));
  Keep(DataPaths::MakeTemporaryDir(prefix_));
  EXPECT_FALSE(fs::exists(left));
}

// What the sweep must leave alone, each next to a stale folder it removes.
TEST_F(TemporaryDirs, LeavesWhatIsNotAStaleFolderOfItsOwn) {
  const std::string dead = std::to_string(DeadPid());
  const fs::path stale = Keep(base_ / (prefix_ + "-" + dead + "-abcdef"));
  const fs::path alive = Keep(base_ / (prefix_ + "-" + std::to_string(::getppid()) + "-abcdef"));
  const fs::path badName = Keep(base_ / (prefix_ + "-" + dead + "-abc"));
  const fs::path otherPrefix = Keep(base_ / (prefix_ + "z-" + dead + "-abcdef"));
  const fs::path target = Keep(base_ / (prefix_ + "-target"));
  const fs::path link = Keep(base_ / (prefix_ + "-" + dead + "-linked"));
  const fs::path locked = Keep(base_ / (prefix_ + "-" + dead + "-locked"));
  for (const fs::path& p : {stale, alive, badName, otherPrefix, target, locked}) {
    fs::create_directory(p);
    std::ofstream(p / "file") << "x";
  }
  fs::create_directory_symlink(target, link);
  // Its pid looks dead here, but a process (this one, as one in another pid
  // namespace would) holds its owner lock.
  const int owner = ::open((locked / ".owner").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(owner, 0);
  ASSERT_EQ(::flock(owner, LOCK_EX), 0);

  Keep(DataPaths::MakeTemporaryDir(prefix_));

  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(alive / "file")) << "a running process's folder";
  EXPECT_TRUE(fs::exists(badName / "file")) << "a name MakeTemporaryDir does not make";
  EXPECT_TRUE(fs::exists(otherPrefix / "file")) << "another prefix";
  EXPECT_TRUE(fs::is_symlink(link)) << "a link is not followed nor removed";
  EXPECT_TRUE(fs::exists(target / "file"));
  EXPECT_TRUE(fs::exists(locked / "file")) << "a folder whose owner lock is held";
  ::close(owner);
}

// The headless app's own folder: removed with the app, and after a killed
// run by the next app.
TEST_F(TemporaryDirs, HeadlessAppsCleanUpAfterKilledOnes) {
  const fs::path left = Keep(LeftByAKilledRun([] {
    auto* app = new engine::HeadlessApp();  // never destroyed: the process just ends
    return app->DataDir();
  }));
  ASSERT_TRUE(fs::exists(left));
  fs::path own;
  {
    engine::HeadlessApp app;
    own = app.DataDir();
    EXPECT_TRUE(fs::exists(own));
    // Headless apps of other test processes sweep the same prefix at the same
    // time; one of them may hold the folder's owner lock while it removes it,
    // so this app's sweep passes it by. Either way it goes, within moments.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fs::exists(left) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(fs::exists(left));
  }
  EXPECT_FALSE(fs::exists(own));
}

}  // namespace

namespace {

// A run told to stop by a signal removes its temporary folders and still ends
// as that signal ends a process (a parent sees the signal, not an exit code).
class TemporaryDirsOnSignal : public ::testing::TestWithParam<int> {};

TEST_P(TemporaryDirsOnSignal, RemovedAndEndsWithTheSignal) {
  const int signal = GetParam();
  const engine_test::ForkedChild child = engine_test::Fork(
      [] {
        engine::DataPaths::RemoveTemporaryDirsOnTermination();
        auto* app = new engine::HeadlessApp();  // lives until the signal
        app->RunFrame();
        const fs::path extra = engine::DataPaths::MakeTemporaryDir(UniquePrefix());
        std::ofstream(extra / "file") << "x";
        return app->DataDir().string() + "\n" + extra.string() + "\n";
      },
      engine_test::AfterReport::kWait);
  ASSERT_GT(child.pid, 0);
  const std::string& paths = child.report;
  const std::size_t newline = paths.find('\n');
  ASSERT_NE(newline, std::string::npos) << "the child did not start";
  const fs::path appDir = paths.substr(0, newline);
  const fs::path extra = paths.substr(newline + 1, paths.size() - newline - 2);
  ASSERT_TRUE(fs::exists(appDir));
  ASSERT_TRUE(fs::exists(extra / "file"));

  ASSERT_EQ(::kill(child.pid, signal), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_FALSE(fs::exists(appDir));
  EXPECT_FALSE(fs::exists(extra));
}

INSTANTIATE_TEST_SUITE_P(Signals, TemporaryDirsOnSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
