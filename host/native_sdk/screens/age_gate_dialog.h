#pragma once
// AgeGateDialog: the native age gate ("checkAgeGate"): a question, a short
// explanation and three answers.
//
// Screen "ageGateDialog"; labels "ageGateQuestion", "ageGateDescription",
// "ageGateRejectMessage" (hidden until a refusal); buttons "ageGate0To12Button"
// ("0-12"), "ageGate13To15Button" ("13-15"), "ageGate16PlusButton" ("16+").
//
// An answer is decided by Decide (the same rule as the game's own age gate):
// a pass closes the dialog and reports the status; a refusal keeps the
// dialog, swaps the question for the refusal message (each "#" replaced by
// the required age) and reports the status with passed false. The back key
// does nothing: the gate needs an answer.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

/// The outcome of one answer.
struct AgeGateStatus {
  bool passed = false;
  std::string age;
  bool checkPrivacyPolicy = false;
  /// The status message text: {"passed", "age", "checkPrivacyPolicy"}, compact, in that order.
  std::string Json() const;
};

struct AgeGateTexts {
  std::string question, description, rejectMessage;
  /// Texts from one "ageGates" entry of the consent section.
  static AgeGateTexts From(const nlohmann::ordered_json& entry);
};

struct AgeGateOptions {
  AgeGateTexts texts;
  bool shouldBlock = false;
  int32_t requiredAge = 0;
  /// Every answer, passed or not.
  std::function<void(const AgeGateStatus& status)> onAnswer;
};

class AgeGateDialog {
 public:
  static constexpr const char* kScreenName = "ageGateDialog";

  /// The outcome of answering `ageRange` ("0-12", "13-15", "16+"); nothing for
  /// any other text.
  static std::optional<AgeGateStatus> Decide(const std::string& ageRange, bool shouldBlock, int32_t requiredAge);
  /// `message` with every "#" replaced by `requiredAge`.
  static std::string RejectText(const std::string& message, int32_t requiredAge);

  static engine::GameObject& Show(ScreenLayer& layer, AgeGateOptions options);
};

}  // namespace host::screens
