#pragma once
// One side (local or remote) of a user-data merge conflict.

#include "sdk/callbacks/conflicted_game_state.h"
#include "sdk/callbacks/conflicted_mission_data.h"
#include "sdk/callbacks/conflicted_player_data.h"
#include "sdk/callbacks/meta_data.h"

namespace orvex {

/// Everything one side of a conflict holds. Members that the message leaves
/// out stay default-constructed (never null), so a subscriber can read, for
/// example, `metaData.clientTime` directly, and the record written back
/// with the JSON writer (for "mergeUserData") is always complete.
struct MergeConflictData {
  ConflictedPlayerData playerData;
  ConflictedGameState gameState;
  ConflictedMissionData missionData;
  MetaData metaData;
  ORVEX_RECORD(MergeConflictData, playerData, gameState, missionData, metaData)
};

}  // namespace orvex
