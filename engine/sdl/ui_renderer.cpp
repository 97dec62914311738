/*
 * Walks the event system's draw list once a frame, sets the clip for each visible widget and hands
 * it to the draw method for its type. Geometry stays in reference pixels until box_ converts it to
 * output pixels, so lengths added after that conversion are multiplied by box_.scale by hand. Draw
 * stores app_ and box_ first, because the helpers read them instead of taking them as arguments.
 * Text goes through LayoutOf, which reuses layouts from this frame and the one before, and each
 * line is then fetched as a texture from the text cache.
 */
#include "engine/sdl/ui_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app.h"
#include "engine/art/paint_canvas.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/text_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

// The lip is deeper than the press sinks, so 2 of its 6 pixels still show under a pressed button.
constexpr float kButtonLip = 6.0f;    // reference pixels
constexpr float kPressSink = 4.0f;

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Rect Offset(const Rect& r, float dy) { return {r.x, r.y + dy, r.width, r.height}; }

// Compares sizes only, not position; the one-pixel slack absorbs rounding in stretched rects.
bool CoversCanvas(const Rect& r) { return r.width >= kCanvasWidth - 1 && r.height >= kCanvasHeight - 1; }

// The state factor of a button (hover, press, disabled), applied to images.
Color StateTint(const Button& b) {
  // Tested first, so a disabled button keeps its disabled tint even under the pointer.
  if (!b.interactable) return b.disabledTint;
  if (b.IsPressed()) return b.pressedTint;
  if (b.IsHovered()) return b.highlightedTint;
  return Color::White();
}

