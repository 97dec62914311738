/*
 * Makes the styled widgets that the host's screens are put together from. Each helper creates an
 * object through UiFactory under the given parent and then sets the kit's colours, sprites and
 * fonts on it. Header, Button and Paragraphs write their text through Text, and ButtonRow works
 * out positions and leaves the making to Button. Paragraphs relies on the TextHeight estimate to
 * stack texts, so a change to that estimate moves all scrolling text.
 */
#include "host/native_sdk/screens/screen_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"

namespace host::screens {
namespace {

const char* ButtonSprite(ButtonRole role) {
  switch (role) {
    case ButtonRole::Primary: return "ui_button_green";
    case ButtonRole::Secondary: return "ui_button_blue";
    case ButtonRole::Neutral: return "ui_button_gray";
    case ButtonRole::Danger: return "ui_button_red";
    case ButtonRole::Accent: return "ui_button_orange";
  }
  // Reached only by a value outside the enum, which then looks like Primary.
  return "ui_button_green";
}

// Bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so "é" takes two bytes.
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A stray continuation byte or an invalid lead counts as one byte, so the loop in TextHeight
  // still moves forward.
  return 1;
}

}  // namespace

engine::UiLayout TopLeft(engine::Vector2 position, engine::Vector2 size) {
  return {{0, 0}, {0, 0}, {0, 0}, position, size};
}

engine::UiLayout TopCentre(float top, engine::Vector2 size) {
  return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, top}, size};
}

engine::UiLayout Band(float top, float height, float sideInset) {
  // The width is relative to the parent's: an inset of 40 stores -80, which is 780 on a parent 860
  // wide.
  return {{0, 0}, {1, 0}, {0.5f, 0}, {0, top}, {-2 * sideInset, height}};
}

engine::GameObject& ScreenKit::Card(engine::GameObject& screen, engine::Vector2 size, engine::Vector2 position,
                                    const std::string& name) {
  engine::Panel& card = engine::UiFactory::CreatePanel(&screen, name, engine::UiLayout::At({0.5f, 0.5f}, position, size));
  card.sprite = "ui_panel";
  card.color = engine::Color::White();
  return card.GetGameObject();
}

engine::TextLabel& ScreenKit::Header(engine::GameObject& card, const std::string& titleName, const std::string& title,
                                     engine::Color color, float height) {
  engine::Panel& strip = engine::UiFactory::CreatePanel(&card, "header", Band(10, height, 10));
  strip.color = color;
  strip.cornerRadius = 14;
  engine::TextLabel& label = Text(strip.GetGameObject(), titleName, title, engine::UiLayout::Fill(12), 34,
                                  engine::Color::White(), true);
  // Keeps the title on one line within the strip's fixed height.
  label.wrap = false;
  return label;
}

engine::TextLabel& ScreenKit::Text(engine::GameObject& parent, const std::string& name, const std::string& text,
                                   const engine::UiLayout& layout, float fontSize, engine::Color color, bool bold,
                                   engine::TextAlignment alignment) {
  engine::TextLabel& label = engine::UiFactory::CreateLabel(&parent, name, text, layout);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.alignment = alignment;
  return label;
}

engine::Button& ScreenKit::Button(engine::GameObject& parent, const ButtonSpec& spec, const engine::UiLayout& layout,
                                  float fontSize) {
  engine::Button& button = engine::UiFactory::CreateButton(&parent, spec.name, {}, layout);
  button.sprite = ButtonSprite(spec.role);
  // Primary is also the default role of ButtonSpec, so a spec that names no role gets this tag
  // too.
  if (spec.role == ButtonRole::Primary) button.GetGameObject().SetTag(std::string(engine::kDefaultAnswerTag));
  // The caption fills the button less 24 in width and 18 in height, and sits 3 higher than the
  // middle because y points down.
  engine::TextLabel& caption = Text(button.GetGameObject(), "Text", spec.caption,
                                    engine::UiLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -3}, {-24, -18}}, fontSize,
                                    engine::Color::White(), true);
  caption.wrap = true;
  if (spec.onClick) button.onClick.AddListener(spec.onClick);
  return button;
}

std::vector<engine::Button*> ScreenKit::ButtonRow(engine::GameObject& card, const std::vector<ButtonSpec>& buttons,
                                                  float bottomInset, float height, float maxButtonWidth,
                                                  float sideInset) {
  std::vector<engine::Button*> made;
  // Leaves before the division by the button count below.
  if (buttons.empty()) return made;
  const float gap = 18;
  const float available = engine::RectTransform::Of(card).Size().x - 2 * sideInset;
  const float count = float(buttons.size());
  // The row shares the width up to the maximum. On a card 860 wide with insets of 32, 796 is
  // available: three buttons get (796 - 36) / 3, about 253 each, while two could have 389 and stop
  // at a maximum of 280.
  const float width = std::min(maxButtonWidth, (available - gap * (count - 1)) / count);
  const float total = width * count + gap * (count - 1);
  // x is the offset of a button's centre from the card's middle. Two buttons of 280 make a total
  // of 578, so the centres are at -149 and 149.
  float x = -total / 2 + width / 2;
  for (const ButtonSpec& spec : buttons) {
    // The rect hangs from the card's bottom edge, and y points down, so the inset is negated to
    // move it up.
    made.push_back(&Button(card, spec, engine::UiLayout{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, -bottomInset}, {width, height}}));
    x += width + gap;
  }
  return made;
}

