#pragma once

#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// What a per-call `UserDataErrorAction` handler receives.
struct UserDataErrorAction {
  OrvexErrorMessage ErrorMessage;
};

}  // namespace orvex
