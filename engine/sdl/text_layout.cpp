/*
 * Chooses a font size, breaks text into lines and places a box for each line. Layout first tries
 * the largest size whose line height fits the rectangle, then searches downwards, and cuts text
 * only when the minimum size fails too. Each try goes through SetLines, which splits paragraphs
 * and wraps them, and Fits, which checks the result. The string views passed between the helpers
 * point into the caller's text, which must outlive the call.
 */
#include "engine/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSlack = 0.01f;     // float noise allowed at the rect's edges
constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// Binds measurer, weight and size for one attempt. It keeps a reference to the measurer, so it
// must not outlive it.
struct Setter {
  const TextMeasurer& m;
  bool bold;
  float size;
  float Width(std::string_view s) const { return m.Width(s, size, bold); }
};

// Empty paragraphs are kept: "a\n\nb" gives "a", "" and "b", and a trailing newline gives a last
// empty entry.
std::vector<std::string_view> SplitParagraphs(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    // "\r\n" ends a line as "\n" does: the carriage return is not drawn.
    const std::size_t end = nl > start && text[nl - 1] == '\r' ? nl - 1 : nl;
    out.push_back(text.substr(start, end - start));
    start = nl + 1;
  }
}

// Only the space character separates words, and runs of spaces vanish, so wrapped text has single
// spaces between words.
std::vector<std::string_view> SplitWords(std::string_view paragraph) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    while (i < paragraph.size() && paragraph[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < paragraph.size() && paragraph[i] != ' ') ++i;
    if (i > start) words.push_back(paragraph.substr(start, i - start));
  }
  return words;
}

// Greedy line breaking of one paragraph; words wider than a line are broken
// between code points.
void WrapParagraph(std::string_view paragraph, float width, const Setter& s, std::vector<std::string>& lines) {
  std::string current;
  // Tells whether this paragraph has produced a line yet; a blank paragraph must still add one
  // empty line to keep its height.
  bool any = false;
  for (std::string_view word : SplitWords(paragraph)) {
    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    if (s.Width(candidate) <= width + kSlack) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) {
      lines.push_back(current);
      any = true;
      current.clear();
    }
    if (s.Width(word) <= width + kSlack) {
      current = std::string(word);
      continue;
    }
    // With 10-pixel letters and a width of 25, "abcde" becomes the lines "ab" and "cd", while "e"
    // stays in current so that the next word can join it. A code point wider than the whole line
    // is still taken when piece is empty, which keeps empty lines out.
    std::string piece;
    for (std::string_view cp : TextLayout::CodePoints(word)) {
      std::string next = piece + std::string(cp);
      if (!piece.empty() && s.Width(next) > width + kSlack) {
        lines.push_back(piece);
        any = true;
        piece = std::string(cp);
      } else {
        piece = std::move(next);
      }
    }
    current = std::move(piece);
  }
  if (!current.empty() || !any) lines.push_back(current);
}

std::vector<std::string> SetLines(std::string_view text, float width, bool wrap, const Setter& s) {
  std::vector<std::string> lines;
  for (std::string_view paragraph : SplitParagraphs(text)) {
    if (wrap) {
      WrapParagraph(paragraph, width, s, lines);
    } else {
      // Without wrapping, the paragraph keeps its spaces as written and may be wider than the
      // rectangle.
      lines.emplace_back(paragraph);
    }
  }
  return lines;
}

bool Fits(const std::vector<std::string>& lines, const Rect& rect, float lineHeight, const Setter& s) {
  if (lines.size() * lineHeight > rect.height + kSlack) return false;
  for (const std::string& line : lines) {
    if (s.Width(line) > rect.width + kSlack) return false;
  }
  return true;
}

// Cuts `line` at the end until it and an ellipsis fit in `width`.
std::string WithEllipsis(const std::string& line, float width, const Setter& s) {
  // Whole code points are dropped, so no UTF-8 sequence is split. With 10-pixel characters,
  // ellipsis included, and a width of 35, "Hello" becomes "He" plus the ellipsis. If even the
  // ellipsis is too wide, the result is empty.
  std::vector<std::string_view> cps = TextLayout::CodePoints(line);
  while (!cps.empty()) {
    std::string candidate;
    for (std::string_view cp : cps) candidate += cp;
    // No space right before the ellipsis.
    while (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
    candidate += kEllipsis;
    if (s.Width(candidate) <= width + kSlack) return candidate;
    cps.pop_back();
  }
  return s.Width(kEllipsis) <= width + kSlack ? std::string(kEllipsis) : std::string();
}

}  // namespace

