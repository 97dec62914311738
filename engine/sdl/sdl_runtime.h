#pragma once
// SdlRuntime: SDL's video, events and font subsystems, started once for the
// process and shared by the window and the offscreen renderer. Each holder
// keeps them running; the last one to go shuts them down.

#include <string>

namespace engine {

class SdlRuntime {
 public:
  /// Starts SDL (video + events) and SDL_ttf. With `videoDriver` set (e.g.
  /// "dummy") that driver is asked for when video is not yet running.
  /// Throws SdlError when SDL cannot start.
  explicit SdlRuntime(const std::string& videoDriver = {});
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  /// True when fonts can be used (SDL_ttf started).
  bool HasFonts() const;
};

}  // namespace engine
