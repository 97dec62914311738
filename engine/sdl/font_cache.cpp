/*
 * Opens the main and fallback faces through SDL_ttf and serves two needs from them. Layout asks
 * for widths and line heights, which are measured on faces held at one metric size and scaled
 * linearly. Drawing asks for a face at a given pixel size, which is opened on first request and
 * kept in a map until the cache is destroyed. SDL_ttf has to be initialised before a cache is
 * built, since the metric faces are opened in the constructor.
 */
#include "engine/sdl/font_cache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

/// The code point at `text[i]` (UTF-8) and its length in bytes; a byte that
/// starts no valid sequence counts as one character of its own.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so 3 bytes. A stray continuation
  // byte such as 0x80 matches no pattern and gives 0.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return {0xFFFD, 1};
  // The mask keeps the lead's payload bits, 0x0F for length 3. The bytes E4 B8 AD build up as 0x4,
  // then 0x138, then 0x4E2D.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  return {cp, length};
}

}  // namespace

bool FontCache::fallbackForNew_ = true;

void FontCache::SetFallbackForNewCaches(bool enabled) { fallbackForNew_ = enabled; }

FontCache::FontCache() : fallbackOn_(fallbackForNew_) {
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
  if (TTF_WasInit()) {
    fallbackMetric_ = TTF_OpenFont(kFallbackFile, kMetricSize);
    if (fallbackMetric_ != nullptr) {
      TTF_SetFontHinting(fallbackMetric_, TTF_HINTING_LIGHT);
    } else {
      Log::Warning(std::string("Font not found, Chinese, Japanese and Korean text shows boxes: ") + kFallbackFile);
    }
  }
}

FontCache::~FontCache() {
  // A font may not be closed once SDL_ttf has shut down, so the pointers are then left alone.
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : sized_) {
    (void)key;
    TTF_CloseFont(font);
  }
  for (TTF_Font* font : metric_) {
    if (font) TTF_CloseFont(font);
  }
  for (auto& [key, font] : fallbackSized_) {
    (void)key;
    if (font) TTF_CloseFont(font);
  }
  if (fallbackMetric_) TTF_CloseFont(fallbackMetric_);
}

std::vector<FontCache::Run> FontCache::Runs(std::string_view text) const {
  std::vector<Run> runs;
  TTF_Font* main = metric_[0];
  const bool canFallBack = main != nullptr && FallbackAvailable();
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, length] = NextCodePoint(text, i);
    // Line breaks and other controls stay with the run they are in.
    bool fallback = false;
    if (canFallBack && cp >= 0x20) {
      // The regular face decides for bold text too, so both weights are cut alike. A character
      // that neither face has stays in a main run.
      fallback = !TTF_GlyphIsProvided32(main, cp) && TTF_GlyphIsProvided32(fallbackMetric_, cp);
    }
    if (runs.empty() || runs.back().fallback != fallback) runs.push_back({std::string(), fallback});
    runs.back().text.append(text.substr(i, length));
    i += length;
  }
  return runs;
}

float FontCache::RunWidth(const std::string& text, bool fallback, bool bold) const {
  TTF_Font* font = fallback ? fallbackMetric_ : metric_[bold ? 1 : 0];
  int w = 0, h = 0;
  // The metric face is shared, so bold is switched on for this one measurement and off again; left
  // on, it would affect later regular text.
  if (fallback && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  const int failed = TTF_SizeUTF8(font, text.c_str(), &w, &h);
  if (fallback && bold) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  return failed != 0 ? -1.0f : float(w);
}

TTF_Font* FontCache::FallbackAt(int pixelSize, bool bold) {
  if (!FallbackAvailable()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  const auto key = std::make_pair(pixelSize, bold);
  if (const auto it = fallbackSized_.find(key); it != fallbackSized_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(kFallbackFile, pixelSize);
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  // A failed open is stored as nullptr too, so a later request for this size does not try the file
  // again.
  fallbackSized_[key] = font;
  return font;
}

float FontCache::Width(std::string_view text, float fontSize, bool bold) const {
  if (text.empty()) return 0.0f;
  TTF_Font* font = metric_[bold ? 1 : 0];
  // The estimate counts bytes, not characters: 10 bytes at size 20 give 112.
  if (!font) return 0.56f * fontSize * float(text.size());
  // Adds up run widths at size 64; a total of 320 asked for at size 16 returns 320 * 16 / 64 *
  // 1.02 = 81.6.
  float width = 0;
  for (const Run& run : Runs(text)) {
    const float w = RunWidth(run.text, run.fallback, bold);
    if (w < 0) return 0.56f * fontSize * float(text.size());
    width += w;
  }
  // A little slack for the rounding of hinted glyphs at other sizes.
  return width * fontSize / kMetricSize * 1.02f;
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
  sized_[key] = font;
  return font;
}

}  // namespace engine
