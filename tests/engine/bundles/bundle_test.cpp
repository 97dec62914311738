// Asset bundles: reading and checking archives, unsafe manifest entries,
// templates built from data, the hash and the path rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/bundles/bundle.h"
#include "engine/bundles/bundle_action.h"
#include "engine/bundles/bundle_archive.h"
#include "engine/bundles/bundle_template.h"
#include "engine/bundles/content_hash.h"
#include "engine/headless_app.h"
#include "engine/json_depth.h"
#include "engine/log_capture.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "tests/engine/bundles/bundle_test_support.h"

namespace engine {
namespace {

using bundletest::Manifest;
using bundletest::Png;
using bundletest::ValidBundle;

// Feeds archives built in memory to Bundle::FromBytes and checks which failures lose the whole
// bundle and which lose one entry. A bad archive or manifest gives a null bundle and an error
// text, while a bad picture, animation or template is dropped with a warning and the rest still
// loads. Loaded bundles are then put into a HeadlessApp, where templates become objects that can
// be instantiated. The helpers under the loader (hashes, path rules, JSON depth and the template
// check) are also tested directly, and the last test opens the bundle file made by the build.
TEST(ContentHashTest, KnownValuesAndDistinctInputs) {
  EXPECT_EQ(ComputeHash128(std::string_view("")), (Hash128{0, 0}));
  // MurmurHash3 x64 128, seed 0, reference value.
  EXPECT_EQ(ComputeHash128(std::string_view("hello")).ToString(), "cbd8a7b341bd9b025b1e906a48ae1d19");
  EXPECT_NE(ComputeHash128(std::string_view("https://a/x.bundle")), ComputeHash128(std::string_view("https://a/y.bundle")));
  // Every tail length goes through its own branch.
  std::string text;
  std::vector<Hash128> seen;
  // The x64 variant works on 16-byte blocks, so lengths 1 to 40 meet each remainder from 0 to 15
  // at least twice.
  for (int i = 0; i < 40; ++i) {
    text += static_cast<char>('a' + i % 26);
    seen.push_back(ComputeHash128(text));
  }
  // unique drops only neighbouring duplicates, so equal hashes must first be sorted next to each
  // other; reaching end() then means that no two prefixes collided.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  const std::string check = "123456789";
  // 0xCBF43926 is the standard check value of CRC-32 for the digits 1 to 9, so another polynomial
  // or bit order would show here.
  EXPECT_EQ(ComputeCrc32(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(check.data()), check.size())),
            0xCBF43926u);
}

TEST(BundlePathTest, EntryPathsAndNames) {
  // Dots are refused only as a whole segment: "a..b" and ".hidden" contain dots but do not step
  // out of a folder.
  for (const char* good : {"a.png", "pictures/a.png", "a/b/c.json", "a..b", ".hidden"}) {
    EXPECT_TRUE(EntryPathIsSafe(good)) << good;
  }
  // Backslashes and drive prefixes are refused on every platform, so a bundle accepted on one
  // system cannot name a different place on another.
  for (const char* bad : {"", "/etc/passwd", "../a", "a/../../b", "a/./b", "a//b", "a/", "..", "c:\\x", "a\\b",
                          "c:x", "a\nb"}) {
    EXPECT_FALSE(EntryPathIsSafe(bad)) << bad;
  }
  EXPECT_FALSE(EntryPathIsSafe(std::string(256, 'a')));
  EXPECT_TRUE(AssetNameIsSafe("DayImageCurrent"));
  // An asset name is a single segment, so "a/b" fails here although it passes as an entry path.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\tb"}) EXPECT_FALSE(AssetNameIsSafe(bad)) << bad;
}

TEST(BundleTest, ReadsPicturesAnimationsAndTemplates) {
  LogCapture log;
  std::string error;
  std::shared_ptr<Bundle> bundle = Bundle::FromBytes(ValidBundle(), {}, &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->Name(), "test");
  EXPECT_EQ(bundle->PictureNames(), std::vector<std::string>{"dot"});
  ASSERT_NE(bundle->Picture("dot"), nullptr);
  // Png() without arguments draws 4 x 4 pixels, and the 50 pixels per unit below come from the
  // manifest entry, not from the picture.
  EXPECT_EQ(bundle->Picture("dot")->width, 4);
  EXPECT_FLOAT_EQ(bundle->Picture("dot")->pixelsPerUnit, 50.0f);
  std::optional<SpriteAnimationClip> blink = bundle->Animation("Blink");
  ASSERT_TRUE(blink);
  // A clip may name the same picture more than once; repeated frames are kept, not merged.
  EXPECT_EQ(blink->frames, (std::vector<std::string>{"dot", "dot"}));
  EXPECT_FLOAT_EQ(blink->framesPerSecond, 4.0f);
  EXPECT_FALSE(blink->loop);
  EXPECT_EQ(bundle->TemplateNames(), std::vector<std::string>{"Screen"});
  EXPECT_EQ(bundle->RefusedEntries(), 0u);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(BundleTest, ArchivesThatAreNotBundlesFail) {
  const std::vector<uint8_t> valid = ValidBundle();
  BundleLimits small;
  // One byte less than the archive's own size, so the otherwise valid bundle fails on the size
  // limit alone.
  small.maxBundleBytes = valid.size() - 1;
  BundleWriter noManifest;
  noManifest.Add("pictures/dot.png", Png());
  BundleWriter badFormat;
  badFormat.Add("manifest.json", std::string_view(R"({"format":"other","version":1})"));
  BundleWriter notJson;
  notJson.Add("manifest.json", std::string_view("{oops"));
  BundleWriter linkedManifest;
  linkedManifest.AddLink("manifest.json", "/etc/passwd");
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    BundleLimits limits;
  };
  // The cuts lose different parts: the first drops the second half of the archive, the other only
  // its last four bytes, so damage at the very end must be noticed too.
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}, {}},
      {"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + valid.size() / 2), {}},
      {"cut at the end", std::vector<uint8_t>(valid.begin(), valid.end() - 4), {}},
      {"over the limit", valid, small},
      {"no manifest", noManifest.Finish(), {}},
      {"other format", badFormat.Finish(), {}},
      {"manifest not JSON", notJson.Finish(), {}},
      {"manifest is a link", linkedManifest.Finish(), {}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Bundle::FromBytes(c.bytes, c.limits, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// Each list mixes faults of the name, the path and the content. The entry "../name" points at the
// good picture, so only its name can be the reason for refusing it, and the doubled backslashes
// are JSON escapes for a path with single ones.
TEST(BundleTest, UnsafeOrBrokenEntriesAreRefusedWithALineAndTheRestLoads) {
  BundleWriter writer;
  writer.Add("manifest.json",
             Manifest(R"([{"name":"good","path":"good.png"},
                          {"name":"up","path":"../../etc/passwd"},
                          {"name":"absolute","path":"/etc/passwd"},
                          {"name":"back","path":"a\\..\\b.png"},
                          {"name":"../name","path":"good.png"},
                          {"name":"linked","path":"link.png"},
                          {"name":"notapicture","path":"text.png"},
                          {"name":"missing","path":"nothere.png"},
                          {"name":"huge","path":"huge.png"}])",
                      R"([{"name":"T","path":"../t.json"},{"name":"Bad","path":"bad.json"}])",
                      R"([{"name":"Empty","frames":[]},{"name":"Escape","frames":["../x"]}])"));
  writer.Add("good.png", Png());
  // The archive really holds an entry under this path, so the manifest's "up" picture cannot be
  // refused merely for being missing.
  writer.Add("../../etc/passwd", std::string_view("root:x:0:0"));
  writer.AddLink("link.png", "/etc/passwd");
  writer.Add("text.png", std::string_view("not a picture"));
  // 20 pixels a side against the limit of 16 set below; the default 4 x 4 picture stays within it.
  writer.Add("huge.png", Png(20, 20));
  writer.Add("bad.json", std::string_view(R"({"name":"Bad","children":[{"name":"x","layout":{"size":["a",1]}}]})"));
  BundleLimits limits;
  limits.maxPictureSide = 16;
  LogCapture log;
  std::string error;
  std::shared_ptr<Bundle> bundle = Bundle::FromBytes(writer.Finish(), limits, &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->PictureNames(), std::vector<std::string>{"good"});
  EXPECT_TRUE(bundle->TemplateNames().empty());
  EXPECT_TRUE(bundle->AnimationNames().empty());
  // Eight of the nine pictures, both templates and both animations: 8 + 2 + 2 = 12. The warning
  // count below must match, one line per refused entry, so adding a bad entry above changes both
  // numbers.
  EXPECT_EQ(bundle->RefusedEntries(), 12u);
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 12u);
  EXPECT_TRUE(log.Contains("\"../../etc/passwd\""));
}

