// Crash reporting of OrvexImplementationBase: exception log entries become
// "recordCustomException" calls with the frames parsed from the stack text.
// The handlers may run on any thread: they keep no state and only reach the
// native bridge; the compiled patterns are immutable after first use.

#include <cctype>
#include <string_view>

#include "engine/signal.h"
#include "sdk/core/named_group_regex.h"
#include "sdk/core/orvex_implementation_base.h"

namespace orvex {

// SplitLines reads only the first entry, so this list must keep at least one non-empty delimiter.
const std::vector<std::string> OrvexImplementationBase::StringDelimiters = {"\n"};

namespace {

// Blank text yields an empty string, because both loops stop once begin meets end. The cast to
// unsigned char is needed since std::isspace is undefined for negative char values, which bytes
// outside ASCII can be.
std::string Trim(std::string_view text) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && space(text[begin])) ++begin;
  while (end > begin && space(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// The pattern is built on the first call; C++ initializes a local static once even when several
// threads arrive together.
const NamedGroupRegex& WithFileInfo() {
  static const NamedGroupRegex regex(OrvexImplementationBase::FrameRegexWithFileInfo);
  return regex;
}

const NamedGroupRegex& WithoutFileInfo() {
  static const NamedGroupRegex regex(OrvexImplementationBase::FrameRegexWithoutFileInfo);
  return regex;
}

// The result has at least one element, which lets ParseStackTraceString call front() unchecked:
// empty text gives one empty line, and "a\nb\n" gives "a", "b" and "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  const std::string& delimiter = OrvexImplementationBase::StringDelimiters.front();
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(delimiter, start);
    if (at == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, at - start));
    start = at + delimiter.size();
  }
}

}  // namespace

// Each call adds one pair of handlers and counts it, so that UnregisterCrashHandlers can remove as
// many pairs as were added.
void OrvexImplementationBase::RegisterFabricExceptionHandlers() {
  engine::Log::UnhandledFailure().Add(this, &OrvexImplementationBase::HandleException);
  engine::Log::MessageReceived().Add(this, &OrvexImplementationBase::HandleLog);
  ++crashHandlerSubscriptions_;
}

// The counter ends at zero, so a repeated call, or one without a prior registration, does nothing.
void OrvexImplementationBase::UnregisterCrashHandlers() {
  for (; crashHandlerSubscriptions_ > 0; --crashHandlerSubscriptions_) {
    engine::Log::UnhandledFailure().Remove(this, &OrvexImplementationBase::HandleException);
    engine::Log::MessageReceived().Remove(this, &OrvexImplementationBase::HandleLog);
  }
}

void OrvexImplementationBase::HandleException(const engine::UnhandledFailureArgs& eArgs) {
  if (!eArgs.failure) return;  // what was thrown is not a failure object
  const engine::FailureInfo& failure = *eArgs.failure;
  // Passing the Exception level takes the failure through the filter in HandleLog, so both event
  // sources share one reporting path.
  HandleLog(failure.message, failure.stackTrace, engine::LogLevel::Exception);
}

void OrvexImplementationBase::HandleLog(const std::string& message, const std::string& stackTraceString,
                                        engine::LogLevel type) {
  if (type != engine::LogLevel::Exception) return;
  // GetMessageParts returns exactly two elements on both of its paths, so the fixed indexes below
  // are valid.
  std::vector<std::string> parts = GetMessageParts(message);
  RecordCustomException(parts[0], parts[1], stackTraceString);
}

// Splits at the first colon only: "IOError: disk: full" becomes "IOError" and "disk: full".
// Without a colon the name defaults to "Exception" and the message is kept untrimmed.
std::vector<std::string> OrvexImplementationBase::GetMessageParts(const std::string& message) {
  std::size_t colon = message.find(':');
  if (colon == std::string::npos) return {"Exception", message};
  return {Trim(std::string_view(message).substr(0, colon)), Trim(std::string_view(message).substr(colon + 1))};
}

// The first line picks the pattern for the whole trace. If neither pattern matches it exactly
// once, the result is empty, whatever the later lines hold; after that, lines that yield no frame
// are skipped.
std::vector<OrderedMap<std::string>> OrvexImplementationBase::ParseStackTraceString(
    const std::string& stackTraceString) {
  std::vector<OrderedMap<std::string>> frames;
  std::vector<std::string> lines = SplitLines(stackTraceString);
  const NamedGroupRegex* pattern = nullptr;
  if (WithFileInfo().Matches(lines.front()).size() == 1) {
    pattern = &WithFileInfo();
  } else if (WithoutFileInfo().Matches(lines.front()).size() == 1) {
    pattern = &WithoutFileInfo();
  } else {
    return frames;
  }
  for (const std::string& line : lines) {
    if (std::optional<OrderedMap<std::string>> frame = ParseFrameString(*pattern, line)) {
      frames.push_back(std::move(*frame));
    }
  }
  return frames;
}

// Class and method are required, while file and line get fallbacks, so a returned frame has all
// four keys.
std::optional<OrderedMap<std::string>> OrvexImplementationBase::ParseFrameString(const NamedGroupRegex& regex,
                                                                                  const std::string& frameString) {
  std::optional<NamedGroupRegex::Match> match = regex.FirstMatch(frameString);
  if (!match) return std::nullopt;
  std::optional<std::string> className = match->Group("class");
  std::optional<std::string> method = match->Group("method");
  if (!className || !method) return std::nullopt;
  std::optional<std::string> file = match->Group("file");
  std::optional<std::string> line = match->Group("line");
  if (!file || *file == FilenameUnknownString) {
    // Without a usable file the frame is attributed to its class, line 0.
    if (file) line.reset();
    file = className;
  }
  // Covers a line number dropped above as well as a match that captured none.
  if (!line) line = std::string(1, '0');
  OrderedMap<std::string> frame;
  frame["class"] = *className;
  frame["method"] = *method;
  frame["file"] = std::move(*file);
  frame["line"] = std::move(*line);
  return frame;
}

}  // namespace orvex
