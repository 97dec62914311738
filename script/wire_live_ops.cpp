// Wire operations of live operations: the built-in daily-bonus screen,
// tiered-event overviews, deep-link parameters, and the engine's web
// requests and asset bundles that the daily bonus (and the game's bundle
// downloads) are built on. The native calls themselves (RequestDailyBonus,
// RequestTieredEvents, ClaimToken, ...) are in the call table.

#include <chrono>
#include <string>
#include <thread>

#include "engine/app.h"
#include "engine/bundles/bundle_request.h"
#include "engine/bundles/bundles.h"
#include "engine/bundles/content_hash.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/web/url_text.h"
#include "engine/web/web_request.h"
#include "engine/web/web_requests.h"
#include "sdk/live_ops/daily_bonus_helper.h"
#include "sdk/live_ops/deep_link_params.h"
#include "sdk/live_ops/tiered_event_records.h"
#include "script/wire_values.h"

namespace wire {
namespace {

// Looks the app up again on each call, so no reference outlives the app between operations.
// dynamic_cast of a null pointer yields null, so a missing app and an app of another kind end in
// the same ArgError.
engine::HeadlessApp& App() {
  auto* app = dynamic_cast<engine::HeadlessApp*>(engine::App::CurrentOrNull());
  if (app == nullptr) throw ArgError("no headless app is running");
  return *app;
}

/// Runs frames until `done()` or `seconds` of real time passed (web work
/// runs on worker threads in real time, frames are instant here).
/// Runs frames until `done`, for at most `seconds` of real time. While web
/// work is still in flight no frame runs (only real time passes): what the
/// output shows then depends on the steps of the work, never on how fast a
/// transfer is (a slow machine must not see a game-time report creep in).
bool RunFramesUntil(const std::function<bool()>& done, double seconds) {
  engine::HeadlessApp& app = App();
  engine::WebRequests& requests = engine::WebRequests::Of(app);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (requests.InFlight() > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    app.RunFrame();
  }
  return true;
}

// Reads an optional timeout: a missing or null argument gives 30 seconds, and both 0 and 600 are
// accepted. The first test is written as a negated >= so that NaN, for which every comparison is
// false, is refused too.
double TimeoutArg(const OpCall& c, std::size_t i) {
  const double seconds = c.Arg(i).is_null() ? 30.0 : c.Double(i);
  if (!(seconds >= 0) || seconds > 600) throw ArgError("argument " + std::to_string(i) + " of " + c.name + " must be 0 to 600 seconds");
  return seconds;
}

// Turns a missing helper into a script error naming the operation, so the show, close and collect
// handlers can use the reference directly. The other daily-bonus operations use static members and
// do not pass through here.
orvex::DailyBonusHelper& Helper(const OpCall& c) {
  orvex::DailyBonusHelper* helper = orvex::DailyBonusHelper::Current();
  if (helper == nullptr) throw ArgError(c.name + ": no DailyBonusHelper yet (the bonus was not reported available)");
  return *helper;
}

// An empty reference becomes JSON null, which a script can tell apart from an object whose name is
// an empty string.
Json ObjectName(const engine::Ref<engine::GameObject>& object) {
  return object ? Json(object->Name()) : Json();
}

// Summarizes a finished request. Just two headers are copied, and one the answer lacks is left out
// rather than set to null. The body is given as its size in bytes, and an empty error text becomes
// null.
Json WebResultJson(const engine::WebRequest& request) {
  Json headers = Json::object();
  if (auto length = request.GetResponseHeader("Content-Length")) headers["Content-Length"] = *length;
  if (auto type = request.GetResponseHeader("Content-Type")) headers["Content-Type"] = *type;
  return Json{{"result", engine::WebResultName(request.Result())},
              {"responseCode", request.ResponseCode()},
              {"headers", std::move(headers)},
              {"bytes", request.Data().size()},
              {"error", request.Error().empty() ? Json() : Json(request.Error())}};
}

// Chooses the bundle version for a url. Without an explicit hash the version is computed from the
// url text, so BundleCache.IsVersionCached and BundleRequest.Get agree on the version when both
// leave the argument out.
engine::Hash128 VersionArg(const OpCall& c, std::size_t i, const std::string& url) {
  if (c.Arg(i).is_null()) return engine::ComputeHash128(url);
  std::optional<engine::Hash128> parsed = engine::Hash128::TryParse(c.RequiredText(i));
  if (!parsed) throw ArgError("argument " + std::to_string(i) + " of " + c.name + " must be 32 hexadecimal digits or null");
  return *parsed;
}

void WebOp(const OpCall& c, bool head) {
  const std::string url = c.RequiredText(0);
  engine::WebRequest request = head ? engine::WebRequest::Head(url) : engine::WebRequest::Get(url);
  // The lambda refers to the local request, which stays in place for the whole wait. On a timeout
  // the request is aborted before the error is raised, because no one will read its answer.
  if (!RunFramesUntil([&] { return request.IsDone(); }, TimeoutArg(c, 1))) {
    request.Abort();
    throw ArgError(c.name + ": no answer in time");
  }
  c.Result(WebResultJson(request));
}

// JSON object keys must be strings, so the ids are converted: the event with id 7 is stored under
// "7". Events and progress use the same key form, so a script can match them by id.
Json OverviewJson(const orvex::TieredEventsOverview& overview) {
  Json events = Json::object();
  for (const auto& [id, event] : overview.tieredEvents) events[std::to_string(id)] = ToJson(event);
  Json progress = Json::object();
  for (const auto& [id, p] : overview.progress) progress[std::to_string(id)] = ToJson(p);
  return Json{{"tieredEvents", std::move(events)}, {"progress", std::move(progress)}};
}

// Built during static initialization, possibly before an app exists. App() and Helper() are
// therefore called inside the handlers, when an operation runs, and not while the table is filled.
const OpRegistration kLiveOps({
    // ---- the built-in daily-bonus screen ----
    {"DailyBonusHelper.ShowDailyBonus", [](const OpCall& c) { Helper(c).ShowDailyBonus(); }},
    {"DailyBonusHelper.CloseDailyBonus", [](const OpCall& c) { Helper(c).CloseDailyBonus(); }},
    {"DailyBonusHelper.CollectDailyBonusReward", [](const OpCall& c) { Helper(c).CollectDailyBonusReward(); }},
    {"DailyBonusHelper.BonusAvailable", [](const OpCall& c) { orvex::DailyBonusHelper::BonusAvailable(c.RequiredText(0)); }},
    {"DailyBonusHelper.DailyBonus", [](const OpCall& c) { c.Result(ToJson(orvex::DailyBonusHelper::DailyBonus)); }},
    {"DailyBonusHelper.OrvexDailyBonus",
     [](const OpCall& c) { c.Result(ObjectName(orvex::DailyBonusHelper::OrvexDailyBonus)); }},
    {"DailyBonusHelper.TempOrvexDailyBonus",
     [](const OpCall& c) { c.Result(ObjectName(orvex::DailyBonusHelper::TempOrvexDailyBonus)); }},
    // ---- tiered events ----
    {"TieredEventsOverview.TieredEventsOverview",
     [](const OpCall& c) {
       // The overview is built from the response record given as argument 0, so the grouping can
       // be tried on data written in a script.
       c.Result(OverviewJson(orvex::TieredEventsOverview(c.Record<orvex::TieredEventsResponseData>(0))));
     }},
    // ---- deep links ----
    {"DeepLinkParams.GetParams",
     [](const OpCall& c) { c.Result(ToJson(orvex::DeepLinkParams::GetParams(c.RequiredText(0)))); }},
    {"UrlText.Unescape", [](const OpCall& c) { c.Result(engine::UrlText::Unescape(c.RequiredText(0))); }},
    // ---- web requests and bundles ----
    {"WebRequest.Get", [](const OpCall& c) { WebOp(c, false); }},
    {"WebRequest.Head", [](const OpCall& c) { WebOp(c, true); }},
    {"WebRequests.RunUntilIdle",
     [](const OpCall& c) {
       // Running out of time is a normal result here: true means nothing is pending, false means
       // the timeout passed first. WebRequest.Get and WebRequest.Head raise an error instead. The
       // timeout is argument 0, as there is no url.
       engine::WebRequests& requests = engine::WebRequests::Of(App());
       c.Result(RunFramesUntil([&] { return requests.Pending() == 0; }, TimeoutArg(c, 0)));
     }},
    {"ComputeHash128", [](const OpCall& c) { c.Result(engine::ComputeHash128(c.RequiredText(0)).ToString()); }},
    {"BundleCache.IsVersionCached",
     [](const OpCall& c) {
       const std::string url = c.RequiredText(0);
       c.Result(engine::Bundles::Of(App()).Cache().IsVersionCached(url, VersionArg(c, 1, url)));
     }},
    {"BundleRequest.Get",
     [](const OpCall& c) {
       // The version is argument 1 and the timeout argument 2, one place later than in the plain
       // web requests.
       const std::string url = c.RequiredText(0);
       engine::BundleRequest request = engine::BundleRequest::Get(url, VersionArg(c, 1, url));
       if (!RunFramesUntil([&] { return request.IsDone(); }, TimeoutArg(c, 2))) throw ArgError(c.name + ": no answer in time");
       std::shared_ptr<engine::Bundle> bundle = request.GetBundle();
       // A finished request may still have no bundle. That is printed as a result with its error
       // text, so a script can examine the failure, while a late answer raises an ArgError above.
       if (!bundle) {
         c.Result(Json{{"bundle", nullptr}, {"error", request.Error()}});
         return;
       }
       c.Result(Json{{"bundle", bundle->Name()},
                     {"fromCache", request.FromCache()},
                     {"pictures", bundle->PictureNames()},
                     {"animations", bundle->AnimationNames()},
                     {"templates", bundle->TemplateNames()},
                     {"refused", bundle->RefusedEntries()}});
     }},
});

}  // namespace
}  // namespace wire
