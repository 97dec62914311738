#pragma once
// ScreenKit: the look shared by every host screen, so the native dialogs and
// pages read as one finished product: a white card with a coloured header
// strip, dark text, and raised buttons whose colour says what they do.
//
// All sizes are reference pixels of the 1280x720 canvas. Texts are shown as
// given (plain text, never interpreted as markup); long texts wrap and, when
// they still do not fit, the renderer shrinks them. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "engine/vector2.h"

namespace engine {
class Button;
class GameObject;
class Panel;
class ScrollView;
class Toggle;
}  // namespace engine

namespace host::screens {

/// What a button does, which decides its colour.
enum class ButtonRole {
  Primary,    // the answer most players give (green)
  Secondary,  // another answer (blue)
  Neutral,    // leave, later, cancel (grey)
  Danger,     // refuse, reject (red)
  Accent,     // a special offer or a spin (orange)
};

/// One button of a dialog's button row.
struct ButtonSpec {
  std::string name;     // object name, documented for scripts
  std::string caption;  // shown as given
  ButtonRole role = ButtonRole::Primary;
  std::function<void()> onClick;
};

namespace colors {
inline constexpr engine::Color kTitle = engine::Color::FromBytes(33, 43, 66);
inline constexpr engine::Color kBody = engine::Color::FromBytes(66, 76, 98);
inline constexpr engine::Color kMuted = engine::Color::FromBytes(120, 130, 150);
inline constexpr engine::Color kHeader = engine::Color::FromBytes(58, 123, 213);
inline constexpr engine::Color kHeaderWarm = engine::Color::FromBytes(245, 166, 35);
inline constexpr engine::Color kHeaderAlert = engine::Color::FromBytes(222, 76, 76);
inline constexpr engine::Color kTile = engine::Color::FromBytes(236, 241, 249);
inline constexpr engine::Color kTileHighlight = engine::Color::FromBytes(255, 244, 204);
inline constexpr engine::Color kTileDone = engine::Color::FromBytes(220, 242, 226);
inline constexpr engine::Color kLink = engine::Color::FromBytes(40, 104, 200);
inline constexpr engine::Color kTrack = engine::Color::FromBytes(214, 222, 235);
inline constexpr engine::Color kProgress = engine::Color::FromBytes(76, 190, 110);
}  // namespace colors

class ScreenKit {
 public:
  /// A white card of `size` centred on the screen (offset `position`), named
  /// `name`. Its children lay out in its rect.
  static engine::GameObject& Card(engine::GameObject& screen, engine::Vector2 size,
                                  engine::Vector2 position = {0, 0}, const std::string& name = "card");
  /// A coloured strip across the top of `card`, `height` tall, with the title
  /// centred on it (label object `titleName`).
  static engine::TextLabel& Header(engine::GameObject& card, const std::string& titleName, const std::string& title,
                                   engine::Color color = colors::kHeader, float height = 76);
  /// A label with the kit's text style.
  static engine::TextLabel& Text(engine::GameObject& parent, const std::string& name, const std::string& text,
                                 const engine::UiLayout& layout, float fontSize = 24, engine::Color color = colors::kBody,
                                 bool bold = false, engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
  /// A raised button of `role` with a bold white caption.
  static engine::Button& Button(engine::GameObject& parent, const ButtonSpec& spec, const engine::UiLayout& layout,
                                float fontSize = 26);
  /// A row of buttons along the bottom of `card`, `bottomInset` above its
  /// bottom edge, each `height` tall, sharing the width (at most
  /// `maxButtonWidth` each), first on the left.
  static std::vector<engine::Button*> ButtonRow(engine::GameObject& card, const std::vector<ButtonSpec>& buttons,
                                                float bottomInset = 28, float height = 64, float maxButtonWidth = 280,
                                                float sideInset = 32);
  /// A round close button ("X" icon) in the card's top-right corner.
  static engine::Button& CloseButton(engine::GameObject& card, const std::string& name, std::function<void()> onClick);
  /// A switch with a caption on its left.
  static engine::Toggle& Switch(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                bool isOn, const engine::UiLayout& layout);
  /// A vertical scroll view whose content is `contentHeight` tall.
  static engine::ScrollView& Scroll(engine::GameObject& parent, const std::string& name,
                                    const engine::UiLayout& layout, float contentHeight);
  /// A flat rounded tile (day of the bonus calendar, tier of an event).
  static engine::Panel& Tile(engine::GameObject& parent, const std::string& name, const engine::UiLayout& layout,
                             engine::Color color = colors::kTile);
  /// A picture from the built-in art, fitted in its rect.
  static void Icon(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                   const engine::UiLayout& layout);

  /// Stacks paragraphs (and bold titles) down the content of `view`, each as
  /// wide as the content minus `inset` on both sides, and sets the content's
  /// height to what they need. Empty texts are skipped. Returns the height.
  struct Paragraph {
    std::string name;
    std::string text;
    bool title = false;
  };
  static float Paragraphs(engine::ScrollView& view, const std::vector<Paragraph>& paragraphs, float inset = 8,
                          float fontSize = 22, float startY = 0);

  /// A guess of the height `text` takes when wrapped at `width` with
  /// `fontSize` (wide glyphs such as CJK count double). Used to size
  /// scrolling content; the renderer shrinks what the guess misses.
  static float TextHeight(std::string_view text, float width, float fontSize);
};

/// Places a rect at `position` from the parent's top-left corner (y down).
engine::UiLayout TopLeft(engine::Vector2 position, engine::Vector2 size);
/// Places a rect centred horizontally, its top `top` below the parent's top.
engine::UiLayout TopCentre(float top, engine::Vector2 size);
/// A rect spanning the parent's width minus `sideInset` on each side, its top
/// `top` below the parent's top, `height` tall.
engine::UiLayout Band(float top, float height, float sideInset);

}  // namespace host::screens
