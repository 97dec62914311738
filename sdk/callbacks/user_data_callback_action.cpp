/*
 * Builds an action from three moved-in handlers and a fresh id; copies keep that id, so a
 * registered copy still matches the answers to its request.
 */
#include "sdk/callbacks/user_data_callback_action.h"

#include <uuid/uuid.h>

#include <utility>

namespace orvex {

UserDataCallbackAction::UserDataCallbackAction(PlayerDataUpdatedHandler playerDataUpdated,
                                               UserDataErrorHandler userDataError,
                                               PlayerDataNewUniqueItemHandler playerDataNewUniqueItem)
    : PlayerDataUpdatedAction(std::move(playerDataUpdated)),
      UserDataErrorAction(std::move(userDataError)),
      PlayerDataNewUniqueItemAction(std::move(playerDataNewUniqueItem)),
      CallbackId(NewGuid()) {}

std::string UserDataCallbackAction::NewGuid() {
  uuid_t uuid;
  uuid_generate(uuid);
  char text[37];  // 36 characters of the 8-4-4-4-12 form and the terminator
  uuid_unparse_lower(uuid, text);
  // The copy stops at the terminator that uuid_unparse_lower writes, so the id holds 36
  // characters.
  return std::string(text);
}

}  // namespace orvex
