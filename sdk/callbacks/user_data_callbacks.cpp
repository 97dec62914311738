#include "sdk/callbacks/user_data_callbacks.h"

#include <utility>

#include "sdk/callbacks/merge_conflict.h"
#include "sdk/callbacks/player_data_new_unique_item_action.h"
#include "sdk/callbacks/player_data_updated_action.h"
#include "sdk/callbacks/user_available_data.h"
#include "sdk/callbacks/user_data_error_action.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/missions/mission_data_helper.h"
#include "sdk/missions/mission_data_updated_data.h"
#include "sdk/missions/mission_data_updated_data_pre.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/player_data_new_unique_item_info.h"
#include "sdk/player_data/player_data_updated_data.h"
#include "sdk/player_data/player_data_updated_data_pre.h"
#include "sdk/player_data/unique_player_item.h"
#include "sdk/player_data/unique_player_item_data.h"

namespace orvex {
namespace {

// "UserDataError": {"error": OrvexErrorMessage, "callbackId"?}.
struct UserDataErrorData {
  std::optional<OrvexErrorMessage> error;
  std::optional<std::string> callbackId;
  ORVEX_RECORD(UserDataErrorData, error, callbackId)
};

// "UserDataMergeFailed": the two members are texts as the native side
// sends them; any other JSON value is passed on as its compact text.
struct UserDataMergeFailedData {
  std::optional<nlohmann::ordered_json> mergeData;
  std::optional<nlohmann::ordered_json> mergeType;
  ORVEX_RECORD(UserDataMergeFailedData, mergeData, mergeType)
};

// "PlayerDataNewUniqueItem": {"newUniqueItemJSON": {...}, "callbackId"?}.
struct NewUniqueItemNotice {
  std::optional<UniquePlayerItemData> uniqueItem;
  int32_t bundleId = 0;
  int32_t gachaId = 0;
  int32_t tierId = 0;
  std::optional<std::string> reason;
  ORVEX_RECORD(NewUniqueItemNotice, uniqueItem, bundleId, gachaId, tierId, reason)
};

struct NewUniqueItemData {
  std::optional<NewUniqueItemNotice> newUniqueItemJSON;
  std::optional<std::string> callbackId;
  ORVEX_RECORD(NewUniqueItemData, newUniqueItemJSON, callbackId)
};

std::optional<std::string> MemberText(const std::optional<nlohmann::ordered_json>& value) {
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

// A request without an action sends no callback id; an empty one is treated
// the same, so that an echoed empty id never swallows the general event.
bool HasCallbackId(const std::optional<std::string>& callbackId) {
  return callbackId && !callbackId->empty();
}

}  // namespace

void UserDataCallbacks::AddCustomCallback(const UserDataCallbackAction& action) {
  callbackActions.try_emplace(action.CallbackId, action);
}

std::optional<UserDataCallbackAction> UserDataCallbacks::FindAction(
    const std::string& callbackId) const {
  auto it = callbackActions.find(callbackId);
  if (it == callbackActions.end()) return std::nullopt;
  return it->second;
}

void UserDataCallbacks::RefreshUserData(const std::string& data) {
  const auto parsed = JsonHelper::getObjectFromJson<UserAvailableData>(data);
  // Every part is read before any is installed: an unreadable mission text
  // drops the whole message, and a dropped message must leave the wallet and
  // inventory as they were.
  auto playerData = PlayerDataHelper::ReadPlayerData(parsed.wallet, parsed.inventory);
  auto missionData = MissionDataHelper::ReadMissionData(parsed.containers, parsed.missions);
  OrvexAndroidImplementation& sdk = Orvex::Instance();
  sdk.PlayerData().Install(std::move(playerData));
  sdk.MissionData().Install(std::move(missionData));
}

void UserDataCallbacks::fireUserDataAvailable(const std::string& data) {
  RefreshUserData(data);
  OnUserDataAvailable.Raise();
}

void UserDataCallbacks::fireUserDataMergeSuccessful(const std::string& data) {
  RefreshUserData(data);
  OnUserDataMergeSuccessful.Raise();
}

void UserDataCallbacks::fireUserDataMergeConflict(const std::string& data) {
  const auto conflict = JsonHelper::getObjectFromJson<MergeConflict>(data);
  OnUserDataMergeConflict.Raise(conflict.localData, conflict.remoteData);
}

void UserDataCallbacks::fireUserDataMergeFailed(const std::string& data) {
  const auto parsed = JsonHelper::getObjectFromJson<UserDataMergeFailedData>(data);
  OnUserDataMergeFailed.Raise(MemberText(parsed.mergeData), MemberText(parsed.mergeType));
}

void UserDataCallbacks::fireUserDataHandleMerge(const std::string& mergeType) {
  OnUserDataHandleMerge.Raise(mergeType);
}

void UserDataCallbacks::fireUserDataSyncError() { OnUserDataSyncError.Raise(); }

void UserDataCallbacks::fireUserDataLockError() { OnUserDataLockError.Raise(); }

void UserDataCallbacks::fireUserDataError(const std::string& sErrorMessage) {
  auto parsed = JsonHelper::getObjectFromJson<UserDataErrorData>(sErrorMessage);
  // An error without its record is still an error: it is delivered as an
  // empty record (id 0) rather than lost.
  OrvexErrorMessage error = parsed.error ? std::move(*parsed.error) : OrvexErrorMessage();
  if (HasCallbackId(parsed.callbackId)) {
    std::optional<UserDataCallbackAction> action = FindAction(*parsed.callbackId);
    if (action && action->UserDataErrorAction) {
      action->UserDataErrorAction(orvex::UserDataErrorAction{std::move(error)});
    }
    return;
  }
  OnUserDataError.Raise(error);
}

void UserDataCallbacks::firePlayerDataUpdated(const std::string& data) {
  auto parsed = JsonHelper::getObjectFromJson<std::optional<PlayerDataUpdatedDataPre>>(data);
  // A null payload carries no update: like an unreadable one, it ends the
  // message with nothing refreshed and nothing raised.
  if (!parsed) throw JsonError("PlayerDataUpdated: the payload is null");
  PlayerDataUpdatedDataPre& pre = *parsed;
  // Take what routing and the refresh need before the payload's lists are
  // moved into the listeners' view (inventories can be large).
  const std::optional<std::string> reason = pre.reason;
  const std::optional<std::string> callbackId = std::move(pre.callbackId);
  const std::optional<std::string> wallet = std::move(pre.wallet);
  const std::optional<std::string> inventory = std::move(pre.inventory);
  PlayerDataUpdatedData updated = std::move(pre).Build();
  // The mirror is refreshed before anyone hears of the update, so handlers
  // read the new balances.
  Orvex::Instance().PlayerData().UpdatePlayerData(wallet, inventory);
  if (HasCallbackId(callbackId)) {
    std::optional<UserDataCallbackAction> action = FindAction(*callbackId);
    if (action && action->PlayerDataUpdatedAction) {
      action->PlayerDataUpdatedAction(orvex::PlayerDataUpdatedAction{reason, std::move(updated)});
    }
    return;
  }
  OnPlayerDataUpdated.Raise(reason, updated);
}

void UserDataCallbacks::firePlayerDataNewUniqueItem(const std::string& uniquePlayerItemJSON) {
  auto parsed = JsonHelper::getObjectFromJson<NewUniqueItemData>(uniquePlayerItemJSON);
  if (!parsed.newUniqueItemJSON) {
    throw JsonError("PlayerDataNewUniqueItem: member \"newUniqueItemJSON\" is missing");
  }
  NewUniqueItemNotice& notice = *parsed.newUniqueItemJSON;
  if (!notice.uniqueItem) {
    throw JsonError("PlayerDataNewUniqueItem: member \"newUniqueItemJSON.uniqueItem\" is missing");
  }
  PlayerDataNewUniqueItemInfo info;
  info.uniquePlayerItem = std::make_shared<UniquePlayerItem>(*notice.uniqueItem);
  info.bundleId = notice.bundleId;
  info.gachaId = notice.gachaId;
  info.tierId = notice.tierId;
  info.reason = std::move(notice.reason);
  if (HasCallbackId(parsed.callbackId)) {
    std::optional<UserDataCallbackAction> action = FindAction(*parsed.callbackId);
    if (action && action->PlayerDataNewUniqueItemAction) {
      action->PlayerDataNewUniqueItemAction(orvex::PlayerDataNewUniqueItemAction{std::move(info)});
    }
    return;
  }
  OnPlayerDataNewUniqueItem.Raise(info);
}

void UserDataCallbacks::firePlayerDataEmptyGacha() { OnPlayerDataEmptyGacha.Raise(); }

void UserDataCallbacks::fireGameStateUpdated(const std::string& access) {
  OnGameStateUpdated.Raise(access);
}

void UserDataCallbacks::fireOtherUsersGameStateLoaded(const std::string& message) {
  OnOtherUsersGameStateDataLoaded.Raise(JsonHelper::getObjectFromJson<OtherUsersGameStateData>(message));
}

void UserDataCallbacks::fireMissionDataUpdated(const std::string& data) {
  const auto pre = JsonHelper::getObjectFromJson<std::optional<MissionDataUpdatedDataPre>>(data);
  if (!pre) throw JsonError("MissionDataUpdated: the payload is null");
  MissionDataUpdatedData updated = pre->Build();
  // The halves are refreshed independently: a bad container text keeps the
  // containers, a good mission text still applies, and the event follows.
  Orvex::Instance().MissionData().UpdateMissionData(pre->containers, pre->missions);
  OnMissionDataUpdated.Raise(pre->reason, updated);
}

}  // namespace orvex
