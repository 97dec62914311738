// Text never leaves its rectangle: wrapped, shrunk, and cut with an ellipsis
// only when even the smallest size cannot hold it.
#include "engine/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/font_cache.h"
#include "engine/sdl/sdl_runtime.h"

namespace {

using namespace engine;

// Every code point is 0.5 em wide; lines are 1.2 em apart.
class FixedMeasurer : public TextMeasurer {
 public:
  // Counts code points, not bytes, so a three-byte sign is as wide as a letter. PLAY at size 40 is
  // 4 * 40 * 0.5 = 80 wide, or 96 in bold.
  float Width(std::string_view text, float size, bool bold) const override {
    return float(TextLayout::CodePoints(text).size()) * size * (bold ? 0.6f : 0.5f);
  }
  float LineHeight(float size, bool) const override { return size * 1.2f; }
};

// The small tolerances absorb float rounding. A result without lines passes, so a test that needs
// text to be there must check that itself.
void ExpectInside(const TextLayoutResult& r, const Rect& rect, const std::string& what) {
  for (const TextLine& line : r.lines) {
    EXPECT_GE(line.box.x, rect.x - 0.01f) << what << ": " << line.text;
    EXPECT_GE(line.box.y, rect.y - 0.01f) << what << ": " << line.text;
    EXPECT_LE(line.box.Right(), rect.Right() + 0.02f) << what << ": " << line.text;
    EXPECT_LE(line.box.Bottom(), rect.Bottom() + 0.02f) << what << ": " << line.text;
  }
}

struct LayoutCase {
  const char* name;
  std::string text;
  Rect rect;
  float fontSize;
  bool wrap;
};

// Shared by the fixed-width test and the real-font test, so a case may not rely on exact glyph
// widths. In the tiny rect, 6 pixels hold a 1.2 em line of size 5 at most, far below the 28 asked
// for.
const LayoutCase kCases[] = {
    {"fits as is", "PLAY", {0, 0, 300, 80}, 40, true},
    {"wraps a sentence", "Watch a short video to earn free coins", {10, 20, 200, 200}, 24, true},
    {"shrinks a long title", "Skyhop Plane Deluxe Edition", {0, 0, 180, 40}, 40, false},
    {"breaks a long word", "Supercalifragilisticexpialidocious", {0, 0, 120, 120}, 30, true},
    {"cuts what cannot fit", std::string(400, 'x') + " the end", {5, 5, 60, 20}, 20, true},
    {"keeps paragraphs", "Line one\nLine two\n\nLine four", {0, 0, 260, 200}, 28, true},
    {"tiny rect", "Hello", {0, 0, 12, 6}, 28, true},
    {"unicode", "Über straße — ünïcödé ✈ ★★★", {0, 0, 150, 60}, 26, true},
};

class TextLayoutCaseTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCaseTest, EveryLineStaysInsideTheRect) {
  const LayoutCase& c = GetParam();
  FixedMeasurer m;
  // The three alignments push the lines against opposite corners and the centre, so an overflow on
  // any side shows up.
  for (auto align : {TextAlignment::UpperLeft, TextAlignment::MiddleCenter, TextAlignment::LowerRight}) {
    TextLayoutRequest request;
    request.text = c.text;
    request.rect = c.rect;
    request.fontSize = c.fontSize;
    request.wrap = c.wrap;
    request.alignment = align;
    const TextLayoutResult r = TextLayout::Layout(request, m);
    ExpectInside(r, c.rect, c.name);
    EXPECT_LE(r.fontSize, c.fontSize);
    for (const TextLine& line : r.lines) {
      // Measures the text again instead of trusting its box: a box cut to the rect around wider
      // text would pass ExpectInside but fail here.
      EXPECT_LE(m.Width(line.text, r.fontSize, false), c.rect.width + 0.02f) << c.name << ": " << line.text;
    }
  }
}

// GoogleTest allows only letters, digits and underscores in these names, so spaces are replaced.
// Names must also stay unique.
INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutCaseTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
});

TEST(TextLayout, KeepsTheSizeWhenTextFitsAndShrinksOnlyAsFarAsNeeded) {
  FixedMeasurer m;
  TextLayoutRequest request;
  request.text = "PLAY";
  request.rect = {0, 0, 300, 80};
  request.fontSize = 40;
  // At size 40 the word is 80 wide and 48 high, so it fits in 300 x 80 as it is.
  EXPECT_FLOAT_EQ(TextLayout::Layout(request, m).fontSize, 40.0f);
  // 12 characters at 0.5 em in 120 px: at most 20 px on one line.
  request.text = "ABCDEFGHIJKL";
  // The height of 30 would allow size 25 (30 / 1.2), so the width is what limits the size here.
  request.rect = {0, 0, 120, 30};
  request.wrap = false;
  const TextLayoutResult r = TextLayout::Layout(request, m);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_LE(r.fontSize, 20.0f);
  // The lower bound catches a layout that shrinks further than it has to.
  EXPECT_GE(r.fontSize, 19.5f);
  EXPECT_FALSE(r.truncated);
}

