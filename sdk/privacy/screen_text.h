#pragma once
// Small helpers the consent screens share: how a configuration text becomes
// a label's text, and how tall a wrapped label must be to show all of it.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class TextLabel;
}

namespace orvex::screen_text {

/// Longest text a label shows, in bytes. A consent text is a few hundred
/// characters; a configuration with a longer one is broken, and laying out
/// megabytes every frame would stall the game.
constexpr std::size_t kMaxShownBytes = 16 * 1024;

/// `text` as a label shows it: absent is empty; a text longer than
/// `kMaxShownBytes` is cut at a character boundary and ends with "…" (one
/// warning line naming `what`). The text is shown as it is, never
/// interpreted.
std::string Shown(const std::optional<std::string>& text, const char* what);

/// Height a label of `width` pixels at `fontSize` needs to show `text`
/// wrapped without shrinking (0 for an empty text). A generous estimate from
/// the character count: the window's font is only known to the renderer.
float WrappedHeight(const std::string& text, float width, float fontSize);

/// The first object named `name` in the tree below `root` (depth first,
/// `root` included, inactive objects included), or null.
engine::GameObject* FindInTree(engine::GameObject& root, const std::string& name);

/// The caption of a button or toggle: the first TextLabel below it.
engine::TextLabel* CaptionOf(engine::GameObject* widget);

}  // namespace orvex::screen_text
