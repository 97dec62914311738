// The shared SDK logic: the privacy value, the consent-change event, the
// built-in consent entry points, the daily-bonus switch, image loading, the
// implementation-level events and crash reporting.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/log_capture.h"
#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "engine/png_codec.h"
#include "engine/rgba_image.h"
#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/image_loading_callbacks.h"
#include "sdk/core/named_group_regex.h"
#include "tests/engine/web/web_test_support.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex::coretest {
namespace {

using Args = std::vector<bridge::JValue>;
using Frame = OrderedMap<std::string>;

// ---- privacy value -------------------------------------------------------------------------

class PrivacyValueTest : public OrvexFixture {};

// The two flags are packed into one integer, content worth 1 and ads worth 2. Ads alone must
// therefore store 2 and both together 3; swapping the bits would change the meaning of values
// already stored.
TEST_F(PrivacyValueTest, SetGDPRSettingsStoresContentAsBitZeroAndAdsAsBitOne) {
  const std::vector<std::tuple<bool, bool, int32_t>> cases = {
      {false, false, 0}, {false, true, 1}, {true, false, 2}, {true, true, 3}};
  for (const auto& [ads, content, stored] : cases) {
    // Drops the calls of the previous case, so that LastArgs can only find the one made by this
    // case.
    Java().Clear();
    Sdk().SetGDPRSettings(ads, content);
    EXPECT_EQ(LastArgs("savePrivValue"), Args{I(stored)}) << "ads " << ads << " content " << content;
  }
}

// Testing the two bits alone would not pass here: -1 and 7 both have bits 0 and 1 set, yet must
// read as no consent. Only 0 to 3 are decoded, and the value arrives from the Java side as text.
TEST_F(PrivacyValueTest, GetGDPRSettingsReadsOutOfRangeValuesAsNeither) {
  const std::vector<std::tuple<const char*, bool, bool>> cases = {
      {"0", false, false}, {"1", false, true}, {"2", true, false}, {"3", true, true},
      {"-1", false, false}, {"4", false, false}, {"7", false, false}};
  for (const auto& [stored, ads, content] : cases) {
    Java().Script("getPrivValue", bridge::JValue(std::string(stored)));
    OrderedMap<bool> settings = Sdk().GetGDPRSettings();
    ASSERT_EQ(settings.size(), 2u);
    // The position is checked as well as the content: the ads entry comes first in the ordered
    // map.
    EXPECT_EQ(settings.begin()->first, "withPersonalisedAds");
    EXPECT_EQ(settings.at("withPersonalisedAds"), ads) << "stored " << stored;
    EXPECT_EQ(settings.at("withPersonalisedContent"), content) << "stored " << stored;
  }
}

// When the last argument is false the acceptGDPR key is left out altogether, not written as false.
// The expected JSON is compared as text, so the order of the keys counts too.
TEST_F(PrivacyValueTest, TrackPrivacyPolicyChangedAddsAcceptGDPROnlyFromTheStartScreen) {
  Sdk().TrackPrivacyPolicyChanged(true, false, "Settings", false);
  EXPECT_EQ(LastArgs("trackEvent"),
            (Args{S("privacyChanged"), S(R"({"personalizedAds":true,"personalizedContents":false,"location":"Settings"})")}));
  Sdk().TrackPrivacyPolicyChanged(false, true, "Start", true);
  EXPECT_EQ(LastArgs("trackEvent"),
            (Args{S("privacyChanged"),
                  S(R"({"personalizedAds":false,"personalizedContents":true,"location":"Start","acceptGDPR":true})")}));
}

// ---- built-in consent entry points and the daily bonus switch ----------------------------------

class ConsentEntryTest : public OrvexFixture {};

// With no stored answer, the arguments are kept on the SDK object and handed on to the screen
// hook. The built-in screen takes the whole request, so no native call may be recorded.
TEST_F(ConsentEntryTest, AgeGateWithNothingStoredShowsTheBuiltInScreenWithTheKeptValues) {
  QuietReceiver();
  std::vector<std::pair<bool, int32_t>> shown;
  OrvexImplementationBase::SetAgeGateScreenHook([&](bool block, int32_t age) { shown.emplace_back(block, age); });
  Sdk().CheckAgeGateInGame(true, 16);
  EXPECT_EQ(Sdk().shouldBlock, true);
  EXPECT_EQ(Sdk().requiredAge, 16);
  EXPECT_EQ(shown, (std::vector<std::pair<bool, int32_t>>{{true, 16}}));
  EXPECT_EQ(Java().Count(), 0u);
}

// A stored pass still has to be reported, since a game waiting for the status event would
// otherwise never go on. What is skipped is the screen, not the event.
TEST_F(ConsentEntryTest, StoredConsentSkipsTheScreens) {
  QuietReceiver();
  // Both hooks raise the same counter, so a zero at the end rules out either screen.
  int screens = 0;
  OrvexImplementationBase::SetAgeGateScreenHook([&](bool, int32_t) { ++screens; });
  OrvexImplementationBase::SetPrivacyPolicyScreenHook([&] { ++screens; });
  App().GetPrefs().SetInt("appAgeGatePassed", 1);
  App().GetPrefs().SetInt("appPrivacyPolicyStatus", 1);
  int ageGateEvents = 0;
  int privacyEvents = 0;
  Sdk().AgeGateCallbacks.OnAgeGateStatus.Add("t", [&](bool, const std::optional<std::string>&, bool) { ++ageGateEvents; });
  Sdk().PrivacyPolicyCallbacks.OnPrivacyPolicyStatus.Add("t", [&](bool) { ++privacyEvents; });
  Sdk().CheckAgeGateInGame(false, 12);
  Sdk().CheckPrivacyPolicyInGame();
  EXPECT_EQ(ageGateEvents + privacyEvents, 0);  // reported 0.1 s later, not at once
  // Moves the clock past the 0.1 s delay; both events must then have been raised exactly once.
  App().Advance(0.15);
  EXPECT_EQ(screens, 0);
  EXPECT_EQ(ageGateEvents, 1);
  EXPECT_EQ(privacyEvents, 1);
}

// No hook is set in this test, so the check falls through to the built-in consent object, which is
// created in the scene under the name PrivacyPolicy.
TEST_F(ConsentEntryTest, WithoutAnInstalledScreenTheBuiltInOneIsUsed) {
  QuietReceiver();
  engine::LogCapture log;
  Sdk().CheckPrivacyPolicyInGame();
  // The built-in consent object asks for its texts; without a configuration
  // it says so and shows nothing, and the SDK is not started.
  EXPECT_NE(App().GetScene().Find("PrivacyPolicy"), nullptr);
  EXPECT_TRUE(log.Contains("no privacy policy texts"));
  EXPECT_EQ(App().GetScene().Find("MainScreen"), nullptr);
  EXPECT_EQ(LastArgs("init"), std::vector<bridge::JValue>{});
}

TEST_F(ConsentEntryTest, ShowDailyBonusUsesTheBuiltInScreenOnlyWhenItTakesIt) {
  {
    // Before the daily-bonus flow has seen an availability there is no
    // configuration to show.
    engine::LogCapture log;
    Sdk().ShowDailyBonus();
    EXPECT_EQ(Java().Count(), 0u);
    EXPECT_TRUE(log.Contains("reported available first"));
  }
  bool assetBundle = true;
  int builtIn = 0;
  OrvexImplementationBase::SetDailyBonusScreenHook([&] {
    if (!assetBundle) return false;
    ++builtIn;
    return true;
  });
  Sdk().ShowDailyBonus();
  EXPECT_EQ(builtIn, 1);
  EXPECT_EQ(Java().Count(), 0u);
  assetBundle = false;
  Sdk().ShowDailyBonus();
  EXPECT_EQ(NativeCalls(), std::vector<std::string>{"showDailyBonus"});
}

// ---- implementation-level events ------------------------------------------------------------------

class ImplementationEventTest : public OrvexFixture {};

// The three JSON members end up in one response object. Parsing comes before raising, so a payload
// that can't be read leaves the subscribers untouched.
TEST_F(ImplementationEventTest, PermissionAnswersAreParsedAndRaised) {
  std::vector<PermissionResponseObject> answers;
  Sdk().OnPermissionResponse.Add("t", [&](const PermissionResponseObject& r) { answers.push_back(r); });
  Sdk().firePermissionResponse(R"({"permission":"android.permission.CAMERA","granted":false,"permanentlyDenied":true})");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].permission, std::optional<std::string>("android.permission.CAMERA"));
  EXPECT_FALSE(answers[0].granted);
  EXPECT_TRUE(answers[0].permanentlyDenied);
  // Called directly, without the receiver in between, the parse error reaches the caller. The
  // count below stays at 1 because no event was raised for it.
  EXPECT_THROW(Sdk().firePermissionResponse("not json"), JsonError);
  EXPECT_EQ(answers.size(), 1u);
}

