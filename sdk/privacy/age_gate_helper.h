#pragma once
// AgeGateHelper: the controller of the built-in age gate.
//
// The player picks one of three age ranges ("0-12", "13-15", "16+") with the
// buttons ageGateFirstChoiceButton, ageGateSecondChoiceButton and
// ageGateThirdChoiceButton. Two facade settings decide whether the answer
// passes (see CheckAgeGate). A pass is stored ("appAgeGatePassed" = 1,
// "appAgeGateAge" = the range), reported through `AgeGateCallbacks` (which
// continues the SDK start-up) and closes the gate; a rejection shows the
// rejection message, with every "#" replaced by the required age, reports
// the failure and keeps the gate on screen.
//
// The texts come from the game configuration in the player's language
// ("en" when there is none for it). Widgets are found by object name when
// the helper wakes (age_gate_templates.h builds them). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
}  // namespace engine

namespace orvex {

class AgeGateHelper : public engine::Cloneable<AgeGateHelper> {
 public:
  static constexpr const char* NotFoundMessage = "Could not find a gameobject in the scene named \"PrivacyPolicy\".";
  /// The three answers, in the order of the choice buttons.
  static constexpr const char* FirstChoice = "0-12";
  static constexpr const char* SecondChoice = "13-15";
  static constexpr const char* ThirdChoice = "16+";

  static engine::Ref<AgeGateHelper> Instance;
  /// The age-gate object created from the template (null once destroyed).
  static engine::Ref<engine::GameObject> AgeGateObject;
  /// A failed answer blocks play.
  static bool shouldBlock;
  /// Years.
  static int32_t requiredAge;

  engine::TextLabel* ageGateQuestion = nullptr;
  engine::TextLabel* ageGateRejectMessage = nullptr;
  engine::TextLabel* ageGateDescription = nullptr;
  engine::Button* ageGateFirstChoiceButton = nullptr;
  engine::Button* ageGateSecondChoiceButton = nullptr;
  engine::Button* ageGateThirdChoiceButton = nullptr;

  /// Text copies from the configuration.
  std::string question;
  std::string description;
  std::string rejectMessage;

  /// Keeps both values and activates `AgeGateObject`.
  void ShowAgeGate(bool shouldBlock, int32_t requiredAge);
  /// Reloads the texts from the configuration (nothing changes when it
  /// cannot be read).
  void SetupAgeGate();
  /// The player's answer. "0-12" passes unless blocking with a required age
  /// of 13 or more; "13-15" unless blocking with 16 or more; "16+" always.
  /// A pass of a younger range while blocking skips the privacy step
  /// (child mode). Any other text does nothing.
  void CheckAgeGate(const std::optional<std::string>& ageRange);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Pass(const std::string& ageRange, bool checkPrivacyPolicy);
  void Reject(const std::string& ageRange);
  void Layout();
};

}  // namespace orvex