std::vector<std::string_view> TextLayout::CodePoints(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xE2 shifted right by 4 is 0xE, so three bytes. Stray
    // continuation bytes count as one.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text falls back to single bytes, so substr and the loop
    // below stay in range.
    if (i + n > text.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        n = 1;
        break;
      }
    }
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

TextLayoutResult TextLayout::Layout(const TextLayoutRequest& request, const TextMeasurer& measurer) {
  TextLayoutResult result;
  const Rect& rect = request.rect;
  result.fontSize = request.fontSize;
  // Written as a negated comparison so that a NaN size is rejected too. The result then has no
  // lines.
  if (request.text.empty() || rect.Empty() || !(request.fontSize > 0)) return result;

  // Line height grows linearly with the size: one line must fit the height.
  const float heightPerSize = measurer.LineHeight(100.0f, request.bold) / 100.0f;
  float maxSize = request.fontSize;
  if (heightPerSize > 0) maxSize = std::min(maxSize, rect.height / heightPerSize);
  // The minimum gives way to a low rectangle: at 1.2 pixels of line height per size unit, a height
  // of 6 caps both sizes at 5.
  const float minSize = std::min(request.minFontSize, maxSize);
  if (!(maxSize > 0.5f)) return result;

  // Line breaks depend on the size, so each attempt wraps the text afresh and replaces the
  // contents of lines.
  auto attempt = [&](float size, std::vector<std::string>& lines) {
    const Setter s{measurer, request.bold, size};
    lines = SetLines(request.text, rect.width, request.wrap, s);
    return Fits(lines, rect, measurer.LineHeight(size, request.bold), s);
  };

  std::vector<std::string> lines;
  float size = maxSize;
  if (!attempt(maxSize, lines)) {
    std::vector<std::string> best;
    if (attempt(minSize, best)) {
      // Largest fitting size to a quarter pixel.
      float lo = minSize, hi = maxSize;
      // lo is a size that fits, best holds its lines, and hi is one that failed. From 10 to 28 the
      // gap of 18 takes seven halvings to drop below 0.25.
      while (hi - lo > 0.25f) {
        const float mid = (lo + hi) / 2;
        std::vector<std::string> trial;
        if (attempt(mid, trial)) {
          lo = mid;
          best = std::move(trial);
        } else {
          hi = mid;
        }
      }
      size = lo;
      lines = std::move(best);
    } else {
      size = minSize;
      const Setter s{measurer, request.bold, size};
      lines = SetLines(request.text, rect.width, request.wrap, s);
      const float lineHeight = measurer.LineHeight(size, request.bold);
      // A height of 50 with 12-pixel lines leaves room for 4. At least one line is kept even if
      // rounding makes the quotient fall just under 1.
      const std::size_t maxLines =
          std::max<std::size_t>(1, static_cast<std::size_t>(std::floor((rect.height + kSlack) / lineHeight)));
      if (lines.size() > maxLines) {
        lines.resize(maxLines);
        // The last kept line gets an ellipsis even if it fits by itself, to show that text
        // follows.
        lines.back() = WithEllipsis(lines.back(), rect.width, s);
        result.truncated = true;
      }
      // Catches lines that are too wide at the minimum size, such as unwrapped ones.
      for (std::string& line : lines) {
        if (s.Width(line) > rect.width + kSlack) {
          line = WithEllipsis(line, rect.width, s);
          result.truncated = true;
        }
      }
    }
  }

  const Setter s{measurer, request.bold, size};
  const float lineHeight = measurer.LineHeight(size, request.bold);
  result.fontSize = size;
  result.lineHeight = lineHeight;
  const float total = lineHeight * lines.size();
  float y = rect.y;
  switch (request.alignment) {
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight: y = rect.y + (rect.height - total) / 2; break;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight: y = rect.Bottom() - total; break;
    default: break;
  }
  // Fits tolerates a slight overflow, which would put centred or bottom-aligned text just above
  // the rectangle; this holds it at the top edge.
  y = std::max(rect.y, y);
  for (std::string& line : lines) {
    // Capping the width keeps the box inside the rectangle when the line overshoots by the
    // tolerated slack.
    const float w = std::min(s.Width(line), rect.width);
    float x = rect.x;
    switch (request.alignment) {
      case TextAlignment::UpperCenter:
      case TextAlignment::MiddleCenter:
      case TextAlignment::LowerCenter: x = rect.x + (rect.width - w) / 2; break;
      case TextAlignment::UpperRight:
      case TextAlignment::MiddleRight:
      case TextAlignment::LowerRight: x = rect.Right() - w; break;
      default: break;
    }
    result.lines.push_back({std::move(line), Rect{x, y, w, lineHeight}});
    y += lineHeight;
  }
  return result;
}

}  // namespace engine
