#pragma once
// The player's server-side data arriving, and the sync and merge flow.

#include <map>
#include <optional>
#include <string>

#include "sdk/callbacks/merge_conflict_data.h"
#include "sdk/callbacks/other_users_game_state_data.h"
#include "sdk/callbacks/user_data_callback_action.h"
#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

struct PlayerDataUpdatedData;        // sdk/player_data/player_data_updated_data.h
struct PlayerDataNewUniqueItemInfo;  // sdk/player_data/player_data_new_unique_item_info.h
struct MissionDataUpdatedData;       // sdk/missions/mission_data_updated_data.h

/// Reports the wallet, inventory, missions and game state arriving from the
/// server and the synchronisation and merge flow between devices. Player-data
/// answers and errors that carry a "callbackId" go to the per-call
/// `UserDataCallbackAction` registered under that id instead of the general
/// events.
///
/// Every fire operation parses first, hands parsed data to its owner
/// (`Orvex::Instance().PlayerData()`, `.MissionData()`), and only then raises,
/// so subscribers see refreshed mirrors. A payload that cannot be read throws
/// `JsonError` before anything is refreshed or raised. Main thread only.
class UserDataCallbacks {
 public:
  using UserDataMergeConflict = Event<const MergeConflictData& /*localDataMergeData*/,
                                      const MergeConflictData& /*remoteDataMergeData*/>;
  using UserDataMergeSuccessful = Event<>;
  using UserDataMergeFailed = Event<const std::optional<std::string>& /*mergeData*/,
                                    const std::optional<std::string>& /*mergeType*/>;
  using UserDataHandleMerge = Event<const std::string& /*mergeType*/>;
  using UserDataSyncError = Event<>;
  using UserDataLockError = Event<>;
  using UserDataError = Event<const OrvexErrorMessage& /*errorMessage*/>;
  using UserDataAvailable = Event<>;
  using PlayerDataUpdated = Event<const std::optional<std::string>& /*reason*/,
                                  const PlayerDataUpdatedData& /*updatedData*/>;
  using PlayerDataNewUniqueItem = Event<const PlayerDataNewUniqueItemInfo& /*uniquePlayerItemInfo*/>;
  using PlayerDataEmptyGacha = Event<>;
  using GameStateUpdated = Event<const std::string& /*access*/>;
  using OtherUsersGameStateDataLoaded = Event<const OtherUsersGameStateData& /*data*/>;
  using MissionDataUpdated = Event<const std::optional<std::string>& /*reason*/,
                                   const MissionDataUpdatedData& /*updatedData*/>;

  UserDataMergeConflict OnUserDataMergeConflict;
  UserDataMergeSuccessful OnUserDataMergeSuccessful;
  UserDataMergeFailed OnUserDataMergeFailed;
  /// The player chose a merge type in the native merge dialog.
  UserDataHandleMerge OnUserDataHandleMerge;
  UserDataSyncError OnUserDataSyncError;
  UserDataLockError OnUserDataLockError;
  UserDataError OnUserDataError;
  UserDataAvailable OnUserDataAvailable;
  PlayerDataUpdated OnPlayerDataUpdated;
  PlayerDataNewUniqueItem OnPlayerDataNewUniqueItem;
  /// A gacha opening produced nothing.
  PlayerDataEmptyGacha OnPlayerDataEmptyGacha;
  /// A game state ("private" or "public") was stored.
  GameStateUpdated OnGameStateUpdated;
  OtherUsersGameStateDataLoaded OnOtherUsersGameStateDataLoaded;
  MissionDataUpdated OnMissionDataUpdated;

  /// Per-call actions by callback id. Only grows: an action stays registered
  /// after it was called and receives every later answer with its id.
  std::map<std::string, UserDataCallbackAction> callbackActions;

  /// Registers `action` under its `CallbackId` unless that id is already
  /// registered (the first registration stays).
  void AddCustomCallback(const UserDataCallbackAction& action);

  /// `data` is a `UserAvailableData` JSON object: refreshes the wallet and
  /// inventory, then the mission progress, then raises `OnUserDataAvailable`.
  /// All four documents are read before any is installed: one that cannot be
  /// read throws `JsonError` with the mirrors unchanged and nothing raised.
  void fireUserDataAvailable(const std::string& data);
  /// As `fireUserDataAvailable`, raising `OnUserDataMergeSuccessful`.
  void fireUserDataMergeSuccessful(const std::string& data);
  /// `data` is a `MergeConflict` JSON object {"localData", "remoteData"}.
  void fireUserDataMergeConflict(const std::string& data);
  /// `data` is a JSON object; "mergeData" and "mergeType" are taken when
  /// present (a non-text "mergeData" is passed on as its compact JSON text).
  void fireUserDataMergeFailed(const std::string& data);
  void fireUserDataHandleMerge(const std::string& mergeType);
  void fireUserDataSyncError();
  void fireUserDataLockError();
  /// `sErrorMessage` is {"error": OrvexErrorMessage, "callbackId"?}. With a
  /// callback id only that id's `UserDataErrorAction` is called (if any);
  /// without, `OnUserDataError` is raised.
  void fireUserDataError(const std::string& sErrorMessage);
  /// `data` is a `PlayerDataUpdatedDataPre` JSON object. Refreshes the
  /// wallet and inventory from its "wallet" and "inventory" texts, then
  /// routes like `fireUserDataError`. A payload that is the JSON literal null
  /// or cannot be read throws `JsonError`: nothing refreshed, nothing called.
  void firePlayerDataUpdated(const std::string& data);
  /// `uniquePlayerItemJSON` is {"newUniqueItemJSON": {"uniqueItem", "bundleId",
  /// "gachaId", "tierId", "reason"}, "callbackId"?}; "newUniqueItemJSON" and
  /// its "uniqueItem" are required. Routes like `fireUserDataError`.
  void firePlayerDataNewUniqueItem(const std::string& uniquePlayerItemJSON);
  void firePlayerDataEmptyGacha();
  void fireGameStateUpdated(const std::string& access);
  /// `message` is an `OtherUsersGameStateData` JSON object.
  void fireOtherUsersGameStateLoaded(const std::string& message);
  /// `data` is a `MissionDataUpdatedDataPre` JSON object: refreshes the
  /// mission progress from its "containers" and "missions" texts, each half
  /// on its own (an unreadable half keeps its list, the other still applies),
  /// then raises. A payload that is the JSON literal null or cannot be read
  /// throws `JsonError`: nothing refreshed, nothing raised.
  void fireMissionDataUpdated(const std::string& data);

 private:
  /// The registered action for a callback id, copied out so that a handler
  /// may register further actions while it runs; nullopt when unknown.
  std::optional<UserDataCallbackAction> FindAction(const std::string& callbackId) const;
  void RefreshUserData(const std::string& data);
};

}  // namespace orvex
