#pragma once
// The game's cloud-save records. `PrivateGameState` (the player's choices)
// is visible only to the player; `PublicGameState` (the high score) is read
// by other players' friend lists. Both travel as JSON objects whose keys are
// the field names, in declaration order:
//   {"Background":1,"Skin":2,"SkinUniqueId":"GreenSkin-52","Speed":1.5}
//   {"HighScore":17}

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "sdk/core/records.h"

namespace skyhop {

struct PrivateGameState {
  int32_t Background = 0;
  int32_t Skin = 0;
  std::optional<std::string> SkinUniqueId;  ///< JSON null when absent
  float Speed = 1.0f;

  void setBackground(int32_t value) { Background = value; }
  int32_t getBackground() const { return Background; }
  void setSkin(int32_t value) { Skin = value; }
  int32_t getSkin() const { return Skin; }
  void setSkinUniqueId(std::optional<std::string> value) { SkinUniqueId = std::move(value); }
  const std::optional<std::string>& getSkinUniqueId() const { return SkinUniqueId; }
  void setSpeed(float value) { Speed = value; }
  float getSpeed() const { return Speed; }

  ORVEX_RECORD(PrivateGameState, Background, Skin, SkinUniqueId, Speed)
};

struct PublicGameState {
  int32_t HighScore = 0;

  void setHighScore(int32_t value) { HighScore = value; }
  int32_t getHighScore() const { return HighScore; }

  ORVEX_RECORD(PublicGameState, HighScore)
};

}  // namespace skyhop