Color Clamp(const Color& c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

// A 300 by 60 rect at x 0 gives a switch 74 by 40: at x 222 with a caption, or centred at x 113
// without one. DrawToggle and LayoutOf both use this, which keeps the caption clear of the switch.
Rect UiRenderer::SwitchRect(const Rect& rect, bool hasCaption) {
  const float h = std::max(8.0f, std::min(rect.height - 8.0f, 40.0f));
  const float w = std::min(rect.width, h * 1.85f);
  const float x = hasCaption ? rect.Right() - w - 4.0f : rect.x + (rect.width - w) / 2;
  return {x, rect.y + (rect.height - h) / 2, w, h};
}

// Climbs from the widget itself to the nearest enabled button, and that button alone decides: a
// pressed button further up has no effect. Buttons with a sprite give 0.
float UiRenderer::SinkOf(const Widget& widget) {
  for (const GameObject* o = &widget.GetGameObject(); o; o = o->Parent()) {
    if (const auto* b = o->GetComponent<Button>(); b && b->Enabled()) {
      return b->IsPressed() && b->interactable && b->sprite.empty() ? kPressSink : 0.0f;
    }
  }
  return 0.0f;
}

void UiRenderer::Draw(App& app, const Letterbox& box) {
  app_ = &app;
  box_ = box;
  const Rect viewport = box.Viewport();
  for (Widget* widget : app.GetEventSystem().DrawList()) {
    if (!widget->IsActiveAndEnabled()) continue;
    Rect r = widget->ScreenRect();
    const std::optional<Rect> clip = widget->ClipRect();
    if (clip) {
      const Rect visible = clip->Intersect(r);
      if (visible.Empty()) continue;
      // Clips to the whole clip rect, not to `visible`, so a shadow may spread past the widget's
      // own rect but not past its view.
      painter_->SetClip(box.CanvasToOutput(*clip).Intersect(viewport));
    } else {
      painter_->SetClip(viewport);
    }
    const float sink = SinkOf(*widget);
    if (auto* button = dynamic_cast<Button*>(widget)) {
      // Buttons get the unshifted rect because DrawButton applies the sink itself; shifting here
      // too would move the face twice.
      DrawButton(*button, r);
    } else if (auto* toggle = dynamic_cast<Toggle*>(widget)) {
      DrawToggle(*toggle, r);
    } else if (auto* panel = dynamic_cast<Panel*>(widget)) {
      DrawPanel(*panel, Offset(r, sink));
    } else if (auto* image = dynamic_cast<Image*>(widget)) {
      DrawImage(*image, Offset(r, sink));
    } else if (auto* label = dynamic_cast<TextLabel*>(widget)) {
      DrawLabel(*label, r, sink);
    } else if (auto* view = dynamic_cast<ScrollView*>(widget)) {
      DrawScrollBar(*view, r);
    }
  }
  // Leaves no scroll view's clip behind for whatever is drawn next.
  painter_->SetClip(viewport);
  // Layouts used in this frame become the ones to reuse in the next; those that went unused are
  // dropped, which keeps the cache from growing as texts change.
  layouts_.swap(usedLayouts_);
  usedLayouts_.clear();
}

void UiRenderer::DrawPicture(const std::string& sprite, const Rect& r, const Color& tint, bool preserveAspect) {
  const TextureInfo* texture = painter_->Textures().Image(app_->GetImages(), sprite);
  if (!texture || !texture->texture) return;
  const Rect out = box_.CanvasToOutput(r);
  if (texture->slices) {
    // Generated UI images are painted at pixelsPerUnit / 72 pixels per reference pixel.
    const float imagePerReference = texture->pixelsPerUnit > 0 ? texture->pixelsPerUnit / 72.0f : 1.0f;
    // The last argument is output pixels per image pixel. At 144 pixels per unit an image has 2
    // pixels per reference pixel, so a box scale of 1.5 gives 0.75. Nine-slices return here, so
    // preserveAspect does not affect them.
    painter_->DrawNineSlice(*texture, out, Clamp(tint), box_.scale / imagePerReference);
    return;
  }
  Rect dest = out;
  if (preserveAspect && texture->width > 0 && texture->height > 0) {
    // The smaller ratio makes both sides fit: a 200 by 100 picture in a 300 by 300 rect gets k =
    // 1.5, so it is drawn 300 by 150, starting 75 down.
    const float k = std::min(out.width / texture->width, out.height / texture->height);
    const float w = texture->width * k, h = texture->height * k;
    dest = {out.x + (out.width - w) / 2, out.y + (out.height - h) / 2, w, h};
  }
  painter_->DrawTexture(*texture, dest, Clamp(tint));
}

void UiRenderer::DrawPanel(const Panel& panel, const Rect& r) {
  if (!panel.sprite.empty()) {
    DrawPicture(panel.sprite, r, panel.color, false);
    return;
  }
  const Rect out = box_.CanvasToOutput(r);
  const float radius = panel.cornerRadius * box_.scale;
  // A see-through panel would let the shadow show through its face, and one that fills the canvas
  // has nothing around it to cast a shadow on.
  if (panel.color.a >= 0.9f && !CoversCanvas(r)) painter_->Shadow(Offset(out, 4 * box_.scale), radius, 10 * box_.scale, 0.22f);
  painter_->FillRounded(out, radius, Clamp(panel.color));
}

void UiRenderer::DrawButton(const Button& button, const Rect& r) {
  if (!button.sprite.empty()) {
    const bool pressed = button.IsPressed() && button.interactable;
    DrawPicture(button.sprite, Offset(r, pressed ? 2.0f : 0.0f), StateTint(button), false);
    return;
  }
  const Color face = Clamp(button.CurrentColor());
  const float s = box_.scale;
  const float radius = button.cornerRadius * s;
  const bool pressed = button.IsPressed() && button.interactable;
  const float sink = pressed ? kPressSink : 0.0f;
  const Rect out = box_.CanvasToOutput(r);
  // Shadow and lip below the face; the face sinks onto the lip when pressed.
  painter_->Shadow(Offset(out, (3 + sink) * s), radius, 6 * s, face.a * 0.18f);
  // The lip's bottom edge stays put while its top follows the face. For a 60-pixel button at scale
  // 1, the face spans 0 to 54 at rest and 4 to 58 when pressed, with the lip showing down to 60.
  const Rect lip{out.x, out.y + sink * s, out.width, out.height - sink * s};
  painter_->FillRounded(lip, radius, art::Shade(face, -0.28f));
  const Rect faceRect{out.x, out.y + sink * s, out.width, out.height - kButtonLip * s};
  painter_->FillRounded(faceRect, radius, face);
  // Gloss on the upper part of the face.
  const float inset = std::min(radius * 0.5f, 8 * s);
  // The gloss radius shrinks by the same inset as its sides, so its corners follow the face's:
  // radius 20 at scale 1 gives inset 8 and gloss radius 12.
  const Rect gloss{faceRect.x + inset, faceRect.y + 3 * s, faceRect.width - 2 * inset, faceRect.height * 0.42f};
  painter_->FillRounded(gloss, std::max(1.0f, radius - inset), Color{1, 1, 1, 0.16f * face.a});
}

void UiRenderer::DrawImage(const Image& image, const Rect& r) {
  if (image.sprite.empty()) {
    painter_->FillRect(box_.CanvasToOutput(r), Clamp(image.color));
    return;
  }
  DrawPicture(image.sprite, r, image.color, image.preserveAspect);
}

void UiRenderer::DrawToggle(const Toggle& toggle, const Rect& r) {
  const bool hasCaption = toggle.GetGameObject().GetComponentInChildren<TextLabel>() != nullptr;
  const Rect sw = box_.CanvasToOutput(SwitchRect(r, hasCaption));
  const float radius = sw.height / 2;
  Color track = toggle.IsOn() ? toggle.color : Color{0.77f, 0.8f, 0.85f, 1.0f};
  if (!toggle.interactable) track.a *= 0.5f;
  if (toggle.IsHovered()) track = art::Shade(track, 0.08f);
  painter_->FillRounded(sw, radius, Clamp(track));
  // SwitchRect makes the switch at least 8 reference pixels high, so the radius is at least 4 and
  // the knob keeps a positive size.
  const float knobRadius = radius - 3 * box_.scale;
  const float cx = toggle.IsOn() ? sw.Right() - radius : sw.x + radius;
  painter_->FillCircle(cx, sw.y + radius + 1.5f * box_.scale, knobRadius, Color{0, 0, 0, 0.2f});
  painter_->FillCircle(cx, sw.y + radius, knobRadius, toggle.IsPressed() ? Color{0.9f, 0.92f, 0.95f, 1} : Color::White());
}

void UiRenderer::DrawScrollBar(const ScrollView& view, const Rect& r) {
  const Vector2 content = view.ContentSize();
  const Vector2 max = view.MaxOffset();
  const Vector2 offset = view.ScrollOffset();
  const Color thumb{0.1f, 0.15f, 0.25f, 0.35f};
  if (view.vertical && content.y > r.height && max.y > 0) {
    // The thumb's share of the track is the view's share of the content: a 400-pixel view of 1600
    // pixels gets a thumb of 100. With max.y 1200 and offset 600 it starts 150 down, halfway along
    // the 300 left to travel. The max.y test above also prevents a division by zero.
    const float len = std::max(24.0f, r.height * r.height / content.y);
    const float y = r.y + (r.height - len) * (offset.y / max.y);
    painter_->FillRounded(box_.CanvasToOutput(Rect{r.Right() - 8, y, 5, len}), 2.5f * box_.scale, thumb);
  }
  if (view.horizontal && content.x > r.width && max.x > 0) {
    const float len = std::max(24.0f, r.width * r.width / content.x);
    const float x = r.x + (r.width - len) * (offset.x / max.x);
    painter_->FillRounded(box_.CanvasToOutput(Rect{x, r.Bottom() - 8, len, 5}), 2.5f * box_.scale, thumb);
  }
}

// Narrows the label's rect if needed, then takes the layout from this frame, from the last one, or
// from a fresh run of TextLayout, and returns a copy moved to the label's place.
TextLayoutResult UiRenderer::LayoutOf(const TextLabel& label) {
  Rect r = label.ScreenRect();
  // A toggle's caption leaves room for the switch.
  if (const GameObject* parent = label.GetGameObject().Parent()) {
    if (const auto* toggle = parent->GetComponent<Toggle>()) {
      const Rect sw = SwitchRect(toggle->ScreenRect(), true);
      // With the switch at x 222, a caption reaching past 214 is cut to end there; the width stops
      // at 0 if the label starts further right.
      if (r.Right() > sw.x - 8) r.width = std::max(0.0f, sw.x - 8 - r.x);
    }
  }
  // Holds whatever the layout depends on but not the position, so a label that only moves, as in a
  // scroll view, keeps its layout.
  const auto key = std::make_tuple(label.text, label.fontSize, r.width, r.height, int(label.alignment), label.wrap,
                                   label.bold);
  TextLayoutResult result;
  if (auto it = usedLayouts_.find(key); it != usedLayouts_.end()) {
    result = it->second;
  } else if (auto old = layouts_.find(key); old != layouts_.end()) {
    result = old->second;
  } else {
    TextLayoutRequest request;
    request.text = label.text;
    request.rect = Rect{0, 0, r.width, r.height};
    request.fontSize = label.fontSize;
    request.wrap = label.wrap;
    request.bold = label.bold;
    request.alignment = label.alignment;
    result = TextLayout::Layout(request, *fonts_);
  }
  // Stored before the shift below; otherwise a reused layout would be moved again each time.
  usedLayouts_[key] = result;
  // Cached layouts are relative to the rect's corner.
  for (TextLine& line : result.lines) {
    line.box.x += r.x;
    line.box.y += r.y;
  }
  return result;
}

// The rect passed in is ignored because LayoutOf works out its own, which may be narrower beside a
// switch.
void UiRenderer::DrawLabel(const TextLabel& label, const Rect& r, float sink) {
  (void)r;
  if (label.text.empty() || label.color.a <= 0) return;
  const TextLayoutResult layout = LayoutOf(label);
  if (layout.lines.empty()) return;
  // Glyphs are rasterized at output size, not scaled up from reference size: 28 at scale 1.5 gives
  // 42.
  const int pixelSize = std::max(4, int(std::lround(layout.fontSize * box_.scale)));
  const Color color = Clamp(label.color);
  // Light text gets a dark rim (large text) or a drop shadow, so it reads
  // over clouds and sky alike.
  const bool light = Luma(color) > 0.7f;
  // At 42 pixels the rim is 2 wide (2.1 rounded). Light text below 30 pixels gets 0, which selects
  // the drop shadow.
  const int outline = light && pixelSize >= 30 ? std::max(1, int(std::lround(pixelSize * 0.05f))) : 0;
  const Color rim{0.08f, 0.16f, 0.3f, 0.55f * color.a};
  for (const TextLine& line : layout.lines) {
    const TextCache::Line* rendered = text_->Get(line.text, pixelSize, label.bold);
    if (!rendered) continue;
    Rect box = box_.CanvasToOutput(Offset(line.box, sink));
    // Keep the rendered line inside its box: centre it, shrinking it if the
    // rasterized width came out wider than measured.
    float k = 1.0f;
    if (rendered->width > box.width && rendered->width > 0) k = box.width / rendered->width;
    const float w = rendered->width * k, h = rendered->height * k;
    const Rect dest{box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
    // Only borrows the text cache's texture; TextureInfo frees nothing when it goes out of scope.
    TextureInfo texture{rendered->texture, rendered->width, rendered->height, 0, std::nullopt};
    if (light) {
      const float drop = std::max(1.0f, pixelSize * 0.06f);
      // If the rim cannot be rendered, the line falls back to the drop shadow.
      if (const TextCache::Line* rimLine = outline > 0 ? text_->Get(line.text, pixelSize, label.bold, outline) : nullptr) {
        // Starts the rim up and left by its own scaled thickness, so that it surrounds the text,
        // then lowers it by half the drop.
        const float grow = outline * k;
        const Rect around{dest.x - grow, dest.y - grow + drop * 0.5f, rimLine->width * k, rimLine->height * k};
        painter_->DrawTexture(TextureInfo{rimLine->texture, rimLine->width, rimLine->height, 0, std::nullopt}, around, rim);
      } else {
        painter_->DrawTexture(texture, Offset(dest, drop), Color{0.05f, 0.1f, 0.2f, 0.35f * color.a});
      }
    }
    painter_->DrawTexture(texture, dest, color);
  }
}

}  // namespace engine
