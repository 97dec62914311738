#pragma once
// Offscreen rendering: runs an app for a number of frames without any
// display and draws them with SDL's software renderer into memory, exactly
// as the window would draw them. For screenshots (--screenshot FILE
// --frames N) and for tests.

#include <filesystem>

#include "engine/rgba_image.h"

namespace engine {

class App;

/// Size and pace of an offscreen run.
struct OffscreenOptions {
  /// Output size in pixels (the canvas is letterboxed into it).
  int width = 1280;
  int height = 720;
  /// Game time per frame, seconds.
  double frameSeconds = 1.0 / 60.0;
};

class OffscreenRenderer {
 public:
  /// Runs `frames` frames of `app` (at least one), drawing each one, and
  /// returns the pixels of the last. The app's own render hook is set aside
  /// meanwhile and restored afterwards. Throws SdlError when SDL cannot draw.
  static RgbaImage Render(App& app, int frames, const OffscreenOptions& options = {});
};

/// Renders as above and writes the last frame as a PNG file at `path`.
/// Returns false (with one Error line) when drawing or writing failed.
bool RenderOffscreen(App& app, int frames, const std::filesystem::path& path, const OffscreenOptions& options = {});

}  // namespace engine
