/*
 * Keeps one skin card in step with the stored choice, the inventory and the catalogue. SetupButton
 * reads all three and repaints the card, while a press writes the choice to the prefs and then
 * asks the panel to update its buttons. The lock image's active flag doubles as state: ShowState
 * reads it, so the lock must be set before that call.
 */
#include "shop/plane_skin_button_controller.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/player_data_access.h"
#include "game/prefs_keys.h"
#include "sdk/core/orvex.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/unique_player_item.h"
#include "shop/skin_select_panel_controller.h"

namespace skyhop {

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* l = label.Get()) l->text = text;
}

/// A decimal number in the "C" format ("1.5"), the whole text and finite.
std::optional<float> ParseDecimal(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // Checking `stop` rejects trailing text such as "1.5x", and also "1e3", since the fixed format
  // reads no exponent. The finite check is needed because from_chars accepts "inf" and "nan".
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// "Speed x1.2": the speed with one decimal.
std::string SpeedText(float speed) {
  // Sixteen characters hold any ordinary speed. One too long for the buffer, such as 1e20, makes
  // to_chars fail and shows "1.0".
  char buffer[16];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, speed, std::chars_format::fixed, 1);
  return "Speed x" + (error == std::errc() ? std::string(buffer, end) : std::string("1.0"));
}

}  // namespace

void PlaneSkinButtonController::SetupButton() {
  const engine::Prefs& prefs = GetApp().GetPrefs();
  const bool selected = prefs.GetInt(prefs::kSkin, 0) == position;
  if (engine::Image* card = backgroundImage.Get()) card->color = selected ? selectedColor : unselectedColor;
  if (defaultSkin) {
    Show(lockImage, false);
    // The free plane is always usable, also after a Reset.
    owned = true;
    SetText(coinMultiplier, "1 x Coins");
  } else if (auto item = GameInventory().GetUniqueItem(uniqueId); item != nullptr && !uniqueId.empty()) {
    Show(lockImage, false);
    owned = true;
    // The multiplier scoring uses: a whole number, else 1.
    SetText(coinMultiplier, std::to_string(StarsMultiplierOf(*item).value_or(1)) + " x Stars");
  }
  SetText(speedText, SpeedText(SkinSpeed()));
  // Comes after the branches above because it reads the lock they may have just hidden.
  ShowState(selected);
  SkinSelectPanelController* panel = skinSelectPanelController.Get();
  if (engine::Image* picture = planeImage.Get(); picture != nullptr && panel != nullptr) {
    // The first frame of the plane's own animation set (the gold one arrives by download).
    if (auto frame = panel->FirstFrameOfSkin(position)) picture->sprite = *frame;
  }
  if (position == kGoldPosition) {
    // Shown again once the gold plane has been downloaded.
    GetGameObject().SetActive(panel != nullptr && panel->HasGoldPlane());
  }
}

void PlaneSkinButtonController::Reset() {
  Show(lockImage, true);
  owned = false;
  SetText(coinMultiplier, "");
  if (engine::Image* card = backgroundImage.Get()) card->color = unselectedColor;
  // The lock was shown first, so this writes "LOCKED" even on the default skin, until SetupButton
  // runs again.
  ShowState(false);
}

void PlaneSkinButtonController::ButtonClicked() {
  if (!owned) return;
  engine::Prefs& prefs = GetApp().GetPrefs();
  // All three values are stored before UpdateButtons, because SetupButton finds the selected card
  // by reading kSkin back.
  prefs.SetFloat(prefs::kSpeed, SkinSpeed());
  prefs.SetInt(prefs::kSkin, position);
  prefs.SetString(prefs::kSkinUniqueId, uniqueId);
  if (SkinSelectPanelController* panel = skinSelectPanelController.Get()) panel->UpdateButtons();
}

float PlaneSkinButtonController::SkinSpeed() const {
  auto item = orvex::Orvex::Instance().GameData().GetItem(itemID);
  if (item == nullptr) return 1.0f;
  const auto& properties = item->Properties();
  auto found = properties.find("speed");
  // A missing item or property quietly means normal speed; only a value that is present but
  // unusable is logged.
  if (found == properties.end()) return 1.0f;
  const nlohmann::ordered_json& value = found->second;
  // The property's text: a JSON string as it is, a number as written.
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  std::optional<float> speed = ParseDecimal(text);
  if (!speed || *speed <= 0.0f) {
    engine::Log::Warning("Skin item " + std::to_string(itemID) + " has no usable speed; using 1.0");
    return 1.0f;
  }
  return *speed;
}

void PlaneSkinButtonController::ShowState(bool selected) {
  engine::Image* lock = lockImage.Get();
  const bool locked = lock != nullptr && lock->GetGameObject().ActiveSelf();
  // Locked wins over selected, so a locked card never reads "EQUIPPED", even while its position is
  // the stored skin.
  SetText(stateText, locked ? "LOCKED" : selected ? "EQUIPPED" : "TAP TO EQUIP");
}

}  // namespace skyhop
