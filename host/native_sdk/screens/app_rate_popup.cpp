/*
 * Decides on which call the rating popup is due, and shows it. The counter is plain data that
 * travels as a short text between runs, while the popup reports one answer through a callback and
 * leaves it to the caller to update the counter with Later or Finish. Stars, row buttons and the
 * back key all go through one Answer function, which lets the first of them win.
 */
#include "host/native_sdk/screens/app_rate_popup.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "host/native_sdk/screens/screen_kit.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {

bool AppRateCounter::Count(int32_t triggerCount) {
  ++calls;
  if (done) return false;
  // Only the first call sets the target; later trigger counts are ignored. With triggerCount 3,
  // calls 1 and 2 give false and call 3 gives true, and so does each further call until Later or
  // Finish is used.
  if (showAt == 0) showAt = std::max<int64_t>(1, triggerCount);
  return calls >= showAt;
}

// Counts from the current call: after call 3, a laterCount of 5 sets showAt to 8.
void AppRateCounter::Later(int32_t laterCount) { showAt = calls + std::max<int64_t>(1, laterCount); }

std::string AppRateCounter::Text() const {
  return std::to_string(calls) + "," + std::to_string(showAt) + "," + (done ? "1" : "0");
}

AppRateCounter AppRateCounter::Parse(const std::string& text) {
  AppRateCounter counter;
  std::istringstream in(text);
  char comma1 = 0, comma2 = 0;
  int doneFlag = 0;
  // All three numbers and both commas must read well and the counts must not be negative. "3,8,0"
  // gives calls 3, showAt 8 and not done.
  if (in >> counter.calls >> comma1 >> counter.showAt >> comma2 >> doneFlag && comma1 == ',' && comma2 == ',' &&
      counter.calls >= 0 && counter.showAt >= 0) {
    counter.done = doneFlag != 0;
    return counter;
  }
  return {};
}

engine::GameObject& AppRatePopup::Show(ScreenLayer& layer, AppRateOptions options) {
  struct State {
    ScreenLayer* layer;
    AppRateOptions options;
    engine::Ref<engine::GameObject> screen;
    bool done = false;
    void Answer(AppRateAnswer answer, int stars) {
      engine::GameObject* open = screen.Get();
      if (done || !open) return;
      // Set before closing and before the callback, so an answer triggered by either of them is
      // ignored.
      done = true;
      layer->Close(*open);
      if (options.onAnswer) options.onAnswer(answer, stars);
    }
  };
  auto state = std::make_shared<State>(State{&layer, std::move(options), {}});
  // The back key handler holds the state weakly; the button handlers below hold it strongly and
  // keep it alive.
  std::weak_ptr<State> weak = state;
  engine::GameObject& screen = layer.Open(kScreenName, [weak] {
    if (auto s = weak.lock()) s->Answer(AppRateAnswer::Later, 0);
  });
  state->screen = screen;
  const AppRateOptions& o = state->options;

  engine::GameObject& card = ScreenKit::Card(screen, {760, 460});
  ScreenKit::Header(card, "appRateTitle", Localized(o.localize, "rate_title", "Rate Skyhop Plane"), colors::kHeaderWarm);
  ScreenKit::Text(card, "appRateMessage", o.message, Band(104, 96, 48), 26, colors::kTitle);
  const float star = 84, gap = 16;
  // Centres the stars: five of 84 and four gaps of 16 take 484, which leaves 138 on each side of
  // the 760 wide card. Star i starts at 138 + (i - 1) * 100.
  const float left = (760 - (5 * star + 4 * gap)) / 2;
  for (int i = 1; i <= 5; ++i) {
    engine::Button& button = engine::UiFactory::CreateButton(&card, "appRateStar" + std::to_string(i), {},
                                                             TopLeft({left + float(i - 1) * (star + gap), 210}, {star, star}));
    button.sprite = "icon_star";
    button.onClick.AddListener(
        [state, i] { state->Answer(i >= 4 ? AppRateAnswer::Rated : AppRateAnswer::Feedback, i); });
  }
  ScreenKit::ButtonRow(card,
                       {{"appRateRejectButton", o.rejectText.empty() ? "No, thanks" : o.rejectText, ButtonRole::Neutral,
                         [state] { state->Answer(AppRateAnswer::Rejected, 0); }},
                        {"appRateLaterButton", o.laterText.empty() ? "Later" : o.laterText, ButtonRole::Secondary,
                         [state] { state->Answer(AppRateAnswer::Later, 0); }}},
                       30, 64, 260);
  return screen;
}

}  // namespace host::screens
