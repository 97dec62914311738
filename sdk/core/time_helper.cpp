#include "sdk/core/time_helper.h"

#include <chrono>

namespace orvex {
namespace {

void AppendPart(std::string& out, int64_t part) {
  if (part <= 9) out += '0';
  out += std::to_string(part);
}

}  // namespace

std::string TimeHelper::FormatTime(int64_t timeSeconds) {
  const int64_t seconds = timeSeconds < 0 ? 0 : timeSeconds;
  std::string text;
  AppendPart(text, seconds / 3600);
  text += ':';
  AppendPart(text, (seconds % 3600) / 60);
  text += ':';
  AppendPart(text, seconds % 60);
  return text;
}

// system_clock counts from the Unix epoch in UTC (C++20 guarantees it), and
// duration_cast truncates toward zero like the division it replaces.
int64_t TimeHelper::GetUnixTime() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t TimeHelper::GetTimestamp() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace orvex
