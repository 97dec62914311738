/*
 * Runs the age-gate screen: it finds the labels and buttons, fills in the texts for the device
 * language, judges the chosen answer and reports the result. Awake wires the buttons to
 * CheckAgeGate, which ends in Pass or Reject. ShowAgeGate sets the static block flag and required
 * age that this judgement reads. A pass is stored in the preferences and removes the screen, while
 * a rejection stores nothing and leaves the screen up with its message.
 */
#include "sdk/privacy/age_gate_helper.h"

#include <stdexcept>

#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/age_gate_response.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/privacy/consent_configuration.h"
#include "sdk/privacy/consent_widgets.h"
#include "sdk/privacy/device_language.h"
#include "sdk/privacy/screen_text.h"

namespace orvex {

engine::Ref<AgeGateHelper> AgeGateHelper::Instance;
engine::Ref<engine::GameObject> AgeGateHelper::AgeGateObject;
// With this starting value each of the three offered answers passes, until ShowAgeGate asks for
// blocking.
bool AgeGateHelper::shouldBlock = false;
int32_t AgeGateHelper::requiredAge = 0;

namespace {

// Gives null both when no object has the name and when the object lacks the component, so callers
// check the result before using it.
template <class T>
T* Find(engine::GameObject& root, const char* name) {
  engine::GameObject* object = screen_text::FindInTree(root, name);
  return object ? object->GetComponent<T>() : nullptr;
}

// An absent locale matches nothing, and the first of several equal locales wins. The pointer
// refers into configuration and is valid only as long as that is.
const AgeGate* FirstWithLocale(const AgeGateConfiguration& configuration, const std::string& locale) {
  if (!configuration.ageGates) return nullptr;
  for (const AgeGate& gate : *configuration.ageGates) {
    if (gate.locale == locale) return &gate;
  }
  return nullptr;
}

std::string StatusJson(bool passed, const std::string& age, bool checkPrivacyPolicy) {
  AgeGateResponse status;
  status.passed = passed;
  status.age = age;
  status.checkPrivacyPolicy = checkPrivacyPolicy;
  return JsonHelper::getJSONFromObject(status);
}

}  // namespace

// The parts must be found before SetupAgeGate runs, because it writes into the labels.
void AgeGateHelper::Awake() {
  if (!Instance) {
    AgeGateHelper* found = GetApp().GetScene().FindObjectOfType<AgeGateHelper>();
    if (found == nullptr) throw std::runtime_error(NotFoundMessage);
    Instance = found;
  }
  engine::GameObject& root = GetGameObject();
  ageGateQuestion = Find<engine::TextLabel>(root, "ageGateQuestion");
  ageGateRejectMessage = Find<engine::TextLabel>(root, "ageGateRejectMessage");
  ageGateDescription = Find<engine::TextLabel>(root, "ageGateDescription");
  ageGateFirstChoiceButton = Find<engine::Button>(root, "ageGateFirstChoiceButton");
  ageGateSecondChoiceButton = Find<engine::Button>(root, "ageGateSecondChoiceButton");
  ageGateThirdChoiceButton = Find<engine::Button>(root, "ageGateThirdChoiceButton");
  auto bind = [this](engine::Button* button, const char* range) {
    // The range and this are captured by value because the click comes long after bind has
    // returned; the helper must still exist at that point.
    if (button) button->onClick.AddListener([this, range] { CheckAgeGate(std::string(range)); });
  };
  bind(ageGateFirstChoiceButton, FirstChoice);
  bind(ageGateSecondChoiceButton, SecondChoice);
  bind(ageGateThirdChoiceButton, ThirdChoice);
  SetupAgeGate();
}

void AgeGateHelper::OnDestroy() {
  // A helper that is not the registered one leaves Instance alone when it is destroyed.
  if (Instance.Get() == this) Instance.Reset();
}

void AgeGateHelper::ShowAgeGate(bool block, int32_t age) {
  shouldBlock = block;
  requiredAge = age;
  if (engine::GameObject* object = AgeGateObject.Get()) object->SetActive(true);
  Layout();
}

void AgeGateHelper::SetupAgeGate() {
  const std::optional<AgeGateConfiguration> configuration = ConsentConfiguration::LoadAgeGate();
  if (!configuration) return;  // the reason is logged
  const AgeGate* gate = FirstWithLocale(*configuration, DeviceLanguage::Current());
  // With a device language of "fr" and no "fr" entry the "en" texts are used; without those
  // either, every text is absent.
  if (gate == nullptr) gate = FirstWithLocale(*configuration, "en");
  const AgeGate texts = gate ? *gate : AgeGate{};
  question = screen_text::Shown(texts.question, "the age-gate question");
  description = screen_text::Shown(texts.description, "the age-gate description");
  // Any "#" stays in the message here, and Reject fills it in with the required age.
  rejectMessage = screen_text::Shown(texts.rejectMessage, "the age-gate rejection message");
  if (ageGateQuestion) ageGateQuestion->text = question;
  if (ageGateDescription) ageGateDescription->text = description;
  if (ageGateRejectMessage) ageGateRejectMessage->text = rejectMessage;
  Layout();
}

// Without blocking, an offered answer passes. With blocking, a required age of 13 rejects the
// first choice and passes the second, while 16 rejects both; the third choice passes in either
// case. The flag given to Pass is false only when the first or second choice passes under
// blocking.
void AgeGateHelper::CheckAgeGate(const std::optional<std::string>& ageRange) {
  if (!ageRange) return;
  const std::string& range = *ageRange;
  if (range == FirstChoice) {
    if (!shouldBlock) return Pass(range, true);
    if (requiredAge >= 13) return Reject(range);
    return Pass(range, false);
  }
  if (range == SecondChoice) {
    if (!shouldBlock) return Pass(range, true);
    if (requiredAge >= 16) return Reject(range);
    return Pass(range, false);
  }
  if (range == ThirdChoice) return Pass(range, true);
  // Any other answer is not one the gate offers: nothing happens.
}

// Saves the answer before firing the event, so listeners already find it in the preferences, and
// removes the screen only after they have run.
void AgeGateHelper::Pass(const std::string& ageRange, bool checkPrivacyPolicy) {
  engine::Prefs& prefs = GetApp().GetPrefs();
  prefs.SetInt("appAgeGatePassed", 1);
  prefs.SetString("appAgeGateAge", ageRange);
  prefs.Save();
  Orvex::Instance().AgeGateCallbacks.fireAgeGateStatus(StatusJson(true, ageRange, checkPrivacyPolicy));
  if (engine::GameObject* object = AgeGateObject.Get()) {
    object->GetScene().Destroy(*object);
  } else if (!GetGameObject().IsDestroyRequested()) {
    GetGameObject().GetScene().Destroy(GetGameObject());
  }
  // Both static references are cleared so that later code does not reach the removed screen
  // through them.
  AgeGateObject.Reset();
  Instance.Reset();
}

void AgeGateHelper::Reject(const std::string& ageRange) {
  if (ageGateQuestion) ageGateQuestion->GetGameObject().SetActive(false);
  if (ageGateRejectMessage) {
    ageGateRejectMessage->GetGameObject().SetActive(true);
    std::string& text = ageGateRejectMessage->text;
    const std::string age = std::to_string(requiredAge);
    // The search resumes after the inserted digits: with a required age of 16, "# or #" becomes
    // "16 or #", and the search from position 2 then finds the second mark.
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + age.size())) {
      text.replace(at, 1, age);
    }
  }
  Layout();
  Orvex::Instance().AgeGateCallbacks.fireAgeGateStatus(StatusJson(false, ageRange, false));
}

// Called after texts or visibility change, since the stacked content has to be arranged again to
// fit them.
void AgeGateHelper::Layout() {
  for (engine::ScrollView* view : GetGameObject().GetComponentsInChildren<engine::ScrollView>(true)) {
    consent_widgets::StackContent(*view);
  }
}

}  // namespace orvex
