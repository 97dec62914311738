#pragma once
// The built-in age-gate screen templates, landscape and portrait, built in
// code from the engine's UI widgets (scene templates, built once and found
// by name afterwards).
//
// The tree: AgeGate root with AgeGateHelper → backdrop "ageGatePanel" →
// dialog "ageGateDialog" with a scroll area holding ageGateQuestion,
// ageGateRejectMessage (inactive until an answer is rejected) and
// ageGateDescription, and the three choice buttons
// ageGateFirstChoiceButton "0-12", ageGateSecondChoiceButton "13-15",
// ageGateThirdChoiceButton "16+".

#include "engine/game_object.h"
#include "engine/scene.h"

namespace orvex {

class AgeGateTemplates {
 public:
  static constexpr const char* LandscapeName = "AgeGateLandscape";
  static constexpr const char* PortraitName = "AgeGatePortrait";
  /// Name given to the age-gate object made from either template.
  static constexpr const char* ObjectName = "AgeGate";

  static engine::GameObject& Landscape(engine::Scene& scene);
  static engine::GameObject& Portrait(engine::Scene& scene);
};

}  // namespace orvex
