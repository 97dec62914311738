/*
 * Translates one SDL event at a time into calls on the Input queue. Positions pass through
 * WindowToCanvas, which uses the scales and letterbox stored by SetMapping, so SetMapping has to
 * run again whenever the window or output size changes. Mouse and finger events both update
 * lastPointer_, which gives wheel events their position. primaryFinger_ holds the finger that acts
 * as the pointer from its press to its release.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2. Other
// buttons give -1, which Handle ignores.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void SdlInput::SetMapping(const Letterbox& box, int outputWidth, int outputHeight, int windowWidth, int windowHeight) {
  box_ = box;
  // At least 1, so the divisions below never divide by zero. An output 2560 wide over a window of
  // 1280 points gives 2 pixels per point.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  outputPerPointX_ = outputWidth > 0 ? float(outputWidth) / windowWidth_ : 1.0f;
  outputPerPointY_ = outputHeight > 0 ? float(outputHeight) / windowHeight_ : 1.0f;
}

Vector2 SdlInput::WindowToCanvas(float x, float y) const {
  return box_.OutputToCanvas({x * outputPerPointX_, y * outputPerPointY_});
}

Key SdlInput::KeyOf(int32_t code) {
  // Needs the Key letters, and below them the digits, to be consecutive: SDLK_c becomes Key::A +
  // 2.
  if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Digit0) + (code - SDLK_0));
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::None;
  }
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return true;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated key-downs; dropping them leaves one per press.
      if (e.key.repeat) return false;
      const Key key = KeyOf(e.key.keysym.sym);
      if (key == Key::None) return false;
      if (e.type == SDL_KEYDOWN) {
        input_->QueueKeyDown(key);
      } else {
        input_->QueueKeyUp(key);
      }
      return false;
    }
    case SDL_MOUSEMOTION:
      // SDL can also report a touch as mouse events. The finger cases below handle touches, so
      // these copies would count twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      lastPointer_ = WindowToCanvas(float(e.motion.x), float(e.motion.y));
      input_->QueuePointerMove(lastPointer_);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const int button = ButtonIndex(e.button.button);
      if (button < 0) return false;
      lastPointer_ = WindowToCanvas(float(e.button.x), float(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input_->QueuePointerDown(lastPointer_, button, false);
      } else {
        input_->QueuePointerUp(lastPointer_, button, false);
      }
      return false;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float x = e.wheel.preciseX, y = e.wheel.preciseY;
      // Flipped devices report both axes with the opposite sign; negating gives one convention.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        x = -x;
        y = -y;
      }
      input_->QueueWheel(lastPointer_, {x, y});
      return false;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int64_t finger = int64_t(e.tfinger.fingerId);
      // SDL gives finger positions as fractions of the window, so they are scaled to points first:
      // 0.5 of 1280 is 640.
      const Vector2 at = WindowToCanvas(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_);
      if (e.type == SDL_FINGERDOWN) {
        if (primaryFinger_) return false;  // a second finger does not press again
        primaryFinger_ = finger;
        lastPointer_ = at;
        input_->QueuePointerDown(at, 0, true);
      } else if (primaryFinger_ && *primaryFinger_ == finger) {
        lastPointer_ = at;
        if (e.type == SDL_FINGERMOTION) {
          input_->QueuePointerMove(at);
        } else {
          input_->QueuePointerUp(at, 0, true);
          // The next finger to go down becomes the pointer. Fingers already resting on the screen
          // do not take over, as that needs a new press.
          primaryFinger_.reset();
        }
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace engine
