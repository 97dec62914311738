#include "sdk/callbacks/game_data_callbacks.h"

#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/game_data/orvex_game_data_helper.h"

namespace orvex {

void GameDataCallbacks::fireOrvexGameDataAvailable(const std::string& data) {
  // Load first so that listeners read the new catalogue; a text that cannot
  // be read throws here and nothing is raised.
  Orvex::Instance().GameData().UpdateOrvexGameData(data);
  if (OnOrvexGameDataAvailable.HasSubscribers()) OnOrvexGameDataAvailable.Raise();
}

void GameDataCallbacks::fireOrvexGameDataError(const std::string& reason) {
  auto error = JsonHelper::getObjectFromJson<OrvexErrorMessage>(reason);
  if (OnOrvexGameDataError.HasSubscribers()) OnOrvexGameDataError.Raise(error);
}

}  // namespace orvex
