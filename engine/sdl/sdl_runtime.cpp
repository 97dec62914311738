/*
 * Counts the live SdlRuntime objects in gUsers: the first constructor starts SDL and SDL_ttf, the
 * last destructor stops them. gMutex guards the count and gFonts, so holders may come and go on
 * different threads.
 */
#include "engine/sdl/sdl_runtime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <mutex>

#include "engine/log.h"
#include "engine/sdl/sdl_error.h"

namespace engine {
namespace {

std::mutex gMutex;
int gUsers = 0;
bool gFonts = false;

}  // namespace

SdlRuntime::SdlRuntime(const std::string& videoDriver) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gUsers == 0) {
    // SDL reads this hint when video starts, so it must be set before the init call and is
    // pointless once video runs.
    if (!videoDriver.empty() && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver.c_str());
    }
    // Touches arrive as touches; mouse events synthesized from them would
    // tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Sharp output on high-density displays where the system scales windows.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      // Thrown before gUsers grows, so the count stays 0 and the next constructor tries again.
      throw SdlError(std::string("SDL could not start: ") + SDL_GetError());
    }
    gFonts = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!gFonts) Log::Warning(std::string("Fonts are unavailable, text is not drawn: ") + TTF_GetError());
  }
  ++gUsers;
}

SdlRuntime::~SdlRuntime() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (--gUsers > 0) return;
  if (gFonts) TTF_Quit();
  gFonts = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlRuntime::HasFonts() const {
  std::lock_guard<std::mutex> lock(gMutex);
  return gFonts;
}

}  // namespace engine
