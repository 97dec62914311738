#include "engine/ui/widget.h"

#include "engine/game_object.h"
#include "engine/ui/scroll_view.h"

namespace engine {

RectTransform& Widget::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

std::optional<Rect> Widget::ClipRect() const {
  std::optional<Rect> clip;
  for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
    const auto* view = o->GetComponent<ScrollView>();
    if (!view || !view->Enabled()) continue;
    const Rect viewport = view->ScreenRect();
    clip = clip ? clip->Intersect(viewport) : viewport;
  }
  return clip;
}

bool Widget::HitTest(Vector2 point) const {
  if (!ScreenRect().Contains(point)) return false;
  const std::optional<Rect> clip = ClipRect();
  return !clip || clip->Contains(point);
}

}  // namespace engine
