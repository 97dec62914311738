#pragma once
// FontCache: the game's typeface (DejaVu Sans, regular and bold) at the
// pixel sizes the renderer asks for, and the text metrics layout uses.
// Needs a running SdlRuntime. When the font files are missing, one warning
// is logged, metrics fall back to an estimate and no text is drawn.
//
// Characters DejaVu has no glyph for (Chinese, Japanese, Korean) come from a
// fallback face, WenQuanYi Micro Hei (bold is emboldened from the regular
// face, which is all it ships). A text is drawn and measured as runs, each
// in the face that has its characters. Without the fallback file, one
// warning is logged and such characters show DejaVu's missing-glyph box.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sdl/text_layout.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache : public TextMeasurer {
 public:
  static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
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
  /// The fallback face at `pixelSize` (emboldened for `bold`), or nullptr
  /// when its file is missing or the fallback is switched off.
  TTF_Font* FallbackAt(int pixelSize, bool bold);

  /// A stretch of a text drawn in one face.
  struct Run {
    std::string text;
    bool fallback = false;
  };
  /// `text` cut where the face changes: characters the main face lacks and
  /// the fallback face has form fallback runs. One main run when the text
  /// needs no fallback (or none is available).
  std::vector<Run> Runs(std::string_view text) const;

  /// True when the fallback face could be opened and is in use.
  bool FallbackAvailable() const { return fallbackOn_ && fallbackMetric_ != nullptr; }
  /// Switches the fallback face off or on (tests compare the two renderings).
  void SetFallbackEnabled(bool enabled) { fallbackOn_ = enabled; }
  /// Whether caches made from now on use the fallback face (default true;
  /// for tests of whole renderings, whose caches are made inside).
  static void SetFallbackForNewCaches(bool enabled);

 private:
  float RunWidth(const std::string& text, bool fallback, bool bold) const;

  TTF_Font* metric_[2] = {nullptr, nullptr};
  float lineSkip_[2] = {0, 0};
  std::map<std::pair<int, bool>, TTF_Font*> sized_;
  TTF_Font* fallbackMetric_ = nullptr;
  bool fallbackOn_ = true;
  static bool fallbackForNew_;
  std::map<std::pair<int, bool>, TTF_Font*> fallbackSized_;
};

}  // namespace engine