// Gives balanced brackets: Nested(3) is "[[[]]]", three levels deep.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A manifest whose one entry nests hundreds of thousands of levels would
// blow the stack when the refused entry is described; the manifest is
// refused whole, whichever list holds the entry.
TEST(BundleTest, ManifestsNestedTooDeeplyAreRefusedWhole) {
  const std::string deep = "[{\"name\":" + Nested(450000) + "}]";
  struct Case {
    const char* list;
    std::string manifest;
  };
  // The last case puts kMaxJsonDepth levels inside the manifest object, the list and the entry
  // object, which makes three levels more than the limit.
  const std::vector<Case> cases = {
      {"pictures", Manifest(deep)},
      {"animations", Manifest("[]", "[]", deep)},
      {"templates", Manifest("[]", deep)},
      {"just past the limit", Manifest("[{\"name\":" + Nested(kMaxJsonDepth) + "}]")},
  };
  for (const Case& c : cases) {
    BundleWriter writer;
    writer.Add("manifest.json", c.manifest);
    std::string error;
    EXPECT_EQ(Bundle::FromBytes(writer.Finish(), {}, &error), nullptr) << c.list;
    // The error text is checked as well, because these manifests could also fail for another
    // reason, such as the entry's name not being a string.
    EXPECT_NE(error.find("deeper than"), std::string::npos) << c.list << ": " << error;
  }
  // Strings full of brackets are text, not nesting.
  BundleWriter brackets;
  // Two times 5000 brackets inside one quoted name: a counter that did not skip strings would
  // refuse the whole manifest here.
  brackets.Add("manifest.json", Manifest("[]", "[]", "[{\"name\":\"" + Nested(5000) + "\"}]"));
  LogCapture log;
  std::string error;
  EXPECT_NE(Bundle::FromBytes(brackets.Finish(), {}, &error), nullptr) << error;
}

