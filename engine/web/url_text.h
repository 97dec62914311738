#pragma once
// Small address helpers over libcurl's text functions.

#include <string>
#include <string_view>

namespace engine {

class UrlText {
 public:
  /// Percent-decodes `text` with libcurl's decoder ("%20" -> " "; "+" stays
  /// "+"). A malformed escape is kept as it is. Any thread.
  static std::string Unescape(std::string_view text);
  /// `url` without its query and fragment, for log lines.
  static std::string Redacted(std::string_view url);
  /// The server of an http(s) address, lower-cased "scheme://host:port" as
  /// written ("" for file:// and anything else): requests to one server share
  /// its key, so one slow server cannot take every web worker.
  static std::string ServerKey(std::string_view url);
};

}  // namespace engine
