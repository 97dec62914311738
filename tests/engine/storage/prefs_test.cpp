// Stored preferences: typed values, the atomic save, and what happens when
// the file on disk is damaged or a save is cut short by a kill.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// A fresh folder per test.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skyhop-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.json";
    engine::Log::SetQuiet(true);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // Saves a file whose "HighScore" is `score`.
  void SaveScore(int score) {
    Prefs prefs(file_);
    prefs.SetInt("HighScore", score);
    ASSERT_TRUE(prefs.Save());
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefsTest, ValuesRoundTripWithTheirTypes) {
  {
    Prefs prefs(file_);
    EXPECT_EQ(prefs.LoadedFrom(), Prefs::Source::None);
    prefs.SetInt("HighScore", 42);
    prefs.SetFloat("Speed", 1.1f);
    prefs.SetString("SkinUniqueId", "uid-\"7\"\n");
    prefs.SetString("Empty", "");
    EXPECT_TRUE(prefs.Dirty());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.Dirty());
  }
  Prefs prefs(file_);
  EXPECT_EQ(prefs.LoadedFrom(), Prefs::Source::File);
  EXPECT_EQ(prefs.GetInt("HighScore", 0), 42);
  EXPECT_EQ(prefs.GetFloat("Speed", 0), 1.1f);  // exact: floats survive the text
  EXPECT_EQ(prefs.GetString("SkinUniqueId"), "uid-\"7\"\n");
  EXPECT_TRUE(prefs.HasKey("Empty"));
  EXPECT_EQ(prefs.GetString("Empty", "default"), "");
  // A key read as another type, or a missing key, gives the default.
  EXPECT_EQ(prefs.GetInt("Speed", -1), -1);
  EXPECT_EQ(prefs.GetFloat("HighScore", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("missing", "en_US"), "en_US");
  EXPECT_EQ(prefs.GetInt("missing", 1), 1);
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesAndDeleteRemoves) {
  Prefs prefs(file_);
  prefs.SetInt("k", 1);
  prefs.SetString("k", "text");
  EXPECT_EQ(prefs.GetInt("k", 9), 9);
  EXPECT_EQ(prefs.GetString("k"), "text");
  prefs.DeleteKey("k");
  EXPECT_FALSE(prefs.HasKey("k"));
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PrefsTest, UnsavedChangesAreNotOnDisk) {
  {
    Prefs prefs(file_);
    prefs.SetInt("HighScore", 5);
  }
  EXPECT_FALSE(fs::exists(file_));
  Prefs prefs(file_);
  EXPECT_FALSE(prefs.HasKey("HighScore"));
}

TEST_F(PrefsTest, SaveKeepsThePreviousFileAsBackup) {
  SaveScore(1);
  SaveScore(2);
  EXPECT_EQ(Prefs::Parse(Read(Prefs::BackupFile(file_))).at("HighScore"), Prefs::Value(int32_t{1}));
  EXPECT_EQ(Prefs::Parse(Read(file_)).at("HighScore"), Prefs::Value(int32_t{2}));
  EXPECT_FALSE(fs::exists(Prefs::TemporaryFile(file_)));
}

// Each way the file can be damaged: the backup is used and the log says so.
TEST_F(PrefsTest, DamagedFileFallsBackToBackup) {
  SaveScore(1);
  SaveScore(2);
  const std::string good = Read(file_);
  struct Damage {
    const char* what;
    std::string text;
  };
  const Damage damages[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"truncated by one byte", good.substr(0, good.rfind('}'))},
      {"garbage", std::string("\x00\xff\x13garbage", 10)},
      {"not prefs", R"({"HighScore": 3})"},
      {"wrong type", R"({"format":"skyhop-prefs","version":1,"values":{"HighScore":{"type":"int","value":"x"}}})"},
      {"int out of range", R"({"format":"skyhop-prefs","version":1,"values":{"HighScore":{"type":"int","value":4294967296}}})"},
      {"number past a double", R"({"format":"skyhop-prefs","version":1,"values":{"HighScore":{"type":"float","value":99999E99998}}})"},
      {"future version", R"({"format":"skyhop-prefs","version":2,"values":{}})"},
      {"number beyond a double", R"({"format":"skyhop-prefs","version":1,"values":{"Speed":{"type":"float","value":1e999}}})"},
  };
  const std::string backup = Read(Prefs::BackupFile(file_));
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    Write(file_, d.text);
    engine::LogCapture capture;
    Prefs prefs(file_);
    EXPECT_EQ(prefs.LoadedFrom(), Prefs::Source::Backup);
    EXPECT_EQ(prefs.GetInt("HighScore", -1), 1);
    EXPECT_GE(capture.CountAt(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("unusable"));
    EXPECT_EQ(Read(Prefs::BackupFile(file_)), backup) << "loading never touches the backup";
  }
}

