#pragma once
// SdlError: a failure of the window backend (SDL could not start, no window
// or renderer could be made, a screenshot could not be written).

#include "engine/errors.h"

namespace engine {

class SdlError : public EngineError {
 public:
  using EngineError::EngineError;
};

}  // namespace engine
