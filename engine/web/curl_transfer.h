#pragma once
// RunTransfer: one blocking libcurl transfer, for the worker threads of
// WebRequests (web requests and bundle downloads). Never call it on the main
// thread.

#include <atomic>
#include <string>

#include "engine/web/web_request.h"

namespace engine {

/// Fetches `url` (GET, or HEAD with `headOnly`) with the safety settings of
/// WebRequest: http, https and file only, redirects to http(s) only, TLS
/// verification on, at most `options.maxBytes` of body. `progress` receives
/// received / expected bytes (when the size is known). Setting `cancel` (or
/// `abort`, when given) makes the transfer end as a ConnectionError
/// ("aborted"). Never throws.
WebResponse RunTransfer(const std::string& url, bool headOnly, const WebRequestOptions& options,
                        const std::atomic<bool>& cancel, const std::atomic<bool>* abort,
                        std::atomic<float>& progress);

}  // namespace engine