TEST(BundleTest, TemplatesNestedTooDeeplyAreRefusedAndTheRestLoads) {
  BundleWriter writer;
  writer.Add("manifest.json", Manifest(R"([{"name":"dot","path":"dot.png"}])", R"([{"name":"Deep","path":"deep.json"}])"));
  writer.Add("dot.png", Png());
  // The depth is in the template's own file, not in the manifest, so only this template is lost
  // and the picture beside it stays.
  writer.Add("deep.json", "{\"name\":\"Deep\",\"x\":" + Nested(200000) + "}");
  LogCapture log;
  // No error string is passed, since the bundle itself loads; the reason for the lost template is
  // looked for in the log.
  std::shared_ptr<Bundle> bundle = Bundle::FromBytes(writer.Finish(), {}, nullptr);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->PictureNames(), std::vector<std::string>{"dot"});
  EXPECT_TRUE(bundle->TemplateNames().empty());
  EXPECT_TRUE(log.Contains("deeper than"));
}

// A picture's size is read from its header: a few bytes declaring 12000 x
// 12000 pixels are refused for their size, never decoded.
TEST(BundleTest, PicturesDeclaringAHugeSizeAreRefusedBeforeDecoding) {
  // The file keeps the pixel data of a 1 x 1 picture; only the declared size is changed.
  std::vector<uint8_t> png = Png(1, 1);
  // IHDR's width and height are the big-endian words at bytes 16 and 20.
  for (int at : {16, 20}) {
    // 12000 is 0x2EE0, so the four bytes become 00 00 2E E0.
    png[at] = 0;
    png[at + 1] = 0;
    png[at + 2] = 12000 >> 8;
    png[at + 3] = 12000 & 0xff;
  }
  // Shows that the patch hit the right bytes; otherwise the refusal below could have another cause
  // than the size.
  std::optional<std::pair<int, int>> size = PngCodec::Size(png);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, std::make_pair(12000, 12000));
  BundleWriter writer;
  writer.Add("manifest.json", Manifest(R"([{"name":"huge","path":"huge.png"}])"));
  writer.Add("huge.png", png);
  LogCapture log;
  std::shared_ptr<Bundle> bundle = Bundle::FromBytes(writer.Finish(), {}, nullptr);
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->PictureNames().empty());
  EXPECT_TRUE(log.Contains("pixels a side"));
}

