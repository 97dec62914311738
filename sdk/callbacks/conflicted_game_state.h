#pragma once

#include <vector>

#include "sdk/callbacks/conflicted_game_state_object.h"

namespace orvex {

/// The game states of one merge-conflict side, in the order sent.
struct ConflictedGameState {
  std::vector<ConflictedGameStateObject> gameStates;
  ORVEX_RECORD(ConflictedGameState, gameStates)
};

}  // namespace orvex
