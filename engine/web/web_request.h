#pragma once
// WebRequest: one HTTP(S) or file:// request (GET, or HEAD for the headers
// only) over libcurl. The transfer runs on a worker thread of the app's
// WebRequests system and finishes on the main thread: the result fields below
// change only there, in the systems step of a frame, and the request's
// Completion is completed then, so a routine can wait for it:
//
//   engine::WebRequest head = engine::WebRequest::Head(url);
//   co_await head;                    // resumes on the main thread
//   if (head.Result() == engine::WebResult::Success)
//     size += std::stoll(head.GetResponseHeader("Content-Length").value_or("0"));
//
// Only http://, https:// and file:// addresses are fetched; redirects may go to
// http:// and https:// only. TLS certificates and host names are verified.
// A body larger than `maxBytes` fails the request (DataProcessingError).
// Failures are one Warning line each; addresses are logged without their
// query and fragment (they may carry tokens).
//
// Copies share one request. Main thread only, except Progress() (any thread).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/completion.h"

namespace engine {

/// How a request ended.
enum class WebResult {
  InProgress,           ///< not finished yet
  Success,              ///< transferred; for http(s) a status below 400
  ConnectionError,      ///< no answer: bad address, refused, timeout, TLS failure, aborted
  ProtocolError,        ///< the server answered with a status of 400 or more
  DataProcessingError,  ///< the answer could not be used (larger than the limit)
};

/// "InProgress", "Success", ...
const char* WebResultName(WebResult result);

struct WebRequestOptions {
  /// Largest body accepted, bytes.
  std::size_t maxBytes = 64u * 1024u * 1024u;
  /// Whole transfer, seconds (connecting included).
  double timeoutSeconds = 60.0;
  /// A transfer that moves less than `stallBytesPerSecond` for this many
  /// seconds (a server that accepted and went silent) ends as a
  /// ConnectionError long before the whole-transfer timeout.
  double stallSeconds = 20.0;
  long stallBytesPerSecond = 1;
};

/// What a finished transfer produced (also used by the bundle downloads).
struct WebResponse {
  WebResult result = WebResult::InProgress;
  long responseCode = 0;  ///< HTTP status (0 for file://)
  /// Response headers of the last answer (after redirects), in order.
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<uint8_t> body;
  std::string error;  ///< why it failed ("" on success)

  /// The value of the header `name` (case-insensitive), or nothing.
  std::optional<std::string> Header(std::string_view name) const;
};

class WebRequest {
 public:
  /// Starts a GET of `url` (the body is kept).
  static WebRequest Get(std::string url, WebRequestOptions options = {});
  /// Starts a HEAD of `url` (headers only; a file:// address reports its size
  /// as "Content-Length").
  static WebRequest Head(std::string url, WebRequestOptions options = {});

  const std::string& Url() const;
  /// True once the request finished (main thread).
  bool IsDone() const;
  /// InProgress until done.
  WebResult Result() const;
  long ResponseCode() const;
  /// Header `name` of the answer (case-insensitive), or nothing.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  /// The body (GET); empty for HEAD and failures.
  const std::vector<uint8_t>& Data() const;
  /// The body as text.
  std::string Text() const;
  /// Why it failed ("" on success or while running).
  const std::string& Error() const;
  /// Download progress in [0, 1]: received / expected bytes while the size
  /// is known, 1 once done. Any thread.
  float Progress() const;
  /// Asks the transfer to stop; it ends as a ConnectionError ("aborted").
  void Abort();

  /// Completed when the request has finished (on the main thread).
  Completion Done() const;
  /// Lets a routine `co_await` the request itself.
  operator Completion() const { return Done(); }

  struct State;

 private:
  explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static WebRequest Start(std::string url, bool headOnly, WebRequestOptions options);
  std::shared_ptr<State> state_;
};

}  // namespace engine
