/*
 * Runs one pass down the rows, carrying a y that grows only for shown rows, then sizes the panel
 * from where that y ends.
 */
#include "game/account_panel_layout.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace skyhop {

void AccountPanelLayout::Refresh() {
  float y = top;
  bool any = false;
  for (const Row& row : rows) {
    bool shown = false;
    for (const auto& ref : row.objects) {
      const engine::GameObject* object = ref.Get();
      shown = shown || (object != nullptr && object->ActiveSelf());
    }
    if (!shown) continue;
    // The gap goes before a row, so hidden rows add none: top 10, gap 5 and shown heights 20 and
    // 30 give y 10 and 35.
    if (any) y += gap;
    for (const auto& ref : row.objects) {
      if (engine::GameObject* object = ref.Get()) {
        engine::RectTransform& rect = engine::RectTransform::Of(*object);
        rect.anchoredPosition = {rect.anchoredPosition.x, y};
      }
    }
    y += row.height;
    any = true;
  }
  engine::RectTransform& panel = engine::RectTransform::Of(GetGameObject());
  panel.sizeDelta = {panel.sizeDelta.x, y + bottomInset};
}

}  // namespace skyhop
