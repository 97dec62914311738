#pragma once
// TabButtonController: one tab button of the shop, copied from the shop's
// tab-button template. Shows the tab's name (in the tab's "color" when it
// has one) and a sale badge while a promotion runs on the tab; a press opens
// the tab page at the same position.

#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace orvex {
class Tab;
}

namespace skyhop {

class ShopPanelController;

class TabButtonController : public engine::Cloneable<TabButtonController> {
 public:
  engine::Ref<engine::TextLabel> buttonLabelText;
  engine::Ref<engine::GameObject> saleImage;
  int32_t tabNumber = 0;

  void SetupButton(const orvex::Tab& tab, int32_t tabNumber, bool hasActivePromotion,
                   ShopPanelController* parentController);
  void TabButtonClicked();

  void OnCloned(const engine::CloneContext& context) override;

 private:
  engine::Ref<ShopPanelController> shopUIController;
};

}  // namespace skyhop
