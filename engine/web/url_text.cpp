/*
 * Decodes percent escapes through libcurl and shortens addresses for log lines, returning new
 * strings in both cases.
 */
#include "engine/web/url_text.h"

#include <curl/curl.h>

#include <climits>

namespace engine {

std::string UrlText::Unescape(std::string_view text) {
  // curl takes a length of 0 as a request to call strlen, and a string_view need not be
  // terminated; the length must also fit an int.
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return std::string(text);
  int length = 0;
  // A null handle is allowed since libcurl 7.82.
  char* decoded = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
  if (decoded == nullptr) return std::string(text);
  // Uses the reported length because "%00" decodes to a zero byte inside the text.
  std::string out(decoded, static_cast<std::size_t>(length));
  curl_free(decoded);
  return out;
}

std::string UrlText::Redacted(std::string_view url) {
  const std::size_t cut = url.find_first_of("?#");
  // With no match, cut is npos and the whole address is kept.
  return std::string(url.substr(0, cut));
}

}  // namespace engine