TEST_F(PrefsTest, SavingOverADamagedFileKeepsTheGoodBackup) {
  SaveScore(1);
  SaveScore(2);
  Write(file_, "{ torn");
  {
    Prefs prefs(file_);
    ASSERT_EQ(prefs.GetInt("HighScore", -1), 1);
    prefs.SetInt("HighScore", 3);
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_EQ(Read(Prefs::CorruptFile(file_)), "{ torn");
  EXPECT_EQ(Prefs::Parse(Read(Prefs::BackupFile(file_))).at("HighScore"), Prefs::Value(int32_t{1}));
  EXPECT_EQ(Prefs(file_).GetInt("HighScore", -1), 3);
}

TEST_F(PrefsTest, NothingUsableStartsEmptyAndSaysSo) {
  Write(file_, "{");
  Write(Prefs::BackupFile(file_), "also bad");
  engine::LogCapture capture;
  Prefs prefs(file_);
  EXPECT_FALSE(prefs.HasKey("HighScore"));
  EXPECT_TRUE(capture.Contains("starting with empty preferences"));
}

TEST_F(PrefsTest, SaveCutBetweenRenamesUsesTheCompletedTemporaryFile) {
  SaveScore(1);
  // State after "file -> backup" and before "temporary -> file".
  fs::rename(file_, Prefs::BackupFile(file_));
  Write(Prefs::TemporaryFile(file_),
        Prefs::Serialize({{"HighScore", int32_t{2}}}));
  Prefs prefs(file_);
  EXPECT_EQ(prefs.GetInt("HighScore", -1), 2);
  // The interrupted save is finished at once, so the next save, which
  // rewrites the temporary file, never overwrites the only copy.
  EXPECT_FALSE(fs::exists(Prefs::TemporaryFile(file_)));
  EXPECT_EQ(Prefs::Parse(Read(file_)).at("HighScore"), Prefs::Value(int32_t{2}));
  prefs.SetInt("HighScore", 3);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs::Parse(Read(Prefs::BackupFile(file_))).at("HighScore"), Prefs::Value(int32_t{2}));
}

TEST_F(PrefsTest, KillDuringSavesNeverLosesTheStore) {
  // A child saves in a tight loop (a large value makes each write take a
  // while); it is killed at varying moments. Every time, loading must find a
  // complete store, and the counter never goes backwards.
  const std::string payload(64 * 1024, 'x');
  int lastSeen = -1;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs prefs(file_);
      int counter = prefs.GetInt("counter", 0);
      for (;;) {
        prefs.SetInt("counter", ++counter);
        prefs.SetString("payload", payload);
        prefs.Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(3000 + 1700 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    engine::LogCapture capture;
    Prefs prefs(file_);
    const int counter = prefs.GetInt("counter", -1);
    if (counter == -1) {
      // Only possible when the child was killed before its very first save.
      EXPECT_EQ(lastSeen, -1) << "round " << round;
      EXPECT_FALSE(capture.Contains("starting with empty")) << "round " << round;
      continue;
    }
    EXPECT_GE(counter, lastSeen) << "round " << round;
    EXPECT_EQ(prefs.GetString("payload"), payload) << "round " << round;
    EXPECT_FALSE(capture.Contains("starting with empty")) << "round " << round;
    lastSeen = counter;
  }
  EXPECT_GT(lastSeen, 0);
}

TEST_F(PrefsTest, AppSavesAtShutdownIntoItsDataFolder) {
  engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
  options.dataDir = dir_;
  {
    engine::HeadlessApp app(options);
    app.GetPrefs().SetInt("HighScore", 17);
  }
  engine::HeadlessApp app(options);
  EXPECT_EQ(app.GetPrefs().GetInt("HighScore", 0), 17);
  EXPECT_EQ(app.GetPrefs().File(), dir_ / "prefs.json");
}

}  // namespace

namespace {

// A preferences path that is a FIFO or an oversized file is refused without
// blocking; the backup is used, and the next save sets the odd file aside.
// A link is refused too: the file would be read from (and the folder's
// lock held over) wherever it points.
TEST_F(PrefsTest, RefusesAFifoAnOversizedFileOrALink) {
  struct Case {
    const char* what;
    const char* logged;
  };
  for (const Case& c : {Case{"fifo", "is not a regular file"}, Case{"oversized", "is larger than"},
                        Case{"link", "is a symbolic link"}}) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    fs::remove(file_);
    SaveScore(5);
    fs::rename(file_, Prefs::BackupFile(file_));
    if (what == "fifo") {
      ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    } else if (what == "oversized") {
      Write(file_, std::string(17u << 20, ' '));
    } else {
      // Another, valid preferences file elsewhere, with another score.
      const fs::path elsewhere = file_.parent_path() / "elsewhere.json";
      {
        Prefs other(elsewhere);
        other.SetInt("HighScore", 99);
        ASSERT_TRUE(other.Save());
      }
      fs::create_symlink(elsewhere, file_);
    }
    ::alarm(20);  // a blocking open fails the run instead of hanging it
    engine::LogCapture capture;
    Prefs prefs(file_);
    ::alarm(0);
    EXPECT_TRUE(capture.Contains(c.logged));
    EXPECT_EQ(prefs.LoadedFrom(), Prefs::Source::Backup);
    EXPECT_EQ(prefs.GetInt("HighScore"), 5);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
    fs::remove(Prefs::CorruptFile(file_));
  }
}

}  // namespace
