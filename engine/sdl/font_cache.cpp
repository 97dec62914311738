/*
 * Measures text and hands out fonts for drawing, in a regular and a bold weight. Layout goes
 * through one metric font per weight whose results are scaled linearly, while drawing opens a font
 * per pixel size and keeps it until destruction. SDL_ttf must be running at construction, or no
 * metric font is opened.
 */
#include "engine/sdl/font_cache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace engine {

FontCache::FontCache() {
  const char* files[2] = {kRegularFile, kBoldFile};
  for (int i = 0; i < 2; ++i) {
    metric_[i] = TTF_WasInit() ? TTF_OpenFont(files[i], kMetricSize) : nullptr;
    if (metric_[i]) {
      TTF_SetFontHinting(metric_[i], TTF_HINTING_LIGHT);
      lineSkip_[i] = float(TTF_FontLineSkip(metric_[i]));
    } else {
      Log::Warning(std::string("Font not found, text is not drawn: ") + files[i]);
    }
  }
}

FontCache::~FontCache() {
  // After TTF_Quit the fonts can no longer be closed, so they are left alone.
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : sized_) {
    (void)key;
    TTF_CloseFont(font);
  }
  for (TTF_Font* font : metric_) {
    if (font) TTF_CloseFont(font);
  }
}

float FontCache::Width(std::string_view text, float fontSize, bool bold) const {
  if (text.empty()) return 0.0f;
  TTF_Font* font = metric_[bold ? 1 : 0];
  // Estimates per byte, not per character: 10 bytes at size 20 give 112.
  if (!font) return 0.56f * fontSize * float(text.size());
  int w = 0, h = 0;
  const std::string copy(text);
  if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0.56f * fontSize * float(text.size());
  // A little slack for the rounding of hinted glyphs at other sizes.
  return float(w) * fontSize / kMetricSize * 1.02f;
}

float FontCache::LineHeight(float fontSize, bool bold) const {
  const float skip = lineSkip_[bold ? 1 : 0];
  return (skip > 0 ? skip / kMetricSize : 1.17f) * fontSize;
}

TTF_Font* FontCache::At(int pixelSize, bool bold) {
  if (!Available()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  const auto key = std::make_pair(pixelSize, bold);
  if (const auto it = sized_.find(key); it != sized_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kBoldFile : kRegularFile, pixelSize);
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so that size is not tried again.
  sized_[key] = font;
  return font;
}

}  // namespace engine
