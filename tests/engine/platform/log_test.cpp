// The log's notifications: what subscribers see, and that they cannot hurt
// the logging thread.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/signal.h"
#include "engine/log_capture.h"

namespace {

using engine::Log;
using engine::LogLevel;

// The notification tests subscribe an engine::LogCapture, make their log calls and then compare
// the captured lines by level, message and stack trace. Handlers that a test adds itself are
// removed by name before it ends, because the signals are reached through static calls on Log and
// the handlers hold references to the test's locals. The last test works on a real file in a
// temporary directory and checks what is left on disk.
struct CustomFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST(Log, SubscribersGetEveryLineWithItsLevel) {
  Log::SetQuiet(true);
  engine::LogCapture capture;
  Log::Info("OrvexSDK: SendCustomEvent x");
  Log::Warning("careful");
  Log::Error("broken");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].message, "OrvexSDK: SendCustomEvent x");
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[2].level, LogLevel::Error);
}

TEST(Log, ExceptionLinesNameTheFailureWithoutNamespaces) {
  Log::SetQuiet(true);
  engine::LogCapture capture;
  // The reason holds a colon of its own, so the expected message shows that the text after the
  // type name passes through whole.
  Log::Exception(std::make_exception_ptr(CustomFailure("reason: with colon")), "skyhop::Plane.Update ()");
  // An int has no what() to read, so the type name is followed by a fixed text.
  Log::Exception(std::make_exception_ptr(42), "x.y ()");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Exception);
  EXPECT_EQ(lines[0].message, "CustomFailure: reason: with colon");
  EXPECT_EQ(lines[0].stackTrace, "skyhop::Plane.Update ()");
  EXPECT_EQ(lines[1].message, "int: a failure that is not a std::exception");
}

TEST(Log, FailingOrLoggingSubscribersDoNotStopOthers) {
  Log::SetQuiet(true);
  Log::MessageReceived().Add("thrower", [](const std::string&, const std::string&, LogLevel) {
    throw std::runtime_error("subscriber broke");
  });
  int nested = 0;
  Log::MessageReceived().Add("relogger", [&nested](const std::string& m, const std::string&, LogLevel) {
    ++nested;
    Log::Info("echo of " + m);  // written, not announced again
  });
  engine::LogCapture capture;
  Log::Info("hello");
  Log::MessageReceived().Remove("thrower");
  Log::MessageReceived().Remove("relogger");
  // One Info call gives one nested call. If "echo of hello" were announced too, the relogger would
  // run again on its own echo and the capture would hold more than one line.
  EXPECT_EQ(nested, 1);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].message, "hello");
}

TEST(Log, UnhandledFailureCarriesTheFailureOrNothing) {
  Log::SetQuiet(true);
  std::vector<engine::UnhandledFailureArgs> seen;
  Log::UnhandledFailure().Add("test", [&](const engine::UnhandledFailureArgs& a) { seen.push_back(a); });
  engine::LogCapture capture;
  Log::ReportUnhandledFailure(std::make_exception_ptr(std::out_of_range("index 9")));
  // A std::string is not derived from std::exception, so the handler still runs but its failure is
  // empty.
  Log::ReportUnhandledFailure(std::make_exception_ptr(std::string("not a failure object")));
  Log::UnhandledFailure().Remove("test");
  ASSERT_EQ(seen.size(), 2u);
  ASSERT_TRUE(seen[0].failure.has_value());
  EXPECT_EQ(seen[0].failure->type, "out_of_range");
  EXPECT_EQ(seen[0].failure->message, "index 9");
  EXPECT_FALSE(seen[1].failure.has_value());
  // Reported as Error lines, not Exception lines: crash reporting listens to
  // both notifications and must not count one failure twice.
  EXPECT_EQ(capture.CountAt(LogLevel::Error), 2u);
  EXPECT_EQ(capture.CountAt(LogLevel::Exception), 0u);
}

}  // namespace

namespace {

// The log file is created fresh and private: a symbolic link at its path
// (dangling or not) is moved aside, never followed, and the file is 0600
// even under umask 000.
TEST(Log, FileIsCreatedPrivateWithoutFollowingALink) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the X's in place, so it needs a writable buffer, and `dir` may be built from
  // it only after the call.
  std::string pattern = (fs::temp_directory_path() / "skyhop-log-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path log = dir / "skyhop.log";
  const fs::path target = dir / "elsewhere.txt";
  fs::create_symlink(target, log);  // dangling
  // A zero mask takes no permission bits away, so 0600 has to come from OpenFile itself. The mask
  // belongs to the whole process and is put back before the first assertion that could leave the
  // test.
  const mode_t previousMask = ::umask(0);
  const bool opened = Log::OpenFile(log);
  ::umask(previousMask);
  ASSERT_TRUE(opened);
  Log::SetQuiet(true);
  Log::Info("a line for the file");
  Log::CloseFile();
  // The target was never created, so its presence now would mean that the file was opened through
  // the link.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "skyhop.log.previous")));
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(log)));
  struct stat st {};
  ASSERT_EQ(::stat(log.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_GT(fs::file_size(log), 0u);
  fs::remove_all(dir);
}

}  // namespace
