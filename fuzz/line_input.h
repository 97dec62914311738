#pragma once
// Input of the line-language targets: the fuzz input split into lines (at
// most `most` of them), each line as the console gets it, except that a
// {"frames": n} or {"advance": s} line asks for at most two frames (a script may rightly run for minutes;
// a fuzz input must take milliseconds).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace fuzzing {

inline std::string Bounded(std::string line) {
  if (line.find("frames") == std::string::npos && line.find("advance") == std::string::npos) return line;
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(line, nullptr, false);
  if (!json.is_object()) return line;
  bool changed = false;
  if (auto frames = json.find("frames"); frames != json.end() && frames->is_number() && *frames > 2) {
    *frames = 2;
    changed = true;
  }
  if (auto advance = json.find("advance"); advance != json.end() && advance->is_number() && *advance > 0.03) {
    *advance = 0.03;
    changed = true;
  }
  return changed ? json.dump() : line;
}

inline std::vector<std::string> Lines(std::string_view input, std::size_t most = 12) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= input.size() && lines.size() < most) {
    std::size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    lines.push_back(Bounded(std::string(input.substr(at, end - at))));
    at = end + 1;
  }
  return lines;
}

}  // namespace fuzzing
