#pragma once
// SdlInput: turns SDL's events into the app's input queue. Window points
// become reference canvas pixels through the letterbox (high-density
// displays have more output pixels than window points). The tap is a left
// click, a touch or the space bar; escape (and the Android back key) is the
// back key; letters, digits, return, backspace, tab and arrows reach
// GetKeyDown. Only the first finger on the screen acts as the pointer.

#include <cstdint>
#include <optional>

#include "engine/input.h"
#include "engine/sdl/letterbox.h"

union SDL_Event;

namespace engine {

class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(&input) {}

  /// How window points map to the canvas: the letterbox of the output, the
  /// output size and the window size in points.
  void SetMapping(const Letterbox& box, int outputWidth, int outputHeight, int windowWidth, int windowHeight);

  /// Queues what `event` means for the game. Returns true when it asks the
  /// app to quit (the window was closed).
  bool Handle(const SDL_Event& event);

  /// A window point in canvas pixels.
  Vector2 WindowToCanvas(float x, float y) const;
  /// The key of an SDL key code, or Key::None.
  static Key KeyOf(int32_t sdlKeycode);

 private:
  Input* input_;
  Letterbox box_;
  float outputPerPointX_ = 1.0f;
  float outputPerPointY_ = 1.0f;
  int windowWidth_ = 1280;
  int windowHeight_ = 720;
  std::optional<int64_t> primaryFinger_;
  Vector2 lastPointer_{};
};

}  // namespace engine
