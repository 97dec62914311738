#pragma once
// EntryButtonController: one bundle card of a shop tab, copied from the tab's
// entry template. Shows the entry's label (in its "color"), the bundle's
// picture, its price tag and a sale badge while a promotion runs on the
// entry; a press opens the bundle display.

#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "sdk/game_data/entry.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace orvex {
class Bundle;
}  // namespace orvex

namespace skyhop {

class TabController;

class EntryButtonController : public engine::Cloneable<EntryButtonController> {
 public:
  engine::Ref<engine::TextLabel> buttonLabel;
  engine::Ref<engine::GameObject> saleImage;
  /// The card's price tag and picture.
  engine::Ref<engine::TextLabel> priceLabel;
  engine::Ref<engine::Image> pictureImage;

  void SetupButton(const orvex::Entry& entry, TabController* parent);
  void EntryButtonPressed();

  const std::shared_ptr<orvex::Bundle>& Bundle() const { return bundle; }

  void OnCloned(const engine::CloneContext& context) override;

 private:
  std::optional<orvex::Entry> entry;
  std::shared_ptr<orvex::Bundle> bundle;
  engine::Ref<TabController> parentTabController;
};

}  // namespace skyhop
