#pragma once
// TabController: one tab page of the shop, copied from the shop's tab
// template. Lists the tab's entries as entry buttons (copies of its entry
// template), leaving out bundles the player already owns something of and
// the downloadable backgrounds until their pictures arrived.

#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace orvex {
class Bundle;
class Entry;
class Inventory;
class OrvexGameDataHelper;
class Tab;
}  // namespace orvex

namespace skyhop {

class BundleDisplayPanelController;
class ShopPanelController;

class TabController : public engine::Cloneable<TabController> {
 public:
  /// Entries of the ruin and town background bundles.
  static constexpr int32_t kRuinBackgroundEntry = 100405;
  static constexpr int32_t kTownBackgroundEntry = 100406;

  engine::Ref<engine::TextLabel> tabTitle;
  engine::Ref<engine::GameObject> listOfEntryButtonsParent;
  /// Copied per entry; a child of this page kept inactive.
  engine::Ref<engine::GameObject> entryButtonTemplate;
  engine::Ref<BundleDisplayPanelController> bundleDisplayPanel;

  void SetupTab(ShopPanelController* shopPanelController, const orvex::Tab& tab);
  void CreateBundleButton(ShopPanelController* shopPanelController, const orvex::Entry& entry);
  void CloseTab();

  /// True when the player owns something in `bundle`: a unique item whose
  /// unique id is its item's name + "-" + id (spaces removed), or at least
  /// one of any other item. Currencies, gacha items and ids that are no
  /// catalogue item do not count.
  static bool OwnsSomethingIn(const orvex::Bundle& bundle, const orvex::Inventory& inventory,
                              const orvex::OrvexGameDataHelper& gameData);

  void OnCloned(const engine::CloneContext& context) override;

 private:
  /// Places the entry button just made at the next grid cell and grows the
  /// list to hold it.
  void PlaceEntryButton(engine::GameObject& button);

  int32_t entryCount_ = 0;
};

}  // namespace skyhop
