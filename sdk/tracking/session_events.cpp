/*
 * Builds the session and diagnostics events, from shown errors, load times and clicks to
 * performance statistics. Constructors fix the event name and add the required parameters, and
 * chained setters add the optional ones to the same builder. Most values go in just as the caller
 * gave them. The performance event differs: it also turns a list of metric records into a
 * parameter and reads the current scene name from the running app while it is being constructed.
 */
#include "sdk/tracking/session_events.h"

#include "engine/app.h"

namespace orvex {

namespace {
using T = OrvexTracking;

/// Name of the scene the running app loaded last; absent without an app.
std::optional<std::string> ActiveSceneName() {
  // Asks for the app without requiring one, so a performance event can still be built before an
  // app exists or after it is gone.
  engine::App* app = engine::App::CurrentOrNull();
  if (app == nullptr) return std::nullopt;
  return app->SceneName();
}
}  // namespace

// ---- errors shown, load times, time-outs ---------------------------------------------------------
T::BaseErrorShown::BaseErrorShown(const Text& reason) : BaseTracking(std::string("errorShown")) {
  AddParameter("reason", reason);
}

T::BaseTimeElapLoad::BaseTimeElapLoad(int32_t timeElap, const Text& pointInGame)
    : BaseTracking(std::string("timeElapLoad")) {
  // The elapsed time is passed on with no unit conversion, so callers must agree on one unit.
  // Being an int32_t, it can hold at most 2147483647.
  AddParameter("timeElap", timeElap);
  AddParameter("pointInGame", pointInGame);
}
T::BaseTimeElapLoad& T::BaseTimeElapLoad::AddStartPoint(const Text& startPoint) {
  AddParameter("startPoint", startPoint);
  return *this;
}

// Takes the same two keys as the load-time event; only the event name tells the two apart, and
// there is no start point setter here.
T::BaseTimeoutDetected::BaseTimeoutDetected(int32_t timeElap, const Text& pointInGame)
    : BaseTracking(std::string("timeoutDetected")) {
  AddParameter("timeElap", timeElap);
  AddParameter("pointInGame", pointInGame);
}

// ---- clicks and transitions --------------------------------------------------------------------------
T::BaseUIElementClicked::BaseUIElementClicked(const Text& element) : BaseTracking(std::string("uiElementClicked")) {
  AddParameter("element", element);
}
T::BaseUIElementClicked& T::BaseUIElementClicked::AddType(const Text& type) {
  AddParameter("type", type);
  return *this;
}
T::BaseUIElementClicked& T::BaseUIElementClicked::AddScreenName(const Text& screenName) {
  AddParameter("screenName", screenName);
  return *this;
}
T::BaseUIElementClicked& T::BaseUIElementClicked::AddLocation(const Text& location) {
  AddParameter("location", location);
  return *this;
}
// The one numeric setter of this builder; the others take text.
T::BaseUIElementClicked& T::BaseUIElementClicked::AddGrade(int32_t grade) {
  AddParameter("grade", grade);
  return *this;
}

T::BaseTransitionToMenu::BaseTransitionToMenu() : BaseTracking(std::string("transitionToMenu")) {}

T::BaseTransitionToGame::BaseTransitionToGame(const Text& type) : BaseTracking(std::string("transitionToGame")) {
  AddParameter("type", type);
}

// ---- performance statistics -----------------------------------------------------------------------------
T::BasePerformanceStats::BasePerformanceStats(const Text& pointInGame, const Text& previousPointInGame,
                                              int64_t timeBetweenSteps, int64_t timeSinceStart,
                                              const std::vector<PerformanceMetric>& metrics)
    : BaseTracking(std::string("performanceStats")) {
  AddParameter("pointInGame", pointInGame);
  AddParameter("previousPointInGame", previousPointInGame);
  // The key differs from the argument's name: timeBetweenSteps is sent as "timeSincePreviousStep".
  // Renaming the argument is harmless, but changing the key changes the event.
  AddParameter("timeSincePreviousStep", timeBetweenSteps);
  AddParameter("timeSinceStart", timeSinceStart);
  // The metric record's member table is in the order the event sends:
  // name, currentValue, maxValue, averageValue, totalValue.
  AddListParameter("metrics", metrics);
  // The scene is read once, at construction. If another scene loads before the event is sent, the
  // event still names the earlier one.
  AddParameter("currentScene", ActiveSceneName());
}
T::BasePerformanceStats& T::BasePerformanceStats::AddNextPointInGame(const Text& nextPointInGame) {
  AddParameter("nextPointInGame", nextPointInGame);
  return *this;
}
// Pass the complete list in one call. A second call does not extend the first list, since the key
// is already set by then and the setter throws.
T::BasePerformanceStats& T::BasePerformanceStats::AddSubPoints(const std::vector<PerformanceSubPoints>& subPoints) {
  AddListParameter("subPoints", subPoints);
  return *this;
}

// ---- errors ----------------------------------------------------------------------------------------------
T::BaseError::BaseError(const Text& type, const Text& action) : BaseTracking(std::string("error")) {
  AddParameter("type", type);
  AddParameter("action", action);
}
T::BaseError& T::BaseError::AddErrorCode(const Text& errorCode) {
  // Sent under the shorter key "code", unlike the setter's name.
  AddParameter("code", errorCode);
  return *this;
}
T::BaseError& T::BaseError::AddMessage(const Text& message) {
  AddParameter("message", message);
  return *this;
}
T::BaseError& T::BaseError::AddStackTrace(const Text& stackTrace) {
  AddParameter("stackTrace", stackTrace);
  return *this;
}

// ---- entries ---------------------------------------------------------------------------------------------
T::BaseErrorShown T::ErrorShown(const Text& reason) { return BaseErrorShown(reason); }
T::BaseTimeElapLoad T::TimeElapLoad(int32_t timeElap, const Text& pointInGame) {
  return BaseTimeElapLoad(timeElap, pointInGame);
}
T::BaseTimeoutDetected T::TimeoutDetected(int32_t timeElap, const Text& pointInGame) {
  return BaseTimeoutDetected(timeElap, pointInGame);
}
T::BaseUIElementClicked T::UIElementClicked(const Text& element) { return BaseUIElementClicked(element); }
T::BaseTransitionToMenu T::TransitionToMenu() { return BaseTransitionToMenu(); }
T::BaseTransitionToGame T::TransitionToGame(const Text& type) { return BaseTransitionToGame(type); }
T::BasePerformanceStats T::PerformanceStats(const Text& pointInGame, const Text& previousPointInGame,
                                            int64_t timeBetweenSteps, int64_t timeSinceStart,
                                            const std::vector<PerformanceMetric>& metrics) {
  // The two texts and the two int64_t values must stay in this order, because swapping either pair
  // would still compile and would silently mislabel the data.
  return BasePerformanceStats(pointInGame, previousPointInGame, timeBetweenSteps, timeSinceStart, metrics);
}
T::BaseError T::Error(const Text& type, const Text& action) { return BaseError(type, action); }

}  // namespace orvex
