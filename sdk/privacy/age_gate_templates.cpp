/*
 * Builds the age-gate widget tree on the first request for a template name and hands back the same
 * object on later ones. Landscape and Portrait differ only in the name, dialog size and button
 * arrangement they pass to Build. Build reserves the bottom of the dialog for the buttons and
 * gives the scrolling texts what is left. The three texts are left empty here, while the button
 * captions are final.
 */
#include "sdk/privacy/age_gate_templates.h"

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "sdk/privacy/age_gate_helper.h"
#include "sdk/privacy/consent_widgets.h"
#include "sdk/privacy/screen_text.h"

namespace orvex {
namespace {

using engine::UiLayout;
using engine::Vector2;
using namespace consent_widgets;

// Anchors and pivot are all zero, so x and y are offsets from the parent's own corner, with y
// growing downwards.
UiLayout Box(float x, float y, float width, float height) {
  return UiLayout{{0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height}};
}

engine::GameObject& Build(engine::Scene& scene, const char* name, Vector2 dialogSize, bool stacked) {
  // A later call returns here without looking at `dialogSize` or `stacked`, so a name must keep to
  // one size and arrangement.
  if (engine::GameObject* existing = scene.FindTemplate(name)) return *existing;
  engine::GameObject& root = scene.CreateTemplate(name);
  engine::RectTransform::Of(root).Stretch();
  engine::GameObject& backdrop = Backdrop(&root, "ageGatePanel").GetGameObject();
  engine::GameObject& dialog = Dialog(&backdrop, "ageGateDialog", dialogSize).GetGameObject();

  const float padding = 32;
  const float inner = dialogSize.x - 2 * padding;
  const float buttonHeight = 72;
  const float buttonsHeight = stacked ? 3 * buttonHeight + 2 * 14 : buttonHeight;
  // Landscape (560 high): 560 - 64 - 72 - 24 = 400 for the texts. Portrait (690 high): the stacked
  // buttons need 244, which leaves 358.
  const float textHeight = dialogSize.y - 2 * padding - buttonsHeight - 24;
  engine::ScrollView& scroll = ScrollArea(&dialog, "ageGateTexts", Box(padding, padding, inner, textHeight));
  engine::GameObject* content = scroll.Content();
  Paragraph(content, "ageGateQuestion", true).color = kInk;
  engine::TextLabel& reject = Paragraph(content, "ageGateRejectMessage", true);
  reject.color = engine::Color{0.78f, 0.16f, 0.16f, 1.0f};
  // StackContent skips inactive children, so the hidden rejection takes no room.
  reject.GetGameObject().SetActive(false);
  Paragraph(content, "ageGateDescription");

  const char* buttons[] = {"ageGateFirstChoiceButton", "ageGateSecondChoiceButton", "ageGateThirdChoiceButton"};
  const char* ranges[] = {AgeGateHelper::FirstChoice, AgeGateHelper::SecondChoice, AgeGateHelper::ThirdChoice};
  const float top = dialogSize.y - padding - buttonsHeight;
  // Landscape: (836 - 40) / 3 is about 265.3, so the third button ends at 868, the right padding
  // edge.
  const float width = stacked ? inner : (inner - 2 * 20) / 3;
  for (int i = 0; i < 3; ++i) {
    const UiLayout at = stacked ? Box(padding, top + i * (buttonHeight + 14), width, buttonHeight)
                                : Box(padding + i * (width + 20), top, width, buttonHeight);
    engine::Button& button = ActionButton(&dialog, buttons[i], at, ButtonStyle::Primary);
    // The ranges are the answers themselves, the same in every language.
    screen_text::CaptionOf(&button.GetGameObject())->text = ranges[i];
    screen_text::CaptionOf(&button.GetGameObject())->fontSize = kButtonSize + 4;
  }
  root.AddComponent<AgeGateHelper>();
  return root;
}

}  // namespace

engine::GameObject& AgeGateTemplates::Landscape(engine::Scene& scene) {
  return Build(scene, LandscapeName, {900, 560}, false);
}

engine::GameObject& AgeGateTemplates::Portrait(engine::Scene& scene) {
  return Build(scene, PortraitName, {560, 690}, true);
}

}  // namespace orvex