// Both requests return before anything is reported, and the reports come in the order of the
// requests once frames have run.
TEST_F(ImplementationEventTest, LoadImageReportsTheDecodedFileInALaterFrame) {
  Orvex& receiver = QuietReceiver();
  std::filesystem::path file = App().DataDir() / "image.png";
  // The file is 3 by 2 while the request below names 64 by 64. The reported width of 3 shows that
  // the decoded size wins over the requested one.
  engine::RgbaImage source(3, 2, engine::Color{1, 0, 0, 1});
  ASSERT_TRUE(engine::PngCodec::Save(source, file));
  std::vector<std::pair<int32_t, std::string>> loaded;
  Sdk().ImageLoadingCallbacks.OnImageLoaded.Add("t", [&](const std::shared_ptr<engine::RgbaImage>& image,
                                                         const std::string& path) {
    // -1 marks a null image, which keeps that case apart from an image that exists but was never
    // filled from a file.
    loaded.emplace_back(image ? image->width : -1, path);
  });
  Sdk().LoadImage(receiver, file.string(), 64, 64, 4, false);
  Sdk().LoadImage(receiver, (App().DataDir() / "missing.png").string(), 8, 8, 4, false);
  EXPECT_TRUE(loaded.empty());
  App().RunFrames(2);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0], std::make_pair(int32_t{3}, file.string()));
  // An unreadable file is not an error: the texture stays as created.
  EXPECT_EQ(loaded[1].first, 8);
}

