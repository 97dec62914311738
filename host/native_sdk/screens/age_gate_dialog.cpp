/*
 * Builds the age question screen and turns a tapped age range into a pass or a refusal. Show lays
 * out the card and gives its three buttons one shared handler, which asks Decide for the outcome,
 * updates the screen and last hands the status to the caller's callback. What the handler needs
 * sits in a shared state that the button callbacks hold, so it outlives Show. A refusal leaves the
 * screen open, so several answers can come from one dialog.
 */
#include "host/native_sdk/screens/age_gate_dialog.h"

#include <array>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text_label.h"
#include "host/native_sdk/screens/consent_texts.h"
#include "host/native_sdk/screens/screen_kit.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {

std::string AgeGateStatus::Json() const {
  // ordered_json keeps the order of insertion, so these assignments fix the order of the keys in
  // the text; the plain json type would sort them and put age first.
  nlohmann::ordered_json status;
  status["passed"] = passed;
  status["age"] = age;
  status["checkPrivacyPolicy"] = checkPrivacyPolicy;
  return status.dump();
}

AgeGateTexts AgeGateTexts::From(const nlohmann::ordered_json& entry) {
  AgeGateTexts t;
  t.question = ConsentTexts::Text(entry, "question", "How old are you?");
  t.description = ConsentTexts::Text(entry, "description", "We ask so that we can show content that suits your age.");
  t.rejectMessage = ConsentTexts::Text(entry, "rejectMessage", "Sorry, you must be at least # years old to play.");
  return t;
}

std::optional<AgeGateStatus> AgeGateDialog::Decide(const std::string& ageRange, bool shouldBlock, int32_t requiredAge) {
  int32_t upper = 0;  // the oldest age of the range
  if (ageRange == "0-12") {
    upper = 12;
  } else if (ageRange == "13-15") {
    upper = 15;
  } else if (ageRange == "16+") {
    // This range has no oldest age to compare, so it passes whatever shouldBlock and requiredAge
    // say.
    return AgeGateStatus{true, ageRange, true};
  } else {
    return std::nullopt;
  }
  if (!shouldBlock) return AgeGateStatus{true, ageRange, true};
  // The oldest age of the range counts, so a range is refused only when even its oldest player is
  // too young. With requiredAge 14, "0-12" is refused (14 > 12) and "13-15" passes (14 > 15 is
  // false), though without the privacy check.
  if (requiredAge > upper) return AgeGateStatus{false, ageRange, false};
  return AgeGateStatus{true, ageRange, false};
}

std::string AgeGateDialog::RejectText(const std::string& message, int32_t requiredAge) {
  const std::string age = std::to_string(requiredAge);
  std::string out;
  for (char c : message) {
    if (c == '#') {
      out += age;
    } else {
      out += c;
    }
  }
  return out;
}

engine::GameObject& AgeGateDialog::Show(ScreenLayer& layer, AgeGateOptions options) {
  engine::GameObject& screen = layer.Open(kScreenName);
  engine::GameObject& card = ScreenKit::Card(screen, {760, 420});
  ScreenKit::Icon(card, "ageGateIcon", "icon_trophy", TopCentre(28, {64, 64}));
  engine::TextLabel& question =
      ScreenKit::Text(card, "ageGateQuestion", options.texts.question, Band(100, 64, 40), 34, colors::kTitle, true);
  // Takes the same band as the question, so a refusal can swap the two labels in place.
  engine::TextLabel& reject = ScreenKit::Text(card, "ageGateRejectMessage",
                                              RejectText(options.texts.rejectMessage, options.requiredAge),
                                              Band(100, 64, 40), 28, engine::Color::FromBytes(200, 60, 60), true);
  reject.GetGameObject().SetActive(false);
  ScreenKit::Text(card, "ageGateDescription", options.texts.description, Band(172, 100, 48), 24);

  struct State {
    ScreenLayer* layer;
    AgeGateOptions options;
    engine::Ref<engine::GameObject> screen, question, reject;
  };
  // The options are moved only now, after the labels above have read their texts.
  auto state = std::make_shared<State>(State{&layer, std::move(options), screen, question.GetGameObject(),
                                             reject.GetGameObject()});
  auto answer = [state](const std::string& range) {
    engine::GameObject* open = state->screen.Get();
    // A tap that arrives once the screen is gone or inactive is dropped, so a passed gate reports
    // no second answer.
    if (!open || !open->ActiveSelf()) return;
    std::optional<AgeGateStatus> status = AgeGateDialog::Decide(range, state->options.shouldBlock, state->options.requiredAge);
    if (!status) return;
    if (status->passed) {
      state->layer->Close(*open);
    } else {
      if (auto* q = state->question.Get()) q->SetActive(false);
      if (auto* r = state->reject.Get()) r->SetActive(true);
    }
    // Runs after the screen has changed, so the callback finds a passed gate already closed.
    if (state->options.onAnswer) state->options.onAnswer(*status);
  };
  const std::array<std::pair<const char*, const char*>, 3> ranges{
      {{"ageGate0To12Button", "0-12"}, {"ageGate13To15Button", "13-15"}, {"ageGate16PlusButton", "16+"}}};
  std::vector<ButtonSpec> buttons;
  for (const auto& [name, range] : ranges) {
    buttons.push_back({name, range, ButtonRole::Secondary, [answer, range = std::string(range)] { answer(range); }});
  }
  ScreenKit::ButtonRow(card, buttons, 40, 76, 200);
  return screen;
}

}  // namespace host::screens