TEST(JsonDepthTest, CountsBracketsOutsideStrings) {
  struct Case {
    std::string text;
    std::size_t depth;
  };
  // The third text opens object, array, object, array, hence 4. In the last one the unmatched
  // closing brackets must not take the count below zero, or the final opening bracket would not
  // reach 1.
  const std::vector<Case> cases = {
      {"1", 0},
      {"[]", 1},
      {R"({"a":[1,{"b":[]}]})", 4},
      {R"(["[[[[", "\"[[["])", 1},
      {R"(["\\"], [[]])", 2},  // an escaped backslash ends before the quote
      {"]]]][", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonTextDepth(c.text), c.depth) << c.text;
  // With a limit of 10 the count stops at the first level past it, so 1000 levels report 11 and
  // the rest of the text need not be counted.
  EXPECT_EQ(JsonTextDepth(Nested(1000), 10), 11u);
  // The limit is inclusive: exactly kMaxJsonDepth levels pass and one more fails.
  EXPECT_TRUE(JsonDepthWithin(Nested(kMaxJsonDepth)));
  EXPECT_FALSE(JsonDepthWithin(Nested(kMaxJsonDepth + 1)));
}

TEST(BundleTest, TheUnpackedTotalIsLimited) {
  BundleWriter writer;
  const std::string manifest = Manifest(R"([{"name":"a","path":"a.png"},{"name":"b","path":"b.png"}])");
  writer.Add("manifest.json", manifest);
  const std::vector<uint8_t> png = Png(64, 64);
  writer.Add("a.png", png);
  writer.Add("b.png", png);
  BundleLimits limits;
  // Room for the manifest and one and a half pictures: "a" fits, and "b", which has the same size,
  // goes over the total. The expected result relies on pictures being unpacked in manifest order.
  limits.maxUnpackedBytes = manifest.size() + png.size() + png.size() / 2;
  LogCapture log;
  std::shared_ptr<Bundle> bundle = Bundle::FromBytes(writer.Finish(), limits, nullptr);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->PictureNames(), std::vector<std::string>{"a"});
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
}

TEST(BundleTest, LoadAllAssetsFillsTheImageStoreAndBuildsTemplatesOnce) {
  HeadlessApp app;
  std::shared_ptr<Bundle> bundle = Bundle::FromBytes(ValidBundle(), {}, nullptr);
  ASSERT_TRUE(bundle);
  bundle->LoadAllAssets(app);
  EXPECT_TRUE(app.GetImages().Has("dot"));
  GameObject* screen = bundle->LoadTemplate(app, "Screen");
  ASSERT_NE(screen, nullptr);
  // Asking again returns the same object, and the scene still holds one template, so callers may
  // load by name repeatedly without piling up copies.
  EXPECT_EQ(bundle->LoadTemplate(app, "Screen"), screen);
  EXPECT_EQ(app.GetScene().Templates().size(), 1u);
  EXPECT_EQ(bundle->LoadTemplate(app, "Nothing"), nullptr);

  // The checks below look at an instance, not at the template, so they cover both the building
  // from JSON and the copying of components and children.
  GameObject& copy = app.GetScene().Instantiate(*screen);
  EXPECT_EQ(copy.Name(), "Screen");
  EXPECT_TRUE(copy.ActiveInHierarchy());
  ASSERT_NE(copy.GetComponent<Panel>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Panel>()->color, Color::FromBytes(0x10, 0x20, 0x30));
  EXPECT_EQ(copy.GetComponent<RectTransform>()->sizeDelta, Vector2(400, 300));
  GameObject* title = copy.FindChild("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<TextLabel>()->text, "<b>Hi</b>");  // data, never markup
  EXPECT_FLOAT_EQ(title->GetComponent<TextLabel>()->fontSize, 30.0f);
  EXPECT_EQ(title->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, -100));
  GameObject* ok = copy.FindChild("Ok");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(ok->GetComponent<Button>(), nullptr);
  // The colour "#00ff0080" has a fourth byte for alpha: 0x80 is 128.
  EXPECT_EQ(ok->GetComponent<Button>()->color, Color::FromBytes(0, 255, 0, 128));
  ASSERT_NE(ok->GetComponent<BundleAction>(), nullptr);
  EXPECT_EQ(ok->GetComponent<BundleAction>()->action, "Confirm");
  EXPECT_EQ(app.TextOf("Ok"), "OK");
  // FindChild must return inactive children too, as this one is switched off by its "active"
  // field.
  GameObject* hidden = copy.FindChild("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(hidden->GetComponent<Image>()->sprite, "dot");
}

TEST(BundleTemplateTest, RejectsTreesOutsideTheFormat) {
  using Json = nlohmann::json;
  std::string deep = R"({"name":"n"})";
  // Forty wrappings around the innermost node make 41 nested nodes, too deep for a template though
  // each node is valid by itself.
  for (int i = 0; i < 40; ++i) deep = R"({"name":"n","children":[)" + deep + "]}";
  std::string wide = R"({"name":"n","children":[)";
  // 2100 children plus the root make 2101 nodes on only two levels, so this tree fails by its
  // count and not by its depth.
  for (int i = 0; i < 2100; ++i) wide += std::string(i ? "," : "") + R"({"name":"c"})";
  wide += "]}";
  // Most texts break one rule in an otherwise valid node, so a failing case points at the rule
  // that was lost. A new field in the format needs its wrong type or range added here.
  const std::vector<std::string> bad = {
      R"([])",
      R"({"layout":{}})",
      R"({"name":""})",
      R"({"name":"a/b"})",
      R"({"name":"n","unknown":1})",
      R"({"name":"n","layout":{"size":[1]}})",
      R"({"name":"n","layout":{"size":[1e9,1]}})",
      R"({"name":"n","panel":{"color":"red"}})",
      R"({"name":"n","image":{"sprite":"../x"}})",
      R"({"name":"n","text":{"text":")" + std::string(5000, 'x') + R"("}})",
      R"({"name":"n","button":{"action":7}})",
      R"({"name":"n","children":{}})",
      R"({"name":"n","active":"yes"})",
      deep,
      wide,
  };
  for (const std::string& text : bad) {
    std::string error;
    // Only the first 80 characters are printed, since the deep and wide trees are very long.
    EXPECT_FALSE(BundleTemplate::Check(Json::parse(text), &error)) << text.substr(0, 80);
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // The good screen is the control: without it, a check that refused everything would pass the
  // loop above.
  EXPECT_TRUE(BundleTemplate::Check(Json::parse(bundletest::kScreen), &error)) << error;
}

TEST(BundleTest, TheBuiltInDailyBonusBundleHoldsItsScreen) {
  std::ifstream in(std::string(SKYHOP_SOURCE_DIR) + "/content/bundles/daily_bonus.bundle", std::ios::binary);
  // Stops the test when the file cannot be opened, instead of reporting an empty archive as a
  // broken bundle.
  ASSERT_TRUE(in) << "the build makes content/bundles/daily_bonus.bundle";
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::shared_ptr<Bundle> bundle = Bundle::FromBytes(std::move(bytes), {}, &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->RefusedEntries(), 0u);
  EXPECT_EQ(bundle->TemplateNames(), std::vector<std::string>{"DailyBonus"});
  for (const char* name : {"DayImageCurrent", "DayImageCollected", "DayImageNotCollected"}) {
    EXPECT_NE(bundle->Picture(name), nullptr) << name;
  }
  HeadlessApp app;
  GameObject* screen = bundle->LoadTemplate(app, "DailyBonus");
  ASSERT_NE(screen, nullptr);
  // The entries are numbered from 0, so the seven days are DayEntry0 to DayEntry6.
  for (int i = 0; i < 7; ++i) {
    EXPECT_NE(screen->FindChild("Window/Days/DayEntry" + std::to_string(i)), nullptr) << i;
  }
  std::vector<std::string> actions;
  for (BundleAction* action : screen->GetComponentsInChildren<BundleAction>(true)) actions.push_back(action->action);
  // The comparison covers content and order, so adding, removing or reordering an action in the
  // screen's template means changing this list.
  EXPECT_EQ(actions, (std::vector<std::string>{"CloseDailyBonus", "CollectDailyBonusReward"}));
}

}  // namespace
}  // namespace engine