TEST_F(ImplementationEventTest, LoadImageFetchesAddressesThroughWebRequests) {
  Orvex& receiver = QuietReceiver();
  const std::vector<uint8_t> png = engine::PngCodec::Encode(engine::RgbaImage(5, 4, engine::Color{0, 1, 0, 1}));
  engine::webtest::TinyHttpServer server(
      {{"/pictures/plane.png", engine::webtest::TinyHttpServer::Ok(std::string(png.begin(), png.end()))}});
  std::vector<std::pair<int32_t, std::string>> loaded;
  Sdk().ImageLoadingCallbacks.OnImageLoaded.Add("t", [&](const std::shared_ptr<engine::RgbaImage>& image,
                                                         const std::string& path) {
    loaded.emplace_back(image ? image->width : -1, path);
  });
  const std::string good = server.Url("/pictures/plane.png");
  const std::string missing = server.Url("/pictures/none.png");
  Sdk().LoadImage(receiver, good, 64, 64, 4, false);
  Sdk().LoadImage(receiver, missing, 8, 8, 4, false);
  ASSERT_TRUE(engine::webtest::RunUntil(App(), [&] { return loaded.size() == 2; }));
  std::sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_EQ(loaded[1], std::make_pair(int32_t{5}, good));
  // A 404 leaves the texture as created, as an unreadable file does.
  EXPECT_EQ(loaded[0], std::make_pair(int32_t{8}, missing));
}

// ---- crash reporting --------------------------------------------------------------------------

TEST(CrashReportParsingTest, MessagePartsSplitAtTheFirstColonOnly) {
  using P = std::vector<std::string>;
  EXPECT_EQ(OrvexImplementationBase::GetMessageParts("NullReferenceException: Object not set"),
            (P{"NullReferenceException", "Object not set"}));
  // The cut is made at the first colon and both halves are trimmed: "  Failure " becomes
  // "Failure", and "  a: b  " becomes "a: b" with its own colon kept.
  EXPECT_EQ(OrvexImplementationBase::GetMessageParts("  Failure :  a: b  "), (P{"Failure", "a: b"}));
  // Without a colon the whole text is the reason, and the name falls back to "Exception".
  EXPECT_EQ(OrvexImplementationBase::GetMessageParts("no colon here"), (P{"Exception", "no colon here"}));
  // A colon at the end still gives two parts, the second one empty, so callers can count on a name
  // and a reason.
  EXPECT_EQ(OrvexImplementationBase::GetMessageParts("Trailing:"), (P{"Trailing", ""}));
}

