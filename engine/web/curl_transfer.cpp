/*
 * Runs one libcurl transfer to its end on the calling thread and turns the outcome into a
 * WebResponse. A Transfer on RunTransfer's stack is the user pointer of three callbacks: OnHeader
 * and OnBody fill the response through it, while OnProgress publishes the fraction received and
 * polls the stop flags. OnBody and OnProgress can end the transfer early through their return
 * values. RunTransfer then maps the limit flag, the curl code and the HTTP status to one
 * WebResult.
 */
#include "engine/web/curl_transfer.h"

#include <curl/curl.h>

#include <cctype>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

// Borrowed pointers that must stay valid until curl_easy_perform returns. Only `abort` may be
// null; the callbacks use the others unchecked.
struct Transfer {
  WebResponse* response;
  std::size_t maxBytes;
  bool overLimit = false;
  const std::atomic<bool>* cancel;
  const std::atomic<bool>* abort;
  std::atomic<float>* progress;
};

// The size is tested before appending, so the body never grows past maxBytes. With a limit of 100
// and 90 bytes held, a chunk of 10 is taken and a chunk of 20 is refused whole.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (t->response->body.size() + bytes > t->maxBytes) {
    t->overLimit = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  t->response->body.insert(t->response->body.end(), data, data + bytes);
  return bytes;
}

// Also strips the CR LF that libcurl leaves at the end of each header line.
std::string Trim(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string_view line(data, bytes);
  // Each answer (a redirect, then the final one) starts with a status line:
  // keep only the headers of the last answer.
  if (line.rfind("HTTP/", 0) == 0) {
    t->response->headers.clear();
    return bytes;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return bytes;
  // Headers past the 256th are dropped, but the full byte count is still returned, because any
  // other value would make libcurl fail the transfer.
  if (t->response->headers.size() < 256) {
    t->response->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // libcurl passes 0 while the size is unknown; progress then keeps its last value and the
  // division is avoided.
  if (downloadTotal > 0) {
    const double fraction = static_cast<double>(downloadNow) / static_cast<double>(downloadTotal);
    t->progress->store(static_cast<float>(std::min(1.0, std::max(0.0, fraction))), std::memory_order_relaxed);
  }
  const bool stop = t->cancel->load(std::memory_order_relaxed) ||
                    (t->abort != nullptr && t->abort->load(std::memory_order_relaxed));
  // A non-zero return makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK.
  return stop ? 1 : 0;
}

// Several workers may start their first transfer at the same moment; call_once lets one initialize
// libcurl while the others wait for it.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WebResponse RunTransfer(const std::string& url, bool headOnly, const WebRequestOptions& options,
                        const std::atomic<bool>& cancel, const std::atomic<bool>* abort,
                        std::atomic<float>& progress) {
  GlobalInit();
  WebResponse response;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.result = WebResult::ConnectionError;
    response.error = "the web library could not start a transfer";
    return response;
  }
  Transfer transfer{&response, options.maxBytes, false, &cancel, abort, &progress};
  char errorText[CURL_ERROR_SIZE] = {0};
  // Zero, negative, NaN and infinite timeouts fall back to 60000 ms, and larger ones are capped at
  // a day: 100000 s becomes 86400000 ms.
  const long timeoutMs =
      static_cast<long>(std::isfinite(options.timeoutSeconds) && options.timeoutSeconds > 0
                            ? std::min(options.timeoutSeconds, 86400.0) * 1000.0
                            : 60000.0);

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which does not work in a process with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Connecting gets at most 15 s of the whole: a 60 s timeout gives 15000 ms here, a 5 s timeout
  // gives 5000 ms.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 15000L));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  // libcurl counts the stall time in whole seconds and 0 turns the check off, so values below 1
  // leave it unset.
  if (std::isfinite(options.stallSeconds) && options.stallSeconds >= 1.0 && options.stallBytesPerSecond > 0) {
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, options.stallBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::min(options.stallSeconds, 86400.0)));
  }
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "SkyhopPlane/1.0");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Without this OnProgress is not called, and neither stop flag would have an effect.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (headOnly) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    // Refuses a body whose announced size is over the limit before it is read; OnBody covers sizes
    // not known in advance. A HEAD skips this, so the size of a larger file can still be asked
    // for.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  }

  const CURLcode code = curl_easy_perform(curl);
  // Must come before the cleanup, which frees the handle that holds the status.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
  curl_easy_cleanup(curl);

  // Tested first because a refusal by OnBody reaches this point as a plain CURLE_WRITE_ERROR,
  // which the generic branch would report as a ConnectionError.
  if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    response.result = WebResult::DataProcessingError;
    response.error = "the answer is larger than the limit of " + std::to_string(options.maxBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.result = WebResult::ConnectionError;
    response.error = "aborted";
  } else if (code != CURLE_OK) {
    response.result = WebResult::ConnectionError;
    response.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
  } else if (response.responseCode >= 400) {
    response.result = WebResult::ProtocolError;
    response.error = "HTTP status " + std::to_string(response.responseCode);
  } else {
    response.result = WebResult::Success;
  }
  // A failed transfer keeps its status, headers and error but no partial body; the page sent with
  // a 404 is dropped too.
  if (response.result != WebResult::Success) response.body.clear();
  progress.store(1.0f, std::memory_order_relaxed);
  return response;
}

}  // namespace engine
