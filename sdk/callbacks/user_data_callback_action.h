#pragma once
// Per-call answer handlers for one player-data request.

#include <functional>
#include <string>

namespace orvex {

struct PlayerDataUpdatedAction;
struct UserDataErrorAction;
struct PlayerDataNewUniqueItemAction;

/// The handlers a single player-data request wants its answer delivered to,
/// instead of the general `UserDataCallbacks` events. The request registers
/// the action with `UserDataCallbacks::AddCustomCallback` and sends
/// `CallbackId` as its custom callback id; answers carrying that id go to the
/// matching handler only. Any handler may be empty: an answer of that kind
/// is then delivered to nobody.
class UserDataCallbackAction {
 public:
  using PlayerDataUpdatedHandler = std::function<void(const orvex::PlayerDataUpdatedAction&)>;
  using UserDataErrorHandler = std::function<void(const orvex::UserDataErrorAction&)>;
  using PlayerDataNewUniqueItemHandler =
      std::function<void(const orvex::PlayerDataNewUniqueItemAction&)>;

  /// Takes the three handlers in this order (each may be empty) and gives the
  /// action a new GUID in its standard lower-case text form
  /// (8-4-4-4-12 hexadecimal digits).
  explicit UserDataCallbackAction(PlayerDataUpdatedHandler playerDataUpdated = {},
                                  UserDataErrorHandler userDataError = {},
                                  PlayerDataNewUniqueItemHandler playerDataNewUniqueItem = {});

  /// Called with the answer of a "PlayerDataUpdated" message.
  PlayerDataUpdatedHandler PlayerDataUpdatedAction;
  /// Called with the error of a "UserDataError" message.
  UserDataErrorHandler UserDataErrorAction;
  /// Called with the notice of a "PlayerDataNewUniqueItem" message.
  PlayerDataNewUniqueItemHandler PlayerDataNewUniqueItemAction;
  /// Identifies the request on the wire ("callbackId").
  std::string CallbackId;

  /// A new GUID in standard lower-case text form.
  static std::string NewGuid();
};

}  // namespace orvex
