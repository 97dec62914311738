#pragma once
// What the player-data request files (host_player_data.cpp,
// host_player_batches.cpp) share: how a change request starts and the row of
// a removed unique item.

#include <cstddef>

#include "bridge/jvalue.h"
#include "host/native_sdk/host_sdk.h"
#include "host/native_sdk/store.h"

namespace host::player_data {

/// The longest reason, location, details or transaction id a request may give.
inline constexpr std::size_t kMaxContextText = 1024;

/// How every change request starts: its context strings from argument
/// `first` on (reason, location, reasonDetails, then the transaction id when
/// `withTransaction`), its ids (that transaction id, the callback id at
/// `callbackAt`) made the request's ids, and failure `errorId` when a
/// context text is too long.
ChangeContext BeginChange(HostSdk& sdk, const bridge::JArgs& args, std::size_t first, std::size_t callbackAt,
                          int errorId, RequestIds& ids, bool withTransaction = true);

/// The record of a unique item taken away: amount 0, status "REMOVE".
UniqueItemRow RemovedRow(UniqueItemRow row);

}  // namespace host::player_data
