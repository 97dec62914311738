/*
 * Renders a line of text on its first request and hands out the stored texture afterwards. Get
 * stamps entries with the current frame_, and EndFrame, meant to run once per frame, advances it
 * and drops stale entries.
 */
#include "engine/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/sdl/font_cache.h"

namespace engine {

TextCache::~TextCache() {
  for (auto& [key, entry] : lines_) {
    (void)key;
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
  }
}

const TextCache::Line* TextCache::Get(const std::string& text, int pixelSize, bool bold, int outline) {
  if (text.empty()) return nullptr;
  auto key = std::make_tuple(text, pixelSize, bold, outline);
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.usedAt = frame_;
    // Failed renders are stored too, with a null texture, and are not retried while requests keep
    // them fresh.
    return it->second.line.texture ? &it->second.line : nullptr;
  }
  Entry entry;
  entry.usedAt = frame_;
  if (TTF_Font* font = fonts_->At(pixelSize, bold)) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The outline setting stays on the font, so it is reset for the next user.
    TTF_SetFontOutline(font, 0);
    if (surface) {
      entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.line.width = surface->w;
      entry.line.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.line.texture) SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
    }
  }
  auto [it, inserted] = lines_.emplace(std::move(key), entry);
  (void)inserted;
  // Map nodes do not move, so the pointer holds until EndFrame erases the entry.
  return it->second.line.texture ? &it->second.line : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // A line last used at frame 10 goes when frame_ reaches 131.
    if (frame_ - it->second.usedAt > kKeepFrames) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
