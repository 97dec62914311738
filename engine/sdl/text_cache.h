#pragma once
// TextCache: rendered lines of text as textures, keyed by text, pixel size
// and weight. Lines not drawn for a while are freed, so changing labels
// (scores, timers) do not pile up textures. A line with characters the main
// face lacks is put together from runs in the fallback face (FontCache).

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache;

class TextCache {
 public:
  /// Frames a line may go undrawn before its texture is freed.
  static constexpr uint64_t kKeepFrames = 120;

  TextCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(&fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// A rendered line (white; tint it when drawing).
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  /// `text` at `pixelSize` output pixels, or its outline of `outline`
  /// pixels around the glyphs; nullptr for empty text or no font.
  const Line* Get(const std::string& text, int pixelSize, bool bold, int outline = 0);
  /// `text` as a white line on a new surface (the caller frees it), runs in
  /// the fallback face put in line with the rest; nullptr for no font.
  SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int outline);
  /// Ends a frame: frees lines unused for kKeepFrames frames.
  void EndFrame();
  std::size_t Count() const { return lines_.size(); }

 private:
  static SDL_Surface* RenderRun(TTF_Font* font, const std::string& text, int outline);

  struct Entry {
    Line line;
    uint64_t usedAt = 0;
  };
  SDL_Renderer* renderer_;
  FontCache* fonts_;
  std::map<std::tuple<std::string, int, bool, int>, Entry> lines_;
  uint64_t frame_ = 0;
};

}  // namespace engine
