#pragma once
// The shop's part of the game scene: the shop panel with its balances, tab
// row, tab pages (built from the tab-button and tab templates, each page with
// its entry template and its own bundle display), settings, reward panel and
// developer line, and the game's purchase-complete and purchase-failed
// panels. Objects carry the names of the fields that refer to them; copies
// of a template are named after the operation their button calls
// ("TabButtonClicked", "EntryButtonPressed").

namespace engine {
class GameObject;
}

namespace skyhop {

class GameController;

/// Builds the shop under `root` (the canvas) and sets the controller's
/// shop fields ("shopPanel", "shopPanelController", the purchase panels).
void BuildShopPanel(engine::GameObject& root, GameController& controller);

}  // namespace skyhop
