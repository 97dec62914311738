#pragma once
// Log: the process-wide log. Lines have a level, go to stderr (unless quiet)
// and to the log file of the running app, and are announced to subscribers
// of MessageReceived (crash reporting and the debug console use it). The
// UnhandledFailure notification announces failures that escaped a thread or
// terminated the process.
//
// Threading: every function may be called from any thread. Subscribers are
// called on the logging thread, after the line is written and without any
// engine lock held. A line logged from inside a subscriber is written but not
// announced again (no feedback loops).
//
// Never pass secrets (keys, tokens, passwords) to the log.

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Declared here, defined in engine/signal.h: only the files that subscribe to
// the log include it (most files only write lines).
template <class... Args>
class Signal;

/// Severity of a log line. Exception marks a failure caught by the engine
/// (a component, timer, routine or message handler that threw); its message is
/// "<FailureType>: <what>" and its stack text names where it was caught.
enum class LogLevel { Info, Warning, Error, Exception };

/// "Info", "Warning", "Error", "Exception".
const char* LogLevelName(LogLevel level);

/// The failure carried by an unhandled-failure notification.
struct FailureInfo {
  std::string type;        ///< failure type name without namespaces, e.g. "runtime_error"
  std::string message;     ///< the failure's own text (what())
  std::string stackTrace;  ///< frames, one per line ("Class.Method ()"), may be empty
};

/// Arguments of the unhandled-failure notification. `failure` is absent when
/// what was thrown is not a std::exception (nothing usable to report).
struct UnhandledFailureArgs {
  std::optional<FailureInfo> failure;
  bool isTerminating = false;  ///< the process ends after the notification
};

class Log {
 public:
  /// Writes one line at `level`. `stackTrace` may be empty.
  static void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  /// Logs a caught failure at level Exception: message "<Type>: <what>",
  /// stack text `where` (e.g. "skyhop::Plane.Update ()").
  static void Exception(const std::exception_ptr& failure, std::string_view where);

  /// Every line: (message, stack text, level).
  static Signal<const std::string&, const std::string&, LogLevel>& MessageReceived();
  /// Failures that nobody caught (see ReportUnhandledFailure).
  static Signal<const UnhandledFailureArgs&>& UnhandledFailure();

  /// Announces a failure that escaped a thread (or the process): one Error
  /// line, then the UnhandledFailure notification.
  static void ReportUnhandledFailure(const std::exception_ptr& failure, bool isTerminating = false);
  /// Installs a std::terminate handler that reports the current exception as
  /// terminating, then aborts. Idempotent.
  static void InstallTerminateHandler();

  /// Quiet: nothing on stderr (tests). The file and subscribers still get lines.
  static void SetQuiet(bool quiet);
  static bool Quiet();
  /// Starts writing lines to `file` (created or truncated; the previous file
  /// is kept as "<name>.previous"). Returns false and logs a warning when the
  /// file cannot be opened.
  static bool OpenFile(const std::filesystem::path& file);
  /// Stops writing to the file (flushes and closes it).
  static void CloseFile();

  /// Failure type name of an exception without namespaces ("runtime_error").
  static std::string FailureTypeName(const std::exception_ptr& failure);
  /// Builds the FailureInfo of `failure`, or nothing when it is not a std::exception.
  static std::optional<FailureInfo> DescribeFailure(const std::exception_ptr& failure,
                                                    std::string_view where = {});
};

}  // namespace engine
