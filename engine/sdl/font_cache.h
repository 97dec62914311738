#pragma once
// FontCache: the game's typeface (DejaVu Sans, regular and bold) at the
// pixel sizes the renderer asks for, and the text metrics layout uses.
// Needs a running SdlRuntime. When the font files are missing, one warning
// is logged, metrics fall back to an estimate and no text is drawn.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/sdl/text_layout.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache : public TextMeasurer {
 public:
  static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  /// Size the metrics are measured at; other sizes scale linearly.
  static constexpr int kMetricSize = 64;

  FontCache();
  ~FontCache() override;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// True when the font files could be opened.
  bool Available() const { return metric_[0] && metric_[1]; }

  float Width(std::string_view text, float fontSize, bool bold) const override;
  float LineHeight(float fontSize, bool bold) const override;

  /// The font at `pixelSize` (clamped to 4..512), opened on first use; nullptr
  /// when the font is unavailable.
  TTF_Font* At(int pixelSize, bool bold);

 private:
  TTF_Font* metric_[2] = {nullptr, nullptr};
  float lineSkip_[2] = {0, 0};
  std::map<std::pair<int, bool>, TTF_Font*> sized_;
};

}  // namespace engine
