/*
 * Ties a request handle to a transfer on the app's worker pool through one shared State. Start
 * fills the State and submits work that calls RunTransfer on a worker; the finish it returns later
 * stores the response on the main thread, marks the request done and completes its Completion. The
 * accessors read that State, so copies of a handle see the same progress and result.
 */
#include "engine/web/web_request.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/web/curl_transfer.h"
#include "engine/web/url_text.h"
#include "engine/web/web_requests.h"

namespace engine {

// Held by the handles and by the submitted work, so a transfer goes on after the last handle is
// gone. The url, headOnly and options are set before Submit and only read afterwards; while the
// transfer runs, the worker and the main thread communicate through the two atomics.
struct WebRequest::State {
  std::string url;
  bool headOnly = false;
  WebRequestOptions options;
  std::atomic<float> progress{0.0f};
  std::atomic<bool> abort{false};
  // Main thread only: set when the request finishes.
  bool done = false;
  WebResponse response;
  Completion completion;
};

const char* WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
  }
  return "InProgress";
}

std::optional<std::string> WebResponse::Header(std::string_view name) const {
  // The first match wins when a header is repeated. Lengths are compared first, so std::equal
  // cannot read past the end of `name`.
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return value;
    }
  }
  return std::nullopt;
}

WebRequest WebRequest::Get(std::string url, WebRequestOptions options) {
  return Start(std::move(url), false, options);
}

WebRequest WebRequest::Head(std::string url, WebRequestOptions options) {
  return Start(std::move(url), true, options);
}

WebRequest WebRequest::Start(std::string url, bool headOnly, WebRequestOptions options) {
  auto state = std::make_shared<State>();
  state->url = std::move(url);
  state->headOnly = headOnly;
  state->options = options;
  const char* method = headOnly ? "HEAD" : "GET";
  App* app = App::CurrentOrNull();
  if (app == nullptr || !app->IsPlaying()) {
    // Without a playing app no worker would pick the request up, so it is returned already
    // finished and failed.
    state->done = true;
    state->response.result = WebResult::ConnectionError;
    state->response.error = "no running app";
    state->completion.Complete();
    Log::Warning(std::string("WebRequest: ") + method + " " + UrlText::Redacted(state->url) + " failed: no running app");
    return WebRequest(state);
  }
  WebRequests::Of(*app).Submit([state, method](const std::atomic<bool>& cancel) -> WebRequests::Finish {
    // Collected in a local, not in the State, because the main thread may read state->response at
    // any time before the finish runs.
    WebResponse response =
        RunTransfer(state->url, state->headOnly, state->options, cancel, &state->abort, state->progress);
    // The app is shutting down: with no finish, the request stays InProgress and its Completion is
    // not completed.
    if (cancel.load()) return nullptr;
    return [state, method, response = std::move(response)]() mutable {
      if (response.result != WebResult::Success) {
        Log::Warning(std::string("WebRequest: ") + method + " " + UrlText::Redacted(state->url) +
                     " failed: " + response.error);
      }
      // The response and `done` are set before Complete(), so a routine that waited finds the
      // final result.
      state->response = std::move(response);
      state->done = true;
      state->completion.Complete();
    };
  }, UrlText::ServerKey(state->url));
  return WebRequest(state);
}

const std::string& WebRequest::Url() const { return state_->url; }
bool WebRequest::IsDone() const { return state_->done; }
// Reports InProgress until the finish has run, even when the worker has already ended the
// transfer.
WebResult WebRequest::Result() const { return state_->done ? state_->response.result : WebResult::InProgress; }
long WebRequest::ResponseCode() const { return state_->response.responseCode; }
std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  return state_->response.Header(name);
}
// The reference points into the shared State, so it is valid only while some copy of the request
// or its pending work keeps that alive.
const std::vector<uint8_t>& WebRequest::Data() const { return state_->response.body; }
std::string WebRequest::Text() const {
  return std::string(state_->response.body.begin(), state_->response.body.end());
}
const std::string& WebRequest::Error() const { return state_->response.error; }
float WebRequest::Progress() const { return state_->done ? 1.0f : state_->progress.load(std::memory_order_relaxed); }
// Only sets a flag that the transfer polls. The request becomes done later, when its finish runs,
// and may still succeed if the transfer ended first.
void WebRequest::Abort() { state_->abort.store(true); }
Completion WebRequest::Done() const { return state_->completion; }

}  // namespace engine
