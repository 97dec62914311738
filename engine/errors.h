#pragma once
// The engine's named failure types. Everything the engine throws derives from
// EngineError, so callers can catch the layer's failures as one family.

#include <stdexcept>

namespace engine {

/// Base of every engine failure.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// App::Current() was called while no App exists, or a second App was created
/// while one is running.
class NoAppError : public EngineError {
 public:
  using EngineError::EngineError;
};

/// Instantiate met a component that does not implement Clone.
class CloneError : public EngineError {
 public:
  using EngineError::EngineError;
};

/// A scene operation that cannot be done: a destroyed object used, a parent
/// cycle, a component added to an object of another app.
class SceneError : public EngineError {
 public:
  using EngineError::EngineError;
};

/// A file the engine needs (prefs, settings, log, data folder) cannot be used.
class StorageError : public EngineError {
 public:
  using EngineError::EngineError;
};

}  // namespace engine
