/*
 * Writes each line to stderr and the log file, as far as each is in use, then announces it to
 * subscribers. WriteSinks does the first part under the state's mutex and lets go of it before
 * Write raises the signal, so a subscriber can log in turn; a thread-local flag keeps that inner
 * line from being announced. Failures arrive as exception_ptr and are rethrown on the spot to read
 * their type and text. ReportUnhandledFailure logs an Error line first, then raises its own
 * signal.
 */
#include "engine/log.h"
#include "engine/signal.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>
#include <typeinfo>

#include "engine/demangle.h"

namespace engine {
namespace {

// Process-wide log state. Allocated once and never freed, so no file I/O
// happens in a static destructor; App::Shutdown closes the file explicitly.
struct LogState {
  // Guards `file` and keeps the lines of different threads from mixing. It is not recursive:
  // nothing that logs may run while it is held.
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::atomic<bool> quiet{false};
  std::atomic<bool> terminateInstalled{false};
  Signal<const std::string&, const std::string&, LogLevel> messageReceived;
  Signal<const UnhandledFailureArgs&> unhandledFailure;
};

LogState& State() {
  // Built on first use, so code that runs during static initialization can log too.
  static LogState* state = new LogState;
  return *state;
}

// Set while this thread announces a line, so lines logged by subscribers are
// written but not announced again.
thread_local bool announcing = false;

std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  // Taken from the same `now` as the seconds: 1500 ms after the epoch gives second 1 and .500.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

void WriteSinks(LogState& state, LogLevel level, std::string_view message,
                std::string_view stackTrace) {
  std::lock_guard lock(state.mutex);
  if (!state.quiet.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
    if (!stackTrace.empty()) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
  }
  if (state.file) {
    const std::string stamp = Timestamp();
    std::fprintf(state.file, "%s [%s] %.*s\n", stamp.c_str(), LogLevelName(level),
                 static_cast<int>(message.size()), message.data());
    if (!stackTrace.empty()) {
      std::fprintf(state.file, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
    // Flushed per line, because std::abort need not write out stdio buffers and the lines before
    // it would be lost.
    std::fflush(state.file);
  }
}

// "std::runtime_error" -> "runtime_error"; namespaces of template arguments stay.
std::string WithoutNamespace(const std::string& name) {
  // The search stops at '<', so in `a::Box<b::Item>` the last "::" found is the one after `a`,
  // giving `Box<b::Item>`.
  const std::size_t angle = name.find('<');
  const std::string_view head = std::string_view(name).substr(0, angle);
  const std::size_t colons = head.rfind("::");
  return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
  }
  return "Info";
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
  LogState& state = State();
  WriteSinks(state, level, message, stackTrace);
  // Checked before the strings are copied, so a line nobody listens to costs no copies. The flag
  // is per thread: lines of other threads are still announced.
  if (announcing || !state.messageReceived.HasSubscribers()) return;
  announcing = true;
  const std::string text(message);
  const std::string stack(stackTrace);
  state.messageReceived.RaiseGuarded(
      [&state](const std::exception_ptr& failure) {
        // A failing subscriber must not take the logging thread down; say so
        // once on the sinks (not announced: we are inside the announcement).
        WriteSinks(state, LogLevel::Error,
                   "Log: a log-message subscriber failed: " + Log::FailureTypeName(failure), {});
      },
      text, stack, level);
  announcing = false;
}

void Log::Exception(const std::exception_ptr& failure, std::string_view where) {
  std::string message = FailureTypeName(failure);
  try {
    // Rethrowing a null pointer is undefined, so a null failure is logged as just
    // "UnknownFailure".
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    message += ": ";
    message += e.what();
  } catch (...) {
    message += ": a failure that is not a std::exception";
  }
  Write(LogLevel::Exception, message, where);
}

Signal<const std::string&, const std::string&, LogLevel>& Log::MessageReceived() {
  return State().messageReceived;
}

Signal<const UnhandledFailureArgs&>& Log::UnhandledFailure() { return State().unhandledFailure; }

std::string Log::FailureTypeName(const std::exception_ptr& failure) {
  if (!failure) return "UnknownFailure";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    // typeid on the reference gives the type actually thrown, not std::exception.
    return WithoutNamespace(Demangle(typeid(e).name()));
  } catch (...) {
    // Asked inside the handler, where the exception is still the current one; this way a thrown
    // int gets a name too.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? WithoutNamespace(Demangle(type->name())) : "UnknownFailure";
  }
}

std::optional<FailureInfo> Log::DescribeFailure(const std::exception_ptr& failure,
                                                std::string_view where) {
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return FailureInfo{WithoutNamespace(Demangle(typeid(e).name())), e.what(), std::string(where)};
  } catch (...) {
    return std::nullopt;
  }
}

void Log::ReportUnhandledFailure(const std::exception_ptr& failure, bool isTerminating) {
  UnhandledFailureArgs args;
  args.failure = DescribeFailure(failure);
  args.isTerminating = isTerminating;
  if (args.failure) {
    Error("Unhandled failure: " + args.failure->type + ": " + args.failure->message);
  } else {
    Error("Unhandled failure of an unknown kind");
  }
  LogState& state = State();
  state.unhandledFailure.RaiseGuarded(
      [&state](const std::exception_ptr& inner) {
        // Goes to the sinks directly, so this failure is reported without raising another signal.
        WriteSinks(state, LogLevel::Error,
                   "Log: an unhandled-failure subscriber failed: " + FailureTypeName(inner), {});
      },
      args);
}

void Log::InstallTerminateHandler() {
  // exchange returns the old value, so of two threads racing here only one installs the handler.
  if (State().terminateInstalled.exchange(true)) return;
  std::set_terminate([] {
    // current_exception is null if std::terminate was called with no exception in flight; the line
    // then speaks of an unknown kind.
    ReportUnhandledFailure(std::current_exception(), true);
    // A terminate handler must not return.
    std::abort();
  });
}

void Log::SetQuiet(bool quiet) { State().quiet.store(quiet); }
bool Log::Quiet() { return State().quiet.load(); }

bool Log::OpenFile(const std::filesystem::path& file) {
  LogState& state = State();
  std::FILE* opened = nullptr;
  {
    std::lock_guard lock(state.mutex);
    if (state.file) {
      std::fclose(state.file);
      state.file = nullptr;
    }
    // The previous run's log (or whatever sits at the path, a symbolic link
    // included: symlink_status does not follow it) is moved aside; the new
    // file is then created, never opened through a link, and private to the
    // user whatever the umask.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
      std::filesystem::path previous = file;
      previous += ".previous";
      // A failed rename shows up below: the old file still holds the name, and O_EXCL makes the
      // open fail.
      std::filesystem::rename(file, previous, ec);
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      opened = ::fdopen(fd, "w");
      // On success the stream owns fd and fclose closes it; otherwise it is still ours to close.
      if (!opened) ::close(fd);
    }
    state.file = opened;
  }
  if (!opened) {
    // Logged after the locked block, since writing a line takes the mutex again.
    Warning("Log: cannot open the log file " + file.string() + "; logging without a file");
    return false;
  }
  return true;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // A second call finds null and does nothing; later lines go on without the file.
  if (state.file) {
    std::fclose(state.file);
    state.file = nullptr;
  }
}

}  // namespace engine
