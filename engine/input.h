#pragma once
// Input: the per-frame input state. The frame driver (the headless app's
// injection calls or the SDL backend's event pump) queues raw events between
// frames; at the input step of the next frame they become this frame's state
// and the pointer events go, in order, to the UI event system.
//
// Positions are in UI reference pixels (1280x720 canvas, y down); the window
// backend converts window pixels first. Main thread only.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/vector2.h"

namespace engine {

class EventSystem;

/// Keys the game reads. Letters and digits are contiguous.
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Return, Backspace, Tab, Left, Right, Up, Down,
  Count
};

/// The key of a letter ('a'..'z' or 'A'..'Z') or digit, else Key::None.
Key KeyFromChar(char c);

/// Kinds of raw pointer event.
enum class PointerEventType { Down, Up, Move, Wheel };

/// One raw pointer event. For Wheel, `wheel` is the scroll amount in lines
/// (positive y scrolls the content up, i.e. towards its start).
struct PointerEvent {
  PointerEventType type = PointerEventType::Move;
  Vector2 position;
  Vector2 wheel;
  int button = 0;  ///< 0 primary (left / touch), 1 secondary, 2 middle
  bool touch = false;
};

class Input {
 public:
  // --- this frame's state ---
  /// A tap began this frame: primary pointer down, a touch, or the space bar.
  bool Tap() const { return tap_; }
  /// A primary press or touch began this frame on a widget (hit-tested when
  /// the press arrived, before any click could change what lies there).
  bool PressTakenByWidget() const { return pressTaken_; }
  /// The key went down this frame.
  bool GetKeyDown(Key key) const;
  /// The key of a letter or digit went down this frame.
  bool GetKeyDown(char c) const { return GetKeyDown(KeyFromChar(c)); }
  /// The key is held.
  bool GetKey(Key key) const;
  /// The key went up this frame.
  bool GetKeyUp(Key key) const;
  /// The back key (escape) went down this frame.
  bool BackPressed() const { return GetKeyDown(Key::Escape); }
  /// Pointer button `button` went down / is held / went up this frame.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  /// Last known pointer position (reference pixels).
  Vector2 PointerPosition() const { return pointer_; }

  // --- feeding (between frames, main thread) ---
  void QueuePointer(const PointerEvent& event) { pending_.push_back({true, event, Key::None, false}); }
  void QueuePointerDown(Vector2 position, int button = 0, bool touch = false);
  void QueuePointerUp(Vector2 position, int button = 0, bool touch = false);
  void QueuePointerMove(Vector2 position);
  void QueueWheel(Vector2 position, Vector2 amount);
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  /// Events waiting for the next frame.
  std::size_t PendingCount() const { return pending_.size(); }

  /// The input step: clears last frame's edges, applies the queued events and
  /// hands pointer events to `events` (may be null).
  void BeginFrame(EventSystem* events);

 private:
  struct Pending {
    bool isPointer;
    PointerEvent pointer;
    Key key;
    bool down;
  };
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  static constexpr int kButtons = 3;
  std::vector<Pending> pending_;
  std::vector<Pending> batch_;  // the events BeginFrame goes through
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  std::array<bool, kButtons> buttonHeld_{};
  std::array<bool, kButtons> buttonDown_{};
  std::array<bool, kButtons> buttonUp_{};
  Vector2 pointer_{};
  bool tap_ = false;
  bool pressTaken_ = false;
};

}  // namespace engine
