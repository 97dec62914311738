/*
 * Builds UI objects from a layout: the creators go through CreateRect(), which makes the object
 * and its RectTransform, then add a widget component and fill in its content. Captions and scroll
 * content are child objects made the same way. The returned references point to components held by
 * their GameObject, so they are valid only while that component lives.
 */
#include "engine/ui/ui_factory.h"

#include "engine/app.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"

namespace engine {

GameObject& UiFactory::CreateRect(GameObject* parent, std::string name, const UiLayout& layout) {
  // A null parent puts a root object in the current app's scene; otherwise the child joins its
  // parent's scene.
  Scene& scene = parent ? parent->GetScene() : App::Current().GetScene();
  GameObject& object = scene.CreateObject(std::move(name), parent);
  RectTransform& rt = object.AddComponent<RectTransform>();
  rt.anchorMin = layout.anchorMin;
  rt.anchorMax = layout.anchorMax;
  rt.pivot = layout.pivot;
  rt.anchoredPosition = layout.position;
  rt.sizeDelta = layout.size;
  return object;
}

Panel& UiFactory::CreatePanel(GameObject* parent, std::string name, const UiLayout& layout) {
  return CreateRect(parent, std::move(name), layout).AddComponent<Panel>();
}

Button& UiFactory::CreateButton(GameObject* parent, std::string name, std::string caption,
                                const UiLayout& layout) {
  GameObject& object = CreateRect(parent, std::move(name), layout);
  Button& button = object.AddComponent<Button>();
  // An empty caption creates no child. TextLabel turns raycastTarget off, so the caption does not
  // take hits from the button below it.
  if (!caption.empty()) CreateLabel(&object, "Text", std::move(caption), UiLayout::Fill(6));
  return button;
}

TextLabel& UiFactory::CreateLabel(GameObject* parent, std::string name, std::string text,
                                  const UiLayout& layout) {
  TextLabel& label = CreateRect(parent, std::move(name), layout).AddComponent<TextLabel>();
  label.text = std::move(text);
  return label;
}

Image& UiFactory::CreateImage(GameObject* parent, std::string name, std::string sprite,
                              const UiLayout& layout) {
  Image& image = CreateRect(parent, std::move(name), layout).AddComponent<Image>();
  image.sprite = std::move(sprite);
  return image;
}

Toggle& UiFactory::CreateToggle(GameObject* parent, std::string name, std::string caption,
                                bool isOn, const UiLayout& layout) {
  GameObject& object = CreateRect(parent, std::move(name), layout);
  Toggle& toggle = object.AddComponent<Toggle>();
  // The starting state is not a change, so onValueChanged is not raised.
  toggle.SetIsOnWithoutNotify(isOn);
  if (!caption.empty()) CreateLabel(&object, "Label", std::move(caption), UiLayout::Fill(4));
  return toggle;
}

ScrollView& UiFactory::CreateScrollView(GameObject* parent, std::string name,
                                        const UiLayout& layout, Vector2 contentSize) {
  GameObject& object = CreateRect(parent, std::move(name), layout);
  ScrollView& view = object.AddComponent<ScrollView>();
  // ScrollView::Content() looks the child up by this exact name; under another name the content
  // size would read as zero and nothing would scroll.
  GameObject& content = CreateRect(&object, "Content", UiLayout{{0, 0}, {0, 0}, {0, 0}, {0, 0}, contentSize});
  (void)content;
  // Must follow the creation of the content. The offset is already zero, so no listener runs, but
  // the call pins the content's anchors and pivot to the top-left corner.
  view.SetScrollOffset({0, 0});
  return view;
}

}  // namespace engine
