/*
 * Gives the UI components their rectangle lookup and hit test: HitTest tries ScreenRect first and
 * then ClipRect, which walks up the parent chain, and since nothing is cached here the answer
 * follows the scene as it stands at the call.
 */
#include "engine/ui/widget.h"

#include <string>

#include "engine/errors.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/scroll_view.h"

namespace engine {

void Widget::OnAddedToObject() { RectTransform::Of(GetGameObject()); }

RectTransform& Widget::GetRectTransform() const {
  if (auto* rt = GetGameObject().GetComponent<RectTransform>()) return *rt;
  throw SceneError("widget " + TypeName() + " on '" + Name() + "' has no RectTransform");
}

Rect Widget::ScreenRect() const {
  const auto* rt = GetGameObject().GetComponent<RectTransform>();
  return rt ? rt->ScreenRect() : Rect{};
}

std::optional<Rect> Widget::ClipRect() const {
  std::optional<Rect> clip;
  // The walk starts at the parent, so a scroll view is not clipped by its own viewport.
  for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
    const auto* view = o->GetComponent<ScrollView>();
    if (!view || !view->Enabled()) continue;
    const Rect viewport = view->ScreenRect();
    // The nearest enabled view sets the clip and outer ones narrow it: spans 0 to 100 and 50 to
    // 200 leave 50 to 100.
    clip = clip ? clip->Intersect(viewport) : viewport;
  }
  return clip;
}

bool Widget::HitTest(Vector2 point) const {
  if (!ScreenRect().Contains(point)) return false;
  const std::optional<Rect> clip = ClipRect();
  return !clip || clip->Contains(point);
}

void Widget::WarnDroppedListeners(const char* event, std::size_t count) const {
  if (count == 0) return;
  Log::Warning("UI: the copy of '" + Name() + "' (" + TypeName() + ") keeps none of its " +
               std::to_string(count) + " plain " + event +
               " listener(s); add them with AddListener(target, &Type::Method) to have copies keep them");
}

}  // namespace engine
