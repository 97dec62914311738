#pragma once
// UiRenderer: draws the UI widgets over the world, in the event system's draw
// order (so what is drawn on top is what the pointer hits first).
//
// Looks: flat panels and buttons are anti-aliased rounded rectangles; an
// opaque panel that does not fill the screen casts a soft shadow; a flat
// button has a darker lip below its face and sinks onto it while pressed
// (its children sink with it). A widget with an image uses the image, as a
// nine-slice when it is one of the generated UI images. A button with an
// image shows the image in its own colours with the state tints applied;
// `color` colours flat buttons. A toggle draws a switch at the right end of
// its rect and its caption in the rest. Scroll views clip what is below
// them and show a scroll bar when the content is larger than the view.
// Light text gets a soft drop shadow so it reads over the sky.

#include <map>
#include <string>
#include <tuple>

#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/text_layout.h"

namespace engine {

class App;
class Widget;
class Panel;
class Button;
class Image;
class TextLabel;
class Toggle;
class ScrollView;
class FontCache;
class TextCache;

class UiRenderer {
 public:
  UiRenderer(SdlPainter& painter, FontCache& fonts, TextCache& text)
      : painter_(&painter), fonts_(&fonts), text_(&text) {}

  /// Draws every widget of `app` through `box`.
  void Draw(App& app, const Letterbox& box);

  /// The switch area of a toggle whose rect is `rect` (reference pixels).
  static Rect SwitchRect(const Rect& rect, bool hasCaption);
  /// The layout the renderer uses for `label` (reference pixels).
  TextLayoutResult LayoutOf(const TextLabel& label);

 private:
  void DrawPanel(const Panel& panel, const Rect& r);
  void DrawButton(const Button& button, const Rect& r);
  void DrawImage(const Image& image, const Rect& r);
  void DrawLabel(const TextLabel& label, const Rect& r, float sink);
  void DrawToggle(const Toggle& toggle, const Rect& r);
  void DrawScrollBar(const ScrollView& view, const Rect& r);
  void DrawPicture(const std::string& sprite, const Rect& r, const Color& tint, bool preserveAspect);
  /// How far a widget sinks because a button it belongs to is pressed (reference pixels).
  static float SinkOf(const Widget& widget);

  SdlPainter* painter_;
  FontCache* fonts_;
  TextCache* text_;
  App* app_ = nullptr;
  Letterbox box_;
  /// Layouts of the frame before, reused while text and rect stay the same.
  std::map<std::tuple<std::string, float, float, float, int, bool, bool>, TextLayoutResult> layouts_;
  std::map<std::tuple<std::string, float, float, float, int, bool, bool>, TextLayoutResult> usedLayouts_;
};

}  // namespace engine
