/*
 * Turns queued raw events into the state the game reads for one frame. The Queue functions only
 * append to pending_; BeginFrame, due once per frame before that state is read, clears the
 * one-frame flags, replays the events in arrival order and hands pointer events on to the UI. Held
 * keys, held buttons and the pointer position carry over from frame to frame.
 */
#include "engine/input.h"

#include "engine/ui/event_system.h"

namespace engine {
namespace {
std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
}  // namespace

Key KeyFromChar(char c) {
  // Counts on letters being contiguous in Key: 'c' is 2 past 'a', and Key::A (1) plus 2 is Key::C
  // (3).
  if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
  if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
  if (c == ' ') return Key::Space;
  return Key::None;
}

bool Input::GetKeyDown(Key key) const { return key != Key::None && key < Key::Count && down_[Index(key)]; }
bool Input::GetKey(Key key) const { return key != Key::None && key < Key::Count && held_[Index(key)]; }
bool Input::GetKeyUp(Key key) const { return key != Key::None && key < Key::Count && up_[Index(key)]; }

bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kButtons && buttonDown_[button];
}
bool Input::GetMouseButton(int button) const {
  return button >= 0 && button < kButtons && buttonHeld_[button];
}
bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kButtons && buttonUp_[button];
}

void Input::QueuePointerDown(Vector2 position, int button, bool touch) {
  PointerEvent e;
  e.type = PointerEventType::Down;
  e.position = position;
  e.button = button;
  e.touch = touch;
  QueuePointer(e);
}

void Input::QueuePointerUp(Vector2 position, int button, bool touch) {
  PointerEvent e;
  e.type = PointerEventType::Up;
  e.position = position;
  e.button = button;
  e.touch = touch;
  QueuePointer(e);
}

void Input::QueuePointerMove(Vector2 position) {
  PointerEvent e;
  e.type = PointerEventType::Move;
  e.position = position;
  QueuePointer(e);
}

void Input::QueueWheel(Vector2 position, Vector2 amount) {
  PointerEvent e;
  e.type = PointerEventType::Wheel;
  e.position = position;
  e.wheel = amount;
  QueuePointer(e);
}

void Input::QueueKeyDown(Key key) { pending_.push_back({false, {}, key, true}); }
void Input::QueueKeyUp(Key key) { pending_.push_back({false, {}, key, false}); }

void Input::BeginFrame(EventSystem* events) {
  down_.fill(false);
  up_.fill(false);
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  tap_ = false;
  pressTaken_ = false;
  // Listeners run while we go through the events and may queue more input;
  // that waits for the next frame.
  // The two buffers trade places, so both keep their capacity.
  batch_.clear();
  batch_.swap(pending_);
  for (const Pending& p : batch_) {
    if (!p.isPointer) {
      if (p.key == Key::None || p.key >= Key::Count) continue;
      const std::size_t k = Index(p.key);
      if (p.down) {
        // A repeated down of a held key makes no second edge. Down and up in one batch leave
        // GetKeyDown and GetKeyUp true but GetKey false, so a quick press is not lost.
        if (!held_[k]) {
          down_[k] = true;
          held_[k] = true;
          if (p.key == Key::Space) tap_ = true;
        }
      } else if (held_[k]) {
        held_[k] = false;
        up_[k] = true;
      }
      continue;
    }
    const PointerEvent& e = p.pointer;
    // Wheel events set the position too, not just moves and presses.
    pointer_ = e.position;
    const bool validButton = e.button >= 0 && e.button < kButtons;
    if (e.type == PointerEventType::Down && validButton) {
      buttonDown_[e.button] = true;
      buttonHeld_[e.button] = true;
      // A touch counts as a tap with any valid button number, a mouse press with button 0 only.
      if (e.button == 0 || e.touch) {
        tap_ = true;
        // Asked now: the click this press may lead to (in this same frame)
        // can hide the widget, and then nothing would be under the pointer.
        if (events && events->IsPointerOverWidget(e.position)) pressTaken_ = true;
      }
    } else if (e.type == PointerEventType::Up && validButton) {
      buttonHeld_[e.button] = false;
      buttonUp_[e.button] = true;
    }
    // Passed on after the state is updated, so a listener reading Input sees this event applied
    // but not the later ones.
    if (events) events->HandlePointer(e);
  }
}

}  // namespace engine
