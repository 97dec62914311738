#pragma once
// Runs the wire console over input lines, with a fresh bridge before and
// after, and hands back its output lines parsed: what the console tests of
// every SDK area check against.

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/runtime_testing.h"
#include "script/wire_console.h"

namespace orvex::wiretest {

using Json = nlohmann::ordered_json;

/// The output lines of a console fed `lines`, parsed; lines that have any of
/// the members named in `leftOut` (such as "log") are left out.
inline std::vector<Json> ConsoleOutput(const std::vector<std::string>& lines,
                                       std::initializer_list<std::string_view> leftOut = {}) {
  bridge::testing::ResetRuntime();
  std::ostringstream out;
  {
    wire::WireConsole console(out);
    for (const std::string& line : lines) console.HandleLine(line);
  }
  bridge::testing::ResetRuntime();
  std::vector<Json> parsed;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    Json value = Json::parse(line);
    bool kept = true;
    for (std::string_view member : leftOut) kept = kept && !value.contains(member);
    if (kept) parsed.push_back(std::move(value));
  }
  return parsed;
}

}  // namespace orvex::wiretest
