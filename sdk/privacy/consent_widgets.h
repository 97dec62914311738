#pragma once
// The look shared by the built-in consent screens (privacy policy and age
// gate), built from the engine's UI widgets: a dimmed backdrop, a white
// dialog, scrolling text areas, buttons in three styles. The screen
// templates use these so both features read as one product.

#include <string>

#include "engine/color.h"
#include "engine/ui/ui_factory.h"

namespace engine {
class Button;
class GameObject;
class Panel;
class ScrollView;
class TextLabel;
}  // namespace engine

namespace orvex::consent_widgets {

/// Text colours on the white dialog.
inline constexpr engine::Color kInk{0.11f, 0.14f, 0.22f, 1.0f};
inline constexpr engine::Color kMutedInk{0.32f, 0.36f, 0.45f, 1.0f};
inline constexpr engine::Color kLinkInk{0.1f, 0.42f, 0.85f, 1.0f};

/// Font sizes (reference pixels): readable at 1280x720.
inline constexpr float kTitleSize = 30.0f;
inline constexpr float kBodySize = 22.0f;
inline constexpr float kButtonSize = 24.0f;

enum class ButtonStyle { Primary, Secondary, Link };

/// A backdrop filling the canvas that dims the game and blocks its input.
engine::Panel& Backdrop(engine::GameObject* parent, std::string name);
/// A white rounded dialog of `size`, centred in its parent.
engine::Panel& Dialog(engine::GameObject* parent, std::string name, engine::Vector2 size);
/// A vertical scroll area at `layout`; texts go into its "Content" child.
engine::ScrollView& ScrollArea(engine::GameObject* parent, std::string name, const engine::UiLayout& layout);
/// A wrapped, upper-left aligned text for a scroll area's content (the
/// screens stack these by their text heights).
engine::TextLabel& Paragraph(engine::GameObject* content, std::string name, bool title = false);
/// A centred text line.
engine::TextLabel& Line(engine::GameObject* parent, std::string name, const engine::UiLayout& layout,
                        float fontSize, bool bold);
/// A button with an empty caption in `style`.
engine::Button& ActionButton(engine::GameObject* parent, std::string name, const engine::UiLayout& layout,
                             ButtonStyle style);

/// Stacks the active children of a scroll area's content from the top:
/// texts take the height their wrapped text needs (nothing when empty),
/// other widgets keep their own height; the content is sized to fit and
/// scrolled back to the top.
void StackContent(engine::ScrollView& view);

}  // namespace orvex::consent_widgets
