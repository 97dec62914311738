#pragma once
// UiFactory: builds the usual widget objects with their RectTransform in one
// call, so scene code reads like a layout:
//   auto& shop = UiFactory::CreateButton(&startPanel, "shopButton", "SHOP",
//                                        UiLayout::At({0.5f, 1}, {0, -80}, {240, 72}));

#include <string>

#include "engine/game_object.h"
#include "engine/vector2.h"

namespace engine {

class Panel;
class Button;
class TextLabel;
class Image;
class Toggle;
class ScrollView;

/// A RectTransform layout.
struct UiLayout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0.0f, 0.0f};
  Vector2 size{100.0f, 100.0f};

  /// Fixed size at `anchor` (also the pivot), offset by `position`.
  static UiLayout At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
  }
  /// Fills the parent, inset by `inset` on each side.
  static UiLayout Fill(float inset = 0.0f) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
  }
};

class UiFactory {
 public:
  /// An object with just a RectTransform.
  static GameObject& CreateRect(GameObject* parent, std::string name, const UiLayout& layout);
  static Panel& CreatePanel(GameObject* parent, std::string name, const UiLayout& layout);
  /// A button with a child TextLabel "Text" showing `caption` (none when empty).
  static Button& CreateButton(GameObject* parent, std::string name, std::string caption,
                              const UiLayout& layout);
  static TextLabel& CreateLabel(GameObject* parent, std::string name, std::string text,
                                const UiLayout& layout);
  static Image& CreateImage(GameObject* parent, std::string name, std::string sprite,
                            const UiLayout& layout);
  /// A toggle with a child TextLabel "Label" showing `caption`.
  static Toggle& CreateToggle(GameObject* parent, std::string name, std::string caption,
                              bool isOn, const UiLayout& layout);
  /// A scroll view with its child "Content" of `contentSize`.
  static ScrollView& CreateScrollView(GameObject* parent, std::string name,
                                      const UiLayout& layout, Vector2 contentSize);
};

}  // namespace engine
