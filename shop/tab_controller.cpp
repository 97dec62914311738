// TabController: a tab page of the shop and its entry buttons.
#include "shop/tab_controller.h"

#include <algorithm>
#include <string>

#include "engine/clone_context.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/player_data_access.h"
#include "sdk/core/orvex.h"
#include "sdk/game_data/bundle.h"
#include "sdk/game_data/entry.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/game_data/tab.h"
#include "sdk/player_data/inventory.h"
#include "shop/bundle_display_panel_controller.h"
#include "shop/entry_button_controller.h"
#include "shop/shop_panel_controller.h"

namespace skyhop {

namespace {

// The grid of entry cards inside the list (reference pixels).
constexpr int kColumns = 4;
// With the gap, one column takes 266 and one row 278.
constexpr float kCardWidth = 250.0f;
constexpr float kCardHeight = 262.0f;
constexpr float kGap = 16.0f;

// std::remove only moves the kept characters forward, so erase must cut the leftover tail. Other
// whitespace stays.
std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace

// Stops at the first owned item, so owning one part of a bundle is enough. An empty bundle gives
// false.
bool TabController::OwnsSomethingIn(const orvex::Bundle& bundle, const orvex::Inventory& inventory,
                                    const orvex::OrvexGameDataHelper& gameData) {
  for (const orvex::BundleEntity& entity : bundle.Entities()) {
    // Only catalogue items count; currencies and unknown ids are no item.
    if (entity.Type() == orvex::GameDataType::CURRENCY) continue;
    std::shared_ptr<orvex::Item> item = gameData.GetItem(entity.Id());
    if (!item || item->IsGacha()) continue;
    if (item->IsUnique()) {
      // An item named "Sky Blue" with id 7 gives "SkyBlue-7". The lookup needs the same spelling
      // that the inventory holds.
      const std::string uniqueId = WithoutSpaces(item->Name().value_or("") + "-" + std::to_string(item->Id()));
      if (inventory.InventoryHasUniquePlayerItem(uniqueId)) return true;
    } else if (inventory.InventoryHasItem(item->Id())) {
      return true;
    }
  }
  return false;
}

// Appends to the list without emptying it, so a second call on the same page would list the
// entries twice.
void TabController::SetupTab(ShopPanelController* shopPanelController, const orvex::Tab& tab) {
  if (engine::TextLabel* title = tabTitle.Get()) title->text = tab.Name().value_or("");
  const orvex::OrvexGameDataHelper& gameData = orvex::Orvex::Instance().GameData();
  const orvex::Inventory& inventory = GameInventory();
  for (const orvex::Entry& entry : tab.Entries()) {
    if (entry.Type() == orvex::GameDataType::BUNDLE) {
      // A bundle id that the game data doesn't know still gets a button, since ownership can't be
      // checked for it.
      std::shared_ptr<orvex::Bundle> bundle = gameData.GetBundle(entry.Id());
      if (bundle && OwnsSomethingIn(*bundle, inventory, gameData)) continue;
    }
    CreateBundleButton(shopPanelController, entry);
  }
}

// Every early return comes before the copy is made, so a skipped entry uses no grid cell and
// leaves no gap.
void TabController::CreateBundleButton(ShopPanelController* shopPanelController, const orvex::Entry& entry) {
  GameController* game = shopPanelController != nullptr ? shopPanelController->gameController.Get() : nullptr;
  // The downloadable backgrounds are sold once their pictures have arrived.
  if (entry.Id() == kRuinBackgroundEntry && (game == nullptr || game->backgroundRuin.empty())) return;
  if (entry.Id() == kTownBackgroundEntry && (game == nullptr || game->backgroundTown.empty())) return;
  engine::GameObject* original = entryButtonTemplate.Get();
  engine::GameObject* parent = listOfEntryButtonsParent.Get();
  if (original == nullptr || parent == nullptr) return;
  engine::GameObject& copy = GetGameObject().GetScene().Instantiate(*original, parent);
  // The template is kept inactive, so its copy has to be switched on here.
  copy.SetActive(true);
  PlaceEntryButton(copy);
  if (auto* button = copy.GetComponent<EntryButtonController>()) button->SetupButton(entry, this);
}

void TabController::PlaceEntryButton(engine::GameObject& button) {
  // Cells fill row by row from index 0. Index 5 is column 1 of row 1, so x is 16 + 266 = 282 and y
  // is 16 + 278 = 294.
  const int index = entryCount_++;
  const float x = kGap + static_cast<float>(index % kColumns) * (kCardWidth + kGap);
  const float y = kGap + static_cast<float>(index / kColumns) * (kCardHeight + kGap);
  engine::RectTransform::Of(button).Place({0, 0}, {x, y}, {kCardWidth, kCardHeight});
  // Rounds up, using the count that already includes this button: 6 entries give (6 + 3) / 4 = 2
  // rows and a content height of 16 + 2 * 278 = 572.
  const int rows = (entryCount_ + kColumns - 1) / kColumns;
  const engine::Vector2 size{kGap + kColumns * (kCardWidth + kGap), kGap + static_cast<float>(rows) * (kCardHeight + kGap)};
  engine::GameObject* list = listOfEntryButtonsParent.Get();
  engine::GameObject* view = list != nullptr ? list->Parent() : nullptr;
  // The scroll view is looked for only on the list's direct parent. Without one, the list itself
  // is resized.
  if (auto* scroll = view != nullptr ? view->GetComponent<engine::ScrollView>() : nullptr) {
    scroll->SetContentSize(size);
  } else if (list != nullptr) {
    engine::RectTransform::Of(*list).sizeDelta = size;
  }
}

// The parent is switched off as well, so showing a page again needs both the parent and the page
// active.
void TabController::CloseTab() {
  if (BundleDisplayPanelController* display = bundleDisplayPanel.Get()) display->GetGameObject().SetActive(false);
  GetGameObject().SetActive(false);
  if (engine::GameObject* parent = GetGameObject().Parent()) parent->SetActive(false);
}

void TabController::OnCloned(const engine::CloneContext& context) {
  tabTitle = context.Map(tabTitle.Get());
  listOfEntryButtonsParent = context.Map(listOfEntryButtonsParent.Get());
  entryButtonTemplate = context.Map(entryButtonTemplate.Get());
  bundleDisplayPanel = context.Map(bundleDisplayPanel.Get());
  // A copy starts with an empty grid; a count carried over from its source would push the first
  // card away from the top left cell.
  entryCount_ = 0;
}

}  // namespace skyhop
