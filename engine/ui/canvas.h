#pragma once
// The UI reference canvas: every widget rect is laid out in these
// coordinates (pixels of a 1280x720 screen, origin top-left, y down); the
// window scales the canvas to its real size (letterboxed).

#include "engine/rect.h"

namespace engine {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;
/// The whole canvas as a rect.
inline constexpr Rect kCanvasRect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};

}  // namespace engine
