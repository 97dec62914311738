// The settings file over the documented defaults.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/settings.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// Runs on a Settings that has loaded nothing, so each value seen here can come only from the
// built-in defaults.
TEST(Settings, DefaultsCoverEveryDocumentedKey) {
  Settings settings;
  for (const char* key : {"orvexClientKey", "logoImageUrl", "ratingPageUrl", "supportRequestUrl",
                          "termsOfUseUrl", "shareImageUrl", "accountServiceUrl", "gameSecret1",
                          "gameSecret2"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(settings.Has(key));
    EXPECT_FALSE(settings.GetString(key).empty());
    // Has and GetString also answer from defaults; FileValue stays empty until a file supplies the
    // key, which is how a caller tells the two sources apart.
    EXPECT_FALSE(settings.FileValue(key).has_value());
  }
  EXPECT_EQ(settings.GetString("orvexClientKey").size(), 86u);
  EXPECT_TRUE(Settings::IsSecret("orvexClientKey"));
  EXPECT_TRUE(Settings::IsSecret("gameSecret1"));
  EXPECT_TRUE(Settings::IsSecret("gameSecret2"));
  EXPECT_FALSE(Settings::IsSecret("ratingPageUrl"));
  // An unknown key reads as an empty string rather than failing, so Has is what separates a
  // missing key from an empty value.
  EXPECT_EQ(settings.GetString("noSuchKey"), "");
  EXPECT_FALSE(settings.Has("noSuchKey"));
}

TEST(Settings, FileValuesWinAndUnknownKeysAreKept) {
  Settings settings;
  ASSERT_TRUE(settings.LoadText(R"({"ratingPageUrl": "https://example.org/r",
                                    "extraEndpoint": "https://example.org/x",
                                    "retries": 3})", "test"));
  EXPECT_EQ(settings.GetString("ratingPageUrl"), "https://example.org/r");
  // A key the file leaves out keeps its default: loading lays the file over the defaults instead
  // of replacing the whole set.
  EXPECT_EQ(settings.GetString("termsOfUseUrl"), "https://skyhop.example.com/terms");
  EXPECT_EQ(settings.GetString("extraEndpoint"), "https://example.org/x");
  // The JSON number 3 comes back as the text "3"; GetString is not limited to values written as
  // strings.
  EXPECT_EQ(settings.GetString("retries"), "3");
  EXPECT_TRUE(settings.Has("extraEndpoint"));
}

TEST(Settings, MalformedFileIsOneLineAndDefaults) {
  // Each text that holds the marker value breaks in a different way: an unterminated string, an
  // array at the top level, and a well-formed number too large for a double (1e999, where the
  // limit is about 1.8e308). In the last one the client key comes before the bad number, yet the
  // whole file is still refused.
  const struct {
    const char* what;
    const char* text;
  } cases[] = {{"not json", R"({"orvexClientKey": "SECRET-VALUE-123)"},
               {"not an object", R"(["orvexClientKey", "SECRET-VALUE-123"])"},
               {"a number past a double", R"({"orvexClientKey": "SECRET-VALUE-123", "x": 1e999})"},
               {"empty", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings settings;
    // Gives the failed load something to undo. Without this, the default expected at the end would
    // also be there if LoadText had simply returned early and left old values in place.
    settings.Set("ratingPageUrl", "stale");
    engine::LogCapture capture;
    EXPECT_FALSE(settings.LoadText(c.text, "settings.json"));
    // Together with the next check, this pins the single line as an Error: one line in total, and
    // one at that level.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.CountAt(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(capture.Contains("SECRET-VALUE-123")) << "the file's text never reaches the log";
    EXPECT_EQ(settings.GetString("ratingPageUrl"), "https://skyhop.example.com/rate");
  }
}

TEST(Settings, AppLoadsItsSettingsFileAndResetsBetweenApps) {
  // The process id in the name keeps test processes running at the same time off each other's
  // file.
  const fs::path file = fs::temp_directory_path() / ("skyhop-settings-" + std::to_string(::getpid()) + ".json");
  {
    // The inner block closes the stream, so the text is flushed to disk before the app opens the
    // file.
    std::ofstream out(file);
    out << R"({"supportRequestUrl": "https://help.example.org/new"})";
  }
  {
    engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
    options.settingsFile = file;
    engine::HeadlessApp app(options);
    EXPECT_EQ(app.GetSettings().GetString("supportRequestUrl"), "https://help.example.org/new");
  }
  {
    // Must follow the app above: that one loaded another supportRequestUrl, so the default seen
    // through Settings::Current() shows that nothing carried over from it.
    engine::HeadlessApp app;
    EXPECT_EQ(Settings::Current().GetString("supportRequestUrl"), "https://skyhop.example.com/support/new");
  }
  {
    engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
    // No such file is ever created. The app must still construct, and only logs the problem.
    options.settingsFile = file.string() + ".missing";
    engine::LogCapture capture;
    engine::HeadlessApp app(options);
    EXPECT_TRUE(capture.Contains("cannot read"));
  }
  fs::remove(file);
}

}  // namespace

namespace {
// FileProblem says what LoadFile would log, and nothing for a good file,
// without loading anything.
TEST(Settings, FileProblemBeforeTheRun) {
  namespace fs = std::filesystem;
  // mkdtemp overwrites the X's in place, so the pattern has to be a writable string, which then
  // holds the real path.
  std::string pattern = (fs::temp_directory_path() / "skyhop-settings-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const struct {
    const char* name;
    const char* text;
    const char* problem;  // "" for none
  } cases[] = {{"good.json", R"({"ratingPageUrl": "https://elsewhere.example/rate"})", ""},
               {"broken.json", R"({"orvexClientKey": "SECRET-VALUE-123)", "is not valid JSON (at byte"},
               {"list.json", "[1, 2]", "is not a JSON object"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream is destroyed at the end of this statement, so the file is complete
    // before FileProblem reads it.
    std::ofstream(dir / c.name) << c.text;
    engine::LogCapture capture;
    const std::string problem = Settings::FileProblem(dir / c.name);
    // The good file needs an exact comparison: searching for "" succeeds in any string, so the
    // find below would accept an unexpected problem.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      EXPECT_EQ(problem.find("SECRET-VALUE-123"), std::string::npos) << "the file's text is never quoted";
    }
    EXPECT_TRUE(capture.Lines().empty()) << "nothing is logged";
  }
  // good.json carries a different ratingPageUrl, so a check that loaded it into the current
  // settings would show up here.
  EXPECT_EQ(Settings::Current().GetString("ratingPageUrl"), "https://skyhop.example.com/rate") << "nothing is loaded";
  fs::remove_all(dir);
}

// Files that are not settings: a FIFO (opening it used to wait for a writer
// forever), a device that never ends (/dev/zero grew the process without
// bound), a folder, an oversized file. Each is one Error line and the
// defaults, at once.
TEST(Settings, RefusesWhatIsNotASmallRegularFile) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "skyhop-settings-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  // Nothing ever opens the write end, so a plain blocking open for reading would wait here until
  // the alarm.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  {
    std::ofstream big(dir / "big.json", std::ios::binary);
    // Well-formed JSON with a known key and 2,097,152 characters of value, so size is the only
    // ground for refusing it.
    big << "{\"ratingPageUrl\": \"" << std::string(2u << 20, 'x') << "\"}";
  }
  struct Case {
    fs::path file;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "fifo", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {dir, "is not a regular file"},
      {dir / "big.json", "is larger than"},
      {dir / "missing.json", "No such file"},
  };
  ::alarm(20);  // a read that blocks or never ends fails the run instead of hanging it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    engine::Log::SetQuiet(true);
    engine::LogCapture capture;
    Settings settings;
    EXPECT_FALSE(settings.LoadFile(c.file));
    EXPECT_EQ(capture.CountAt(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(c.reason));
    // Had big.json been parsed despite its size, this would be the long run of x's.
    EXPECT_EQ(settings.GetString("ratingPageUrl"), "https://skyhop.example.com/rate");
    // What the command line says before the run starts: the same reason.
    EXPECT_NE(Settings::FileProblem(c.file).find(c.reason), std::string::npos) << Settings::FileProblem(c.file);
  }
  ::alarm(0);
  fs::remove_all(dir);
}

}  // namespace
