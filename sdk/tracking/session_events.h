#pragma once
// Session and diagnostics events: errors shown, load times and time-outs,
// clicks, menu and game transitions, performance statistics and errors.
// Setters add one key each (string values unless noted) and throw
// DuplicateKeyError when the key is already set.

#include <cstdint>
#include <vector>

#include "sdk/tracking/base_tracking.h"

namespace orvex {

/// "errorShown": "reason".
class OrvexTracking::BaseErrorShown : public OrvexTracking::BaseTracking {
 public:
  explicit BaseErrorShown(const Text& reason);
};

/// "timeElapLoad": "timeElap" (int), "pointInGame".
class OrvexTracking::BaseTimeElapLoad : public OrvexTracking::BaseTracking {
 public:
  BaseTimeElapLoad(int32_t timeElap, const Text& pointInGame);
  /// "startPoint".
  BaseTimeElapLoad& AddStartPoint(const Text& startPoint);
};

/// "timeoutDetected": "timeElap" (int), "pointInGame".
class OrvexTracking::BaseTimeoutDetected : public OrvexTracking::BaseTracking {
 public:
  BaseTimeoutDetected(int32_t timeElap, const Text& pointInGame);
};

/// "uiElementClicked": "element".
class OrvexTracking::BaseUIElementClicked : public OrvexTracking::BaseTracking {
 public:
  explicit BaseUIElementClicked(const Text& element);
  /// "type".
  BaseUIElementClicked& AddType(const Text& type);
  /// "screenName".
  BaseUIElementClicked& AddScreenName(const Text& screenName);
  /// "location".
  BaseUIElementClicked& AddLocation(const Text& location);
  /// "grade" (int).
  BaseUIElementClicked& AddGrade(int32_t grade);
};

/// "transitionToMenu".
class OrvexTracking::BaseTransitionToMenu : public OrvexTracking::BaseTracking {
 public:
  BaseTransitionToMenu();
};

/// "transitionToGame": "type".
class OrvexTracking::BaseTransitionToGame : public OrvexTracking::BaseTracking {
 public:
  explicit BaseTransitionToGame(const Text& type);
};

/// "performanceStats": "pointInGame", "previousPointInGame",
/// "timeSincePreviousStep", "timeSinceStart" (64-bit), "metrics" (a JSON
/// array of {"name", "currentValue", "maxValue", "averageValue",
/// "totalValue"}, in list order), and last "currentScene" (the active
/// scene's name; absent without a running app).
class OrvexTracking::BasePerformanceStats : public OrvexTracking::BaseTracking {
 public:
  BasePerformanceStats(const Text& pointInGame, const Text& previousPointInGame, int64_t timeBetweenSteps,
                       int64_t timeSinceStart, const std::vector<PerformanceMetric>& metrics);
  /// "nextPointInGame".
  BasePerformanceStats& AddNextPointInGame(const Text& nextPointInGame);
  /// "subPoints": a JSON array of {"subPointInGame", "subPointTime"}.
  BasePerformanceStats& AddSubPoints(const std::vector<PerformanceSubPoints>& subPoints);
};

/// "error": "type", "action".
class OrvexTracking::BaseError : public OrvexTracking::BaseTracking {
 public:
  BaseError(const Text& type, const Text& action);
  /// "code".
  BaseError& AddErrorCode(const Text& errorCode);
  /// "message".
  BaseError& AddMessage(const Text& message);
  /// "stackTrace".
  BaseError& AddStackTrace(const Text& stackTrace);
};

}  // namespace orvex
