/*
 * Creates the styled widgets of the consent screens and lays out their scrolling text. The factory
 * functions fix colours, fonts and wrapping but leave every text empty for the caller to fill.
 * Paragraphs start with a provisional size, and StackContent later gives them their real width,
 * height and position. It measures the current texts, so it has to run after they are set and
 * again whenever a text or a child's active state changes.
 */
#include "sdk/privacy/consent_widgets.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "sdk/privacy/screen_text.h"

namespace orvex::consent_widgets {
namespace {

/// Gap between stacked items, reference pixels.
constexpr float kGap = 12.0f;
/// Room kept free on the right of a scroll area's content for its bar.
constexpr float kScrollBarRoom = 18.0f;

}  // namespace

engine::Panel& Backdrop(engine::GameObject* parent, std::string name) {
  engine::Panel& panel = engine::UiFactory::CreatePanel(parent, std::move(name), engine::UiLayout::Fill());
  panel.color = engine::Color{0.04f, 0.07f, 0.14f, 0.72f};
  // Square corners, so the dimming reaches into the corners of the canvas.
  panel.cornerRadius = 0.0f;
  return panel;
}

engine::Panel& Dialog(engine::GameObject* parent, std::string name, engine::Vector2 size) {
  engine::Panel& dialog =
      engine::UiFactory::CreatePanel(parent, std::move(name), engine::UiLayout::At({0.5f, 0.5f}, {0, 0}, size));
  dialog.color = engine::Color{0.98f, 0.985f, 1.0f, 1.0f};
  dialog.cornerRadius = 22.0f;
  return dialog;
}

engine::ScrollView& ScrollArea(engine::GameObject* parent, std::string name, const engine::UiLayout& layout) {
  // The content starts as large as the view; StackContent replaces that size once the texts can be
  // measured.
  return engine::UiFactory::CreateScrollView(parent, std::move(name), layout, {layout.size.x, layout.size.y});
}

engine::TextLabel& Paragraph(engine::GameObject* content, std::string name, bool title) {
  // The width of 100 and height of 0 are placeholders that StackContent overwrites.
  engine::TextLabel& label = engine::UiFactory::CreateLabel(
      content, std::move(name), "", engine::UiLayout{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 0}});
  label.alignment = engine::TextAlignment::UpperLeft;
  label.wrap = true;
  label.bold = title;
  label.fontSize = title ? kTitleSize : kBodySize;
  label.color = title ? kInk : kMutedInk;
  return label;
}

engine::TextLabel& Line(engine::GameObject* parent, std::string name, const engine::UiLayout& layout,
                        float fontSize, bool bold) {
  // Alignment and wrapping stay as CreateLabel leaves them, unlike in Paragraph.
  engine::TextLabel& label = engine::UiFactory::CreateLabel(parent, std::move(name), "", layout);
  label.fontSize = fontSize;
  label.bold = bold;
  label.color = kInk;
  return label;
}

engine::Button& ActionButton(engine::GameObject* parent, std::string name, const engine::UiLayout& layout,
                             ButtonStyle style) {
  engine::Button& button = engine::UiFactory::CreateButton(parent, std::move(name), "", layout);
  // The caption starts empty: its text comes from the configuration.
  engine::TextLabel& caption = engine::UiFactory::CreateLabel(&button.GetGameObject(), "Text", "",
                                                              engine::UiLayout::Fill(8));
  caption.fontSize = kButtonSize;
  caption.bold = style != ButtonStyle::Link;
  caption.wrap = false;
  switch (style) {
    case ButtonStyle::Primary:
      button.color = engine::Color{0.12f, 0.5f, 0.93f, 1.0f};
      caption.color = engine::Color::White();
      break;
    case ButtonStyle::Secondary:
      button.color = engine::Color{0.86f, 0.89f, 0.94f, 1.0f};
      caption.color = kInk;
      break;
    case ButtonStyle::Link:
      // Zero alpha hides the button face, so a link shows as coloured, non-bold text alone.
      button.color = engine::Color{1, 1, 1, 0};
      caption.color = kLinkInk;
      break;
  }
  return button;
}

void StackContent(engine::ScrollView& view) {
  engine::GameObject* content = view.Content();
  if (content == nullptr) return;
  // A view 836 wide gives 818 for the content. The floor of 40 keeps the wrapping width positive
  // in a very narrow view.
  const float width = std::max(40.0f, view.GetRectTransform().Size().x - kScrollBarRoom);
  float y = 0.0f;
  for (engine::GameObject* child : content->Children()) {
    if (!child->ActiveSelf()) continue;
    engine::RectTransform& rt = engine::RectTransform::Of(*child);
    // One common origin for all children, whatever anchors they were created with, so that {0, y}
    // means the same place for each.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    float height = rt.sizeDelta.y;
    const bool isControl = child->GetComponent<engine::Button>() || child->GetComponent<engine::Toggle>();
    auto* label = child->GetComponent<engine::TextLabel>();
    // Only plain texts are measured; a button or toggle that also carries a label keeps its own
    // height.
    if (label != nullptr && !isControl) height = screen_text::WrappedHeight(label->text, width, label->fontSize);
    rt.anchoredPosition = {0, y};
    rt.sizeDelta = {isControl ? std::min(rt.sizeDelta.x, width) : width, height};
    // An item without height adds no gap either, so an empty text leaves no hole. Heights 40, 0
    // and 100 put the third item at 52 and leave y at 164.
    if (height > 0) y += height + kGap;
  }
  // Takes off the gap after the last item: 164 becomes 152. With nothing stacked, y - kGap is -12
  // and the height is held at 0.
  view.SetContentSize({width, std::max(0.0f, y - kGap)});
  view.SetScrollOffset({0, 0});
}

}  // namespace orvex::consent_widgets
