/*
 * Turns strings into textures once and hands the same texture out on later frames. Get looks a
 * line up by text, size, weight and outline, and on a miss has Render draw it to a surface, which
 * it uploads and frees. Each hit stamps the entry with the current frame, and EndFrame, meant to
 * run once per frame, removes entries whose stamp is too old.
 */
#include "engine/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/sdl/font_cache.h"

namespace engine {

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too.
TextCache::~TextCache() {
  for (auto& [key, entry] : lines_) {
    (void)key;
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
  }
}

// A failed render is stored as well, so it is not retried each frame while the text stays in use.
// The returned pointer remains good until EndFrame drops the entry, as map nodes do not move.
const TextCache::Line* TextCache::Get(const std::string& text, int pixelSize, bool bold, int outline) {
  if (text.empty()) return nullptr;
  auto key = std::make_tuple(text, pixelSize, bold, outline);
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.usedAt = frame_;
    return it->second.line.texture ? &it->second.line : nullptr;
  }
  Entry entry;
  entry.usedAt = frame_;
  if (SDL_Surface* surface = Render(text, pixelSize, bold, outline)) {
    entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.line.width = surface->w;
    entry.line.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.line.texture) SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
  }
  auto [it, inserted] = lines_.emplace(std::move(key), entry);
  (void)inserted;
  return it->second.line.texture ? &it->second.line : nullptr;
}

SDL_Surface* TextCache::RenderRun(TTF_Font* font, const std::string& text, int outline) {
  TTF_SetFontOutline(font, outline);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  // The font is shared through the cache, so the outline is reset for its next user.
  TTF_SetFontOutline(font, 0);
  return surface;
}

SDL_Surface* TextCache::Render(const std::string& text, int pixelSize, bool bold, int outline) {
  TTF_Font* main = fonts_->At(pixelSize, bold);
  if (main == nullptr) return nullptr;
  const std::vector<FontCache::Run> runs = fonts_->Runs(text);
  if (runs.size() == 1 && !runs.front().fallback) return RenderRun(main, text, outline);

  // Several faces: each run is rendered on its own and the runs are put
  // side by side on one line, their baselines level.
  struct Piece {
    SDL_Surface* surface;
    int ascent;
  };
  std::vector<Piece> pieces;
  int width = 0, ascent = 0, descent = 0;
  for (const FontCache::Run& run : runs) {
    TTF_Font* font = run.fallback ? fonts_->FallbackAt(pixelSize, bold) : main;
    if (font == nullptr) font = main;
    SDL_Surface* piece = RenderRun(font, run.text, outline);
    if (piece == nullptr) continue;
    // An outline pushes the baseline down by its own width. For pieces with ascents 20 and 24 and
    // heights 26 and 30, the line is 24 + 6 = 30 high and the first piece is drawn at y 4.
    const int above = TTF_FontAscent(font) + outline;
    pieces.push_back({piece, above});
    width += piece->w;
    ascent = std::max(ascent, above);
    descent = std::max(descent, piece->h - above);
  }
  SDL_Surface* line = nullptr;
  if (!pieces.empty() && width > 0 && ascent + descent > 0) {
    line = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  int x = 0;
  // Runs even when no line surface was made, since the pieces must be freed either way.
  for (const Piece& piece : pieces) {
    if (line != nullptr) {
      // Copied, not blended: the pieces do not overlap and keep their alpha.
      SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, ascent - piece.ascent, piece.surface->w, piece.surface->h};
      SDL_BlitSurface(piece.surface, nullptr, line, &at);
    }
    x += piece.surface->w;
    SDL_FreeSurface(piece.surface);
  }
  return line;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // A line last used in frame 10 survives while frame_ is at most 130 and is freed when it
    // reaches 131.
    if (frame_ - it->second.usedAt > kKeepFrames) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
