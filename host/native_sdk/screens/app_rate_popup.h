#pragma once
// AppRatePopup: the native app-rate popup ("showAppRatePopup").
//
// When it shows: the call is counted; the popup shows on the
// triggerCount-th call (1 or less: the first), then again laterCount calls
// after each "later", and never again after a rating or a refusal
// (AppRateCounter keeps that rule; the host stores its state).
//
// Screen "appRatePopup"; label "appRateMessage"; star buttons
// "appRateStar1" to "appRateStar5"; buttons "appRateLaterButton" (also the
// back key) and "appRateRejectButton". Four or five stars run onRate (the
// rating page); fewer run onFeedback (the feedback address). Each answer
// closes the popup.

#include <cstdint>
#include <functional>
#include <string>

#include "host/native_sdk/screens/reward_view.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

/// The popup's counting state.
struct AppRateCounter {
  int64_t calls = 0;
  /// The call count at which it shows next (0: not set yet).
  int64_t showAt = 0;
  /// Rated or refused: never again.
  bool done = false;

  /// Counts one call; true when the popup shows for it.
  bool Count(int32_t triggerCount);
  /// After "later": shows again `laterCount` calls from now (at least 1).
  void Later(int32_t laterCount);
  void Finish() { done = true; }

  /// "calls,showAt,done" and back (a malformed text gives a fresh counter).
  std::string Text() const;
  static AppRateCounter Parse(const std::string& text);
};

enum class AppRateAnswer { Rated, Feedback, Later, Rejected };

struct AppRateOptions {
  std::string message;
  std::string laterText;
  std::string rejectText;
  Localize localize;
  /// The answer, with the stars chosen (0 for later and refuse).
  std::function<void(AppRateAnswer answer, int stars)> onAnswer;
};

class AppRatePopup {
 public:
  static constexpr const char* kScreenName = "appRatePopup";

  static engine::GameObject& Show(ScreenLayer& layer, AppRateOptions options);
};

}  // namespace host::screens
