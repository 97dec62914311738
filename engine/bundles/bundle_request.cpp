/*
 * Gets a bundle in two stages that share one State. Get queues a worker job that runs Fetch, which
 * tries the cache, then the network, and gathers the result in an Outcome. The closure the job
 * returns then logs and moves that Outcome into the State on the main thread. The url, version and
 * crc are set before the job is queued and only read afterwards, and progress is atomic, so the
 * State needs no lock. The job holds the State too, so dropping every handle does not pull it away
 * from the worker.
 */
#include "engine/bundles/bundle_request.h"

#include <atomic>
#include <span>

#include "engine/app.h"
#include "engine/bundles/bundles.h"
#include "engine/bundles/content_hash.h"
#include "engine/log.h"
#include "engine/web/curl_transfer.h"
#include "engine/web/url_text.h"
#include "engine/web/web_requests.h"

namespace engine {

struct BundleRequest::State {
  std::string url;
  Hash128 version;
  uint32_t crc = 0;
  std::atomic<float> progress{0.0f};
  // Main thread only, set when finished.
  bool done = false;
  bool fromCache = false;
  std::shared_ptr<Bundle> bundle;
  std::string error;
  Completion completion;
};

namespace {

// The worker's result, kept apart from State so that the worker writes no main-thread field. Fetch
// returns it with either a bundle or an error, never both; warnings can accompany either.
struct Outcome {
  std::shared_ptr<Bundle> bundle;
  bool fromCache = false;
  std::string error;
  /// Lines for the log, written on the main thread when the request finishes.
  std::vector<std::string> warnings;
};

Outcome Fetch(BundleRequest::State& state, const BundleCache& cache, const BundleLimits& limits,
              const std::atomic<bool>& cancel) {
  Outcome outcome;
  std::string why;
  if (std::optional<std::vector<uint8_t>> cached = cache.Read(state.url, state.version, limits.maxBundleBytes)) {
    if (auto bundle = Bundle::FromBytes(std::move(*cached), limits, &why, &outcome.warnings)) {
      outcome.bundle = std::move(bundle);
      outcome.fromCache = true;
      return outcome;
    }
    outcome.warnings.push_back("BundleRequest: the cached copy of " + UrlText::Redacted(state.url) +
                               " is unusable (" + why + "); downloading it again");
    // Removed before the download starts, so the bad copy is gone even if the download then fails.
    cache.Remove(state.url, state.version);
  }
  WebRequestOptions options;
  options.maxBytes = limits.maxBundleBytes;
  options.timeoutSeconds = 300;
  WebResponse response = RunTransfer(state.url, false, options, cancel, nullptr, state.progress);
  if (response.result != WebResult::Success) {
    outcome.error = "download failed: " + response.error;
    return outcome;
  }
  if (state.crc != 0 && ComputeCrc32(response.body) != state.crc) {
    outcome.error = "the download does not match its CRC-32";
    return outcome;
  }
  // FromBytes takes over the body, so this copy has to be made before the move below.
  std::vector<uint8_t> bytes = response.body;  // kept for the cache
  std::shared_ptr<Bundle> bundle = Bundle::FromBytes(std::move(response.body), limits, &why, &outcome.warnings);
  if (!bundle) {
    outcome.error = "not a usable bundle: " + why;
    return outcome;
  }
  // Storing comes after parsing, so bytes that are no usable bundle never reach the cache. A
  // failed store costs only a warning, as the bundle is already in memory. Testing IsValid first
  // spares an unversioned request that warning.
  if (state.version.IsValid() && !cache.Store(state.url, state.version, bytes, &why)) outcome.warnings.push_back(why);
  outcome.bundle = std::move(bundle);
  return outcome;
}

}  // namespace

BundleRequest BundleRequest::Get(std::string url, Hash128 version, uint32_t crc) {
  auto state = std::make_shared<State>();
  state->url = std::move(url);
  state->version = version;
  state->crc = crc;
  App* app = App::CurrentOrNull();
  // Without a playing app the request finishes here, before Get returns, so a caller that waits on
  // it finds it already complete.
  if (app == nullptr || !app->IsPlaying()) {
    state->done = true;
    state->error = "no running app";
    state->completion.Complete();
    Log::Warning("BundleRequest: " + UrlText::Redacted(state->url) + " failed: no running app");
    return BundleRequest(state);
  }
  Bundles& bundles = Bundles::Of(*app);
  // Copies: the worker never reads the app's settings while they may change.
  BundleCache cache = bundles.Cache();
  BundleLimits limits = bundles.Limits();
  WebRequests::Of(*app).Submit([state, cache, limits](const std::atomic<bool>& cancel) -> WebRequests::Finish {
    Outcome outcome = Fetch(*state, cache, limits, cancel);
    if (cancel.load()) return nullptr;
    return [state, outcome = std::move(outcome)]() mutable {
      for (const std::string& line : outcome.warnings) Log::Warning(line);
      if (!outcome.bundle) {
        Log::Warning("BundleRequest: " + UrlText::Redacted(state->url) + " failed: " + outcome.error);
      }
      // The results go in before done and Complete, so code that reacts to either finds the bundle
      // or the error in place.
      state->bundle = std::move(outcome.bundle);
      state->fromCache = outcome.fromCache;
      state->error = std::move(outcome.error);
      state->done = true;
      state->completion.Complete();
    };
  }, UrlText::ServerKey(state->url));
  return BundleRequest(state);
}

const std::string& BundleRequest::Url() const { return state_->url; }
bool BundleRequest::IsDone() const { return state_->done; }
std::shared_ptr<Bundle> BundleRequest::GetBundle() const { return state_->done ? state_->bundle : nullptr; }
const std::string& BundleRequest::Error() const { return state_->error; }
bool BundleRequest::FromCache() const { return state_->fromCache; }
float BundleRequest::Progress() const {
  // A usable cached copy never reaches RunTransfer, so its progress goes from 0 straight to 1. A
  // failed request also reports 1.
  return state_->done ? 1.0f : state_->progress.load(std::memory_order_relaxed);
}
Completion BundleRequest::Done() const { return state_->completion; }

}  // namespace engine