engine::Button& ScreenKit::CloseButton(engine::GameObject& card, const std::string& name, std::function<void()> onClick) {
  engine::Button& button = engine::UiFactory::CreateButton(&card, name, {}, engine::UiLayout::At({1, 0}, {-22, 24}, {58, 58}));
  button.sprite = "icon_close";
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

engine::Toggle& ScreenKit::Switch(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                  bool isOn, const engine::UiLayout& layout) {
  engine::Toggle& toggle = engine::UiFactory::CreateToggle(&parent, name, caption, isOn, layout);
  toggle.color = engine::Color::FromBytes(52, 199, 89);
  // The factory makes the caption as a child named "Label". Without that child the toggle keeps
  // the factory's text style.
  if (engine::GameObject* label = toggle.GetGameObject().FindChild("Label")) {
    auto* text = label->GetComponent<engine::TextLabel>();
    text->color = colors::kTitle;
    text->fontSize = 24;
    text->bold = true;
    text->alignment = engine::TextAlignment::MiddleLeft;
  }
  return toggle;
}

engine::ScrollView& ScreenKit::Scroll(engine::GameObject& parent, const std::string& name,
                                      const engine::UiLayout& layout, float contentHeight) {
  // Starts with a zero content size, because the viewport's width can be read only once the view
  // exists.
  engine::ScrollView& view = engine::UiFactory::CreateScrollView(&parent, name, layout, {0, 0});
  // The content is as wide as the viewport.
  const float width = view.GetRectTransform().Size().x;
  view.SetContentSize({width, contentHeight});
  return view;
}

engine::Panel& ScreenKit::Tile(engine::GameObject& parent, const std::string& name, const engine::UiLayout& layout,
                               engine::Color color) {
  engine::Panel& tile = engine::UiFactory::CreatePanel(&parent, name, layout);
  tile.color = color;
  tile.cornerRadius = 14;
  return tile;
}

void ScreenKit::Icon(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                     const engine::UiLayout& layout) {
  engine::Image& image = engine::UiFactory::CreateImage(&parent, name, sprite, layout);
  image.preserveAspect = true;
  // Leaves clicks to whatever lies under the picture, such as the tile.
  image.raycastTarget = false;
}

float ScreenKit::Paragraphs(engine::ScrollView& view, const std::vector<Paragraph>& paragraphs, float inset,
                             float fontSize, float startY) {
  engine::GameObject* content = view.Content();
  if (!content) return 0;
  const float width = view.GetRectTransform().Size().x - 2 * inset;
  float y = startY;
  for (const Paragraph& paragraph : paragraphs) {
    // Skipped before y moves, so an empty text leaves no gap.
    if (paragraph.text.empty()) continue;
    const float size = paragraph.title ? fontSize + 2 : fontSize;
    // The 4 extra pixels are slack for the estimate. A one-line body at size 22 needs 27 + 4 = 31
    // and moves y by 45 with its gap.
    const float height = TextHeight(paragraph.text, width, size) + 4;
    Text(*content, paragraph.name, paragraph.text, TopLeft({inset, y}, {width, height}), size,
         paragraph.title ? colors::kTitle : colors::kBody, paragraph.title, engine::TextAlignment::UpperLeft);
    // A title has a smaller gap than a body text, so it stays close to the paragraph it
    // introduces.
    y += height + (paragraph.title ? 4 : 14);
  }
  // y includes startY and the gap after the last paragraph, and the same value is returned.
  view.SetContentSize({view.GetRectTransform().Size().x, y});
  return y;
}

// Estimates greedy word wrapping without font metrics. wordWidth collects the current word, and
// flushWord moves it to the line, starting a new one when it does not fit. At size 20 a narrow
// glyph is 11.2 wide, so in a width of 100 "hello world" takes 56 + 5.6 + 56 = 117.6 and wraps to
// two lines, 48 high. An empty text still counts as one line.
float ScreenKit::TextHeight(std::string_view text, float width, float fontSize) {
  if (width <= 0 || fontSize <= 0) return 0;
  const float narrow = fontSize * 0.56f;
  const float wide = fontSize * 1.0f;
  const float lineHeight = fontSize * 1.2f;
  int lines = 1;
  float lineWidth = 0;
  float wordWidth = 0;
  auto flushWord = [&] {
    // The lineWidth test stops an overlong first word from leaving an empty line above it.
    if (lineWidth > 0 && lineWidth + wordWidth > width) {
      ++lines;
      lineWidth = 0;
    }
    // A word longer than a line breaks inside.
    while (wordWidth > width) {
      ++lines;
      wordWidth -= width;
    }
    lineWidth += wordWidth;
    wordWidth = 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = SequenceLength(lead);
    if (text[i] == '\n') {
      // Places the pending word before the break, so it counts on the line it belongs to. A
      // trailing newline adds a line.
      flushWord();
      ++lines;
      lineWidth = 0;
    } else if (text[i] == ' ') {
      flushWord();
      // A space is half a narrow glyph and never wraps by itself; it only leaves less room for the
      // next word.
      lineWidth += narrow * 0.5f;
    } else if (length >= 3 && lead >= 0xE2) {
      // CJK and other wide scripts wrap between any two glyphs.
      flushWord();
      // The flush above places any pending narrow word, then this glyph goes in as a word of its
      // own. Five such glyphs at size 20 in a width of 90 fit four to the first line and need a
      // second.
      wordWidth = wide;
      flushWord();
    } else {
      // Adds once per code point, not per byte, so "é" counts as one glyph. Three-byte sequences
      // led by 0xE0 or 0xE1 are counted as narrow here too.
      wordWidth += narrow;
    }
    i += length;
  }
  // The last word has no space or newline after it to place it.
  flushWord();
  return std::ceil(lines * lineHeight);
}

}  // namespace host::screens