// Builds an expected frame with its keys in the order in which the crash report's JSON lists them.
// The line number is text, as in the report.
Frame MakeFrame(const char* cls, const char* method, const char* file, const char* line) {
  Frame frame;
  frame["class"] = cls;
  frame["method"] = method;
  frame["file"] = file;
  frame["line"] = line;
  return frame;
}

// The cases cover the slash, the backslash and the bar as separators, a location with and without
// brackets, and a parameter list. The class reaches up to the last dot before the method:
// "Skyhop.Plane.Update" gives "Skyhop.Plane" and "Update".
TEST(CrashReportParsingTest, FramesWithFileInfoGiveTheFileAfterTheLastSeparator) {
  NamedGroupRegex withFile(OrvexImplementationBase::FrameRegexWithFileInfo);
  const std::vector<std::pair<std::string, Frame>> cases = {
      {"Skyhop.Plane.Update () (at /src/game/Plane.cs:42)", MakeFrame("Skyhop.Plane", "Update", "Plane.cs", "42")},
      {"Game.Shop.Buy(Int32 id) at C:\\src\\Shop.cs:7", MakeFrame("Game.Shop", "Buy", "Shop.cs", "7")},
      {"Game.Shop.Buy() at assets|Shop.cs:9", MakeFrame("Game.Shop", "Buy", "Shop.cs", "9")},
  };
  for (const auto& [line, expected] : cases) {
    std::optional<Frame> frame = OrvexImplementationBase::ParseFrameString(withFile, line);
    // Must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(frame.has_value()) << line;
    EXPECT_EQ(*frame, expected) << line;
  }
}

// With no file in the text, the class name fills the file field and the line becomes "0", so a
// frame has all four fields either way. Text without the shape of a call gives no frame.
TEST(CrashReportParsingTest, FramesWithoutFileInfoAreAttributedToTheirClass) {
  NamedGroupRegex withoutFile(OrvexImplementationBase::FrameRegexWithoutFileInfo);
  std::optional<Frame> frame = OrvexImplementationBase::ParseFrameString(withoutFile, "Skyhop.Plane.Update ()");
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(*frame, MakeFrame("Skyhop.Plane", "Update", "Skyhop.Plane", "0"));
  EXPECT_FALSE(OrvexImplementationBase::ParseFrameString(withoutFile, "just words").has_value());
}

// The line does match the pattern with file information, so the replacement has to happen after
// matching; otherwise the placeholder would be reported as a file name.
TEST(CrashReportParsingTest, AnUnknownFileIsReplacedByTheClassAndLineZero) {
  NamedGroupRegex withFile(OrvexImplementationBase::FrameRegexWithFileInfo);
  std::optional<Frame> frame =
      OrvexImplementationBase::ParseFrameString(withFile, "Skyhop.Plane.Update () at /<filename unknown>:0");
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(*frame, MakeFrame("Skyhop.Plane", "Update", "Skyhop.Plane", "0"));
}

// The pattern is picked once per trace, not per line. In the first trace the words and the blank
// line in the middle are passed over, and the frame after them is still read.
TEST(CrashReportParsingTest, TheFirstLineChoosesThePatternAndUnmatchedLinesAreSkipped) {
  std::vector<Frame> withFiles = OrvexImplementationBase::ParseStackTraceString(
      "A.B.C () at /x/A.cs:1\nnot a frame\n\nD.E.F (int x) at /y/D.cs:22");
  EXPECT_EQ(withFiles, (std::vector<Frame>{MakeFrame("A.B", "C", "A.cs", "1"), MakeFrame("D.E", "F", "D.cs", "22")}));

  // A first line without file information: every frame uses the short form.
  std::vector<Frame> short_ = OrvexImplementationBase::ParseStackTraceString("A.B.C ()\nD.E.F () at /y/D.cs:22");
  // The second line does carry /y/D.cs:22, but the first line has settled on the short form, so
  // its file is given as "D.E" and its line as "0".
  EXPECT_EQ(short_, (std::vector<Frame>{MakeFrame("A.B", "C", "A.B", "0"), MakeFrame("D.E", "F", "D.E", "0")}));

  EXPECT_TRUE(OrvexImplementationBase::ParseStackTraceString("no frames at all").empty());
  EXPECT_TRUE(OrvexImplementationBase::ParseStackTraceString("").empty());
  // Only the first line decides: frames below an unreadable first line are not read.
  EXPECT_TRUE(OrvexImplementationBase::ParseStackTraceString("Exception thrown\nA.B.C () at /x/A.cs:1").empty());
}

