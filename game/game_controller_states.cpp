// GameController: the private and public game states and the friends' ids.
#include <algorithm>
#include <string>

#include "engine/app.h"
#include "engine/log.h"
#include "game/game_controller.h"
#include "game/game_state_records.h"
#include "game/player_controller.h"
#include "game/player_data_access.h"
#include "game/prefs_keys.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/player_data/inventory.h"

namespace skyhop {

namespace {

/// The unique item that owns skin position `skin` (1 to 3), or null.
const char* SkinUniqueIdOf(int32_t skin) {
  // Any position outside 1 to 3 gives null, and OnGameStateUpdated then leaves the stored skin
  // position unchanged.
  switch (skin) {
    case 1: return "BlueSkin-49";
    case 2: return "GreenSkin-52";
    case 3: return "GoldSkin-100291";
    default: return nullptr;
  }
}

}  // namespace

// A preference that was never stored goes out as its default, so a first run sends background 0,
// skin 0, an empty id and speed 1.0.
void GameController::SavePrivateGameState() {
  const engine::Prefs& prefs = GetApp().GetPrefs();
  PrivateGameState state;
  state.setBackground(prefs.GetInt(prefs::kBackground, 0));
  state.setSkin(prefs.GetInt(prefs::kSkin, 0));
  state.setSkinUniqueId(prefs.GetString(prefs::kSkinUniqueId, ""));
  state.setSpeed(prefs.GetFloat(prefs::kSpeed, 1.0f));
  orvex::Orvex::Instance().SetPrivateGameState(orvex::JsonHelper::getJSONFromObject(state));
}

void GameController::SavePublicGameState() {
  PublicGameState state;
  state.setHighScore(GetApp().GetPrefs().GetInt(prefs::kHighScore, 0));
  orvex::Orvex::Instance().SetPublicGameState(orvex::JsonHelper::getJSONFromObject(state));
}

// Absent, empty and unparsable text all come back as nullopt, which tells OnGameStateUpdated to
// leave every preference alone.
std::optional<PrivateGameState> GameController::ReadReceivedPrivateGameState() {
  engine::Log::Info("Private Game State Updated! Request new private game state!");
  std::optional<std::string> text = orvex::Orvex::Instance().GetPrivateGameState();
  engine::Log::Info("New Private Game state: " + text.value_or(""));
  if (!text || text->empty()) return std::nullopt;
  // Strips the escapes before parsing: {\"Skin\":2} becomes {"Skin":2}.
  std::erase(*text, '\\');
  try {
    return orvex::JsonHelper::getObjectFromJson<std::optional<PrivateGameState>>(*text);
  } catch (const std::exception&) {
    return std::nullopt;  // JsonHelper logged why; the preferences keep their values
  }
}

// An access value other than "private" or "public" is ignored. The public branch only logs the
// state and stores nothing.
void GameController::OnGameStateUpdated(const std::string& access) {
  if (access == "private") {
    std::optional<PrivateGameState> state = ReadReceivedPrivateGameState();
    if (!state) return;
    engine::Prefs& prefs = GetApp().GetPrefs();
    prefs.SetInt(prefs::kBackground, state->Background);
    prefs.SetString(prefs::kSkinUniqueId, state->SkinUniqueId.value_or(""));
    prefs.SetFloat(prefs::kSpeed, state->Speed);
    if (state->Skin == 0) {
      prefs.SetInt(prefs::kSkin, 0);
    } else if (const char* owner = SkinUniqueIdOf(state->Skin)) {
      // Skin 2, for example, is stored only while the inventory holds "GreenSkin-52".
      if (GameInventory().InventoryHasUniquePlayerItem(std::string(owner))) {
        prefs.SetInt(prefs::kSkin, state->Skin);
      } else {
        // The state names a skin the player does not own (any more).
        prefs.SetInt(prefs::kSkin, 0);
        // Speed and id were already copied from the state above, so both return to their defaults
        // together with the skin.
        prefs.SetFloat(prefs::kSpeed, 1.0f);
        prefs.SetString(prefs::kSkinUniqueId, "");
      }
    }
    ApplyStoredSkinAndBackground();
  } else if (access == "public") {
    engine::Log::Info("Public Game State Updated! Request new public game state!");
    engine::Log::Info("New Public Game state: " + orvex::Orvex::Instance().GetPublicGameState().value_or(""));
  }
}

// The player's own id comes first: user "7" with friends "a" and "b" gives ["7","a","b"]. Ids are
// inserted without escaping, so they must contain no quotes or backslashes.
std::string GameController::GetFriendIdsJson() {
  std::string json = "[\"" + orvex::Orvex::Instance().GetUserId().value_or("") + "\"";
  for (const std::string& id : userIds) json += ",\"" + id + "\"";
  return json + "]";
}

// userIds and userNames run in parallel: the position of the id selects the name. An unknown id,
// or one past the end of a shorter userNames, gives "Me".
std::string GameController::GetNameForFbId(const std::string& id) {
  auto found = std::find(userIds.begin(), userIds.end(), id);
  if (found == userIds.end()) return "Me";
  const auto index = static_cast<size_t>(found - userIds.begin());
  return index < userNames.size() ? userNames[index] : "Me";
}

}  // namespace skyhop
