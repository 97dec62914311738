#include "sdk/privacy/screen_text.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/text_label.h"

namespace orvex::screen_text {

std::string Shown(const std::optional<std::string>& text, const char* what) {
  if (!text) return std::string();
  if (text->size() <= kMaxShownBytes) return *text;
  std::size_t cut = kMaxShownBytes;
  while (cut > 0 && (static_cast<unsigned char>((*text)[cut]) & 0xC0) == 0x80) --cut;
  engine::Log::Warning(std::string("Consent screens: the text of ") + what + " has " + std::to_string(text->size()) +
                       " bytes; only the first " + std::to_string(cut) + " are shown");
  return text->substr(0, cut) + "\xE2\x80\xA6";
}

float WrappedHeight(const std::string& text, float width, float fontSize) {
  if (text.empty() || width <= 0) return 0.0f;
  // DejaVu Sans averages about half the font size per Latin letter; 0.56
  // leaves room for wide letters, and 5% more for whole words moving to the
  // next line. East Asian characters are about twice as wide.
  const float unitsPerLine = std::max(1.0f, std::floor(width / (fontSize * 0.56f)));
  float lines = 0;
  float paragraphUnits = 0;
  auto endParagraph = [&] {
    lines += std::max(1.0f, std::ceil(paragraphUnits / unitsPerLine * 1.05f));
    paragraphUnits = 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      endParagraph();
    } else if (c >= 0xE1 && c < 0xF0) {
      paragraphUnits += 1.8f;  // three-byte sequences from U+1000 on: CJK, kana, hangul
    } else if ((c & 0xC0) != 0x80) {
      paragraphUnits += 1.0f;
    }
  }
  endParagraph();
  return lines * fontSize * 1.3f + 6.0f;
}

engine::GameObject* FindInTree(engine::GameObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    if (engine::GameObject* found = FindInTree(root.Child(i), name)) return found;
  }
  return nullptr;
}

engine::TextLabel* CaptionOf(engine::GameObject* widget) {
  return widget ? widget->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
}

}  // namespace orvex::screen_text