class CrashReportTest : public OrvexFixture {};

// One log entry runs through both parsers: the message is cut into name and reason at its first
// colon, and the stack becomes a JSON array of frames. Other log levels must not reach the native
// side.
TEST_F(CrashReportTest, OnlyExceptionEntriesAreReportedWithNameReasonAndFrames) {
  Sdk().HandleLog("InvalidOperation: bad state: really", "Game.Shop.Buy () at /s/Shop.cs:3", engine::LogLevel::Exception);
  EXPECT_EQ(LastArgs("recordCustomException"),
            (Args{S("InvalidOperation"), S("bad state: really"),
                  S(R"([{"class":"Game.Shop","method":"Buy","file":"Shop.cs","line":"3"}])")}));
  Java().Clear();
  Sdk().HandleLog("Error: not reported", "", engine::LogLevel::Error);
  Sdk().HandleLog("Warning: not reported", "", engine::LogLevel::Warning);
  Sdk().HandleLog("Info: not reported", "", engine::LogLevel::Info);
  EXPECT_EQ(Java().Count(), 0u);
  // A stack that matches no pattern still reports, with no frames.
  Sdk().HandleLog("plain message", "???", engine::LogLevel::Exception);
  EXPECT_EQ(LastArgs("recordCustomException"), (Args{S("Exception"), S("plain message"), S("[]")}));
}

// Registering adds handlers and does not replace earlier ones, so a failure logged after two
// registrations is reported twice. Code that registers must do so once if it wants one report per
// failure.
TEST_F(CrashReportTest, RegisteredHandlersReportEngineFailuresOncePerRegistration) {
  auto failure = std::make_exception_ptr(std::runtime_error("kaput"));
  engine::Log::Exception(failure, "Game.Plane.Update ()");
  EXPECT_EQ(Java().Count(), 0u);  // nothing before the handlers are installed

  Sdk().RegisterFabricExceptionHandlers();
  engine::Log::Exception(failure, "Game.Plane.Update ()");
  std::vector<bridge::RecordedCall> once = Java().CallsTo("recordCustomException");
  ASSERT_FALSE(once.empty());
  // The type name arrives without its std:: prefix, and the text of the exception is the reason.
  EXPECT_EQ(once.back().args.at(0), S("runtime_error"));
  EXPECT_EQ(once.back().args.at(1), S("kaput"));

  // Clears the first report, so that the two entries expected below both come from the single
  // failure logged after the second registration.
  Java().Clear();
  Sdk().RegisterFabricExceptionHandlers();
  engine::Log::Exception(failure, "Game.Plane.Update ()");
  EXPECT_EQ(NativeCalls(), (std::vector<std::string>{"recordCustomException", "recordCustomException"}));
}

// An argument object without a failure is ignored. With one, the name comes from the message when
// that has a colon: "Broken: invariant" is reported as "Broken", not as "logic_error".
TEST_F(CrashReportTest, UnhandledFailuresAreReportedAndNotificationsWithoutFailureAreNot) {
  Sdk().RegisterFabricExceptionHandlers();
  Java().Clear();
  engine::UnhandledFailureArgs empty;
  Sdk().HandleException(empty);
  EXPECT_EQ(Java().Count(), 0u);
  engine::UnhandledFailureArgs args;
  args.failure = engine::FailureInfo{"logic_error", "Broken: invariant", "A.B.C ()"};
  Sdk().HandleException(args);
  EXPECT_EQ(LastArgs("recordCustomException"),
            (Args{S("Broken"), S("invariant"), S(R"([{"class":"A.B","method":"C","file":"A.B","line":"0"}])")}));
}

// The log outlives the SDK object, so handlers left behind would still be called once the object
// is gone. The failure is logged after the reset and must leave no native call.
TEST_F(CrashReportTest, DestroyingTheSdkObjectTakesItsHandlersOut) {
  Sdk().RegisterFabricExceptionHandlers();
  orvex::testing::ResetOrvexForTests();
  Java().Clear();
  engine::Log::Exception(std::make_exception_ptr(std::runtime_error("late")), "X.Y ()");
  EXPECT_EQ(Java().Count(), 0u);
}

}  // namespace
}  // namespace orvex::coretest
