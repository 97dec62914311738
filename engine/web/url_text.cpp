/*
 * Works on addresses as plain text, without validating them or touching shared state. ServerKey's
 * result is what WebRequests uses to count the running work of one server.
 */
#include "engine/web/url_text.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace engine {

std::string UrlText::Unescape(std::string_view text) {
  // An empty view must not reach libcurl, which takes length 0 as a request to call strlen; longer
  // text than an int can count is returned undecoded.
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return std::string(text);
  int length = 0;
  // A null handle is allowed since libcurl 7.82.
  char* decoded = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
  if (decoded == nullptr) return std::string(text);
  // Built from the returned length, so a decoded "%00" does not cut the text short.
  std::string out(decoded, static_cast<std::size_t>(length));
  curl_free(decoded);
  return out;
}

std::string UrlText::Redacted(std::string_view url) {
  const std::size_t cut = url.find_first_of("?#");
  return std::string(url.substr(0, cut));
}

std::string UrlText::ServerKey(std::string_view url) {
  std::string lower;
  lower.reserve(std::min<std::size_t>(url.size(), 512));
  for (char c : url.substr(0, 512)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::size_t start = 0;
  if (lower.rfind("http://", 0) == 0) start = 7;
  else if (lower.rfind("https://", 0) == 0) start = 8;
  else return "";
  const std::size_t end = lower.find_first_of("/?#", start);
  std::string key = lower.substr(0, end);
  // Credentials before an "@" are not part of the server.
  if (const std::size_t at = key.rfind('@'); at != std::string::npos && at >= start) key.erase(start, at + 1 - start);
  return key;
}

}  // namespace engine