TEST(TextLayout, WrapsAtSpacesAndAlignsEachLine) {
  FixedMeasurer m;
  TextLayoutRequest request;
  request.text = "aa bb cc";
  request.rect = {100, 50, 50, 100};  // 5 characters of 10 px per line
  request.fontSize = 20;
  request.alignment = TextAlignment::UpperRight;
  const TextLayoutResult r = TextLayout::Layout(request, m);
  ASSERT_EQ(r.lines.size(), 2u);
  // These five characters fill the 50 pixels exactly, and an exact fit must not wrap. The space at
  // the break belongs to neither line.
  EXPECT_EQ(r.lines[0].text, "aa bb");
  EXPECT_EQ(r.lines[1].text, "cc");
  EXPECT_FLOAT_EQ(r.lines[1].box.Right(), 150.0f);
  EXPECT_FLOAT_EQ(r.lines[0].box.y, 50.0f);
  EXPECT_FLOAT_EQ(r.lines[1].box.y, 50.0f + r.lineHeight);
}

TEST(TextLayout, CarriageReturnLineFeedIsOneLineBreakAndNothingIsDrawnForTheReturn) {
  FixedMeasurer m;
  TextLayoutRequest request;
  request.text = "ab\r\n\r\ncd\n";
  request.rect = {0, 0, 200, 200};
  request.fontSize = 20;
  const TextLayoutResult r = TextLayout::Layout(request, m);
  std::vector<std::string> lines;
  for (const auto& line : r.lines) lines.push_back(line.text);
  // The second return and line feed make the empty line in the middle, and the final line feed
  // leaves an empty last line.
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "", "cd", ""}));
}

TEST(TextLayout, CutsWithAnEllipsisWhenEvenTheSmallestSizeOverflows) {
  FixedMeasurer m;
  TextLayoutRequest request;
  request.text = "one two three four five six seven eight nine ten";
  request.rect = {0, 0, 40, 24};
  request.fontSize = 30;
  // At size 10 a line holds 40 / 5 = 8 characters and the rect 24 / 12 = 2 lines, so at most 16 of
  // the 48 characters fit and the text must be cut.
  request.minFontSize = 10;
  const TextLayoutResult r = TextLayout::Layout(request, m);
  EXPECT_TRUE(r.truncated);
  ASSERT_FALSE(r.lines.empty());
  // These three bytes are the ellipsis character in UTF-8.
  EXPECT_NE(r.lines.back().text.find("\xE2\x80\xA6"), std::string::npos) << r.lines.back().text;
  ExpectInside(r, request.rect, "ellipsis");
}

TEST(TextLayout, EmptyTextOrRectLaysOutNothing) {
  FixedMeasurer m;
  TextLayoutRequest request;
  request.rect = {0, 0, 100, 100};
  // The text has not been set yet, so this is the empty-text case; the second check has text but a
  // rect of zero width.
  EXPECT_TRUE(TextLayout::Layout(request, m).lines.empty());
  request.text = "x";
  request.rect = {0, 0, 0, 100};
  EXPECT_TRUE(TextLayout::Layout(request, m).lines.empty());
}

TEST(TextLayout, BrokenUtf8IsSplitByteByByteWithoutReadingPastTheEnd) {
  const std::string text = "a\xC3";  // a lead byte with nothing after it
  // The lead byte 0xC3 announces a second byte that is missing, so it must come out as an element
  // of its own.
  const auto cps = TextLayout::CodePoints(text);
  ASSERT_EQ(cps.size(), 2u);
  EXPECT_EQ(cps[1], "\xC3");
  EXPECT_EQ(TextLayout::CodePoints("\xE2\x9C\x88x").size(), 2u);  // ✈ then x
}

// The same guarantee with the real typeface the window draws with.
TEST(TextLayout, RealFontLinesFitTheirRect) {
  SdlRuntime runtime("dummy");
  // Declared after the runtime, so the fonts are released while SDL is still up.
  FontCache fonts;
  ASSERT_TRUE(fonts.Available());
  for (const LayoutCase& c : kCases) {
    for (bool bold : {false, true}) {
      TextLayoutRequest request;
      request.text = c.text;
      request.rect = c.rect;
      request.fontSize = c.fontSize;
      request.wrap = c.wrap;
      request.bold = bold;
      const TextLayoutResult r = TextLayout::Layout(request, fonts);
      ExpectInside(r, c.rect, c.name);
      for (const TextLine& line : r.lines) {
        // Width is asked with the same bold flag as the layout, since bold glyphs may be wider
        // than regular ones.
        EXPECT_LE(fonts.Width(line.text, r.fontSize, bold), c.rect.width + 0.02f) << c.name << ": " << line.text;
      }
    }
  }
}

}  // namespace
