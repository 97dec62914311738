/*
 * Tests the recorder that takes Java's place: it registers classes whose calls are logged and
 * answered from scripts. A test names classes with Record or InstallActivity, scripts answers by
 * method name, makes calls through JObject or JClass, then inspects the log. An unscripted method
 * works only when no result is asked for; asking for one raises NoSuchMethod, and CallNative
 * builds on that. The classes the recorder registers vanish with it.
 */
#include "bridge/recording_runtime.h"

#include <gtest/gtest.h>

#include <optional>

#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "tests/bridge/runtime_fixture.h"

namespace bridge {
namespace {

using test::JavaFailureOf;

constexpr const char* kPlayer = "com.skyhop.engine.SkyhopPlayerActivity";

// The SDK's call mechanism, as the native bridge makes it: read the activity,
// ask for a string, and on a Java-side failure call again without a result.
std::optional<std::string> CallNative(const std::string& method, const JArgs& args) {
  JObject activity = JClass(kPlayer).GetStatic<JObject>("currentActivity");
  try {
    // Asking for a String works only if the method returns one. Any JavaException leads to the
    // second call, not just a missing method, so a method that fails while running is run twice; a
    // failure of the second call goes to the caller.
    return activity.Call<std::optional<std::string>>(method, args);
  } catch (const JavaException&) {
    activity.CallVoid(method, args);
    return std::nullopt;
  }
}

class RecordingRuntimeTest : public test::RuntimeFixture {
 protected:
  RecordingRuntime java;
};

TEST_F(RecordingRuntimeTest, StandsInForTheHostActivity) {
  JObject activity = java.InstallActivity(kPlayer);
  EXPECT_EQ(JClass(kPlayer).GetStatic<JObject>("currentActivity"), activity);
  EXPECT_EQ(activity.ClassName(), RecordingRuntime::DefaultActivityClassName);
  EXPECT_EQ(java.Count(), 0u) << "installing is not a call";
}

TEST_F(RecordingRuntimeTest, ScriptedMethodsAnswerAndOthersReturnNothing) {
  JObject activity = java.InstallActivity(kPlayer);
  java.Script("getWallet", JValue("{\"currencies\":[]}"));
  EXPECT_EQ(CallNative("getWallet", {}), "{\"currencies\":[]}");
  EXPECT_EQ(CallNative("buyBundle", {JValue(17), JValue("ItemBought"), JValue()}), std::nullopt);

  // The void method was asked for a string, refused, and called again.
  const std::vector<RecordedCall> calls = java.Calls();
  // getWallet is answered at once and gives one entry. buyBundle has no script, so the refused
  // request is logged too and the repeat adds another: 1 + 2 = 3.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "getWallet");
  EXPECT_TRUE(calls[0].ResultAsked());
  EXPECT_EQ(calls[0].requested, Returns::String);
  EXPECT_EQ(calls[1].method, "buyBundle");
  EXPECT_TRUE(calls[1].ResultAsked());
  EXPECT_EQ(calls[2].method, "buyBundle");
  EXPECT_FALSE(calls[2].ResultAsked());
  EXPECT_EQ(calls[2].args, (JArgs{JValue(17), JValue("ItemBought"), JValue()}));
  EXPECT_EQ(calls[2].kind, CallKind::Instance);
  EXPECT_EQ(calls[2].className, RecordingRuntime::DefaultActivityClassName);
  EXPECT_EQ(calls[2].target, activity);
  EXPECT_EQ(calls[2].ToString(), activity.ToString() + ".buyBundle(17, \"ItemBought\", null)");
  EXPECT_EQ(calls[0].ToString(), activity.ToString() + ".getWallet() -> String");
}

TEST_F(RecordingRuntimeTest, ScriptsCanBeNullPerClassComputedOrFailing) {
  JObject activity = java.InstallActivity(kPlayer);
  java.Record("com.x.Other");
  JObject other = java.NewObject("com.x.Other");
  java.Script("getName", JValue("any"));
  // The script for a class wins over the one for the bare name: other answers "other" although
  // "any" is scripted as well.
  java.Script("com.x.Other", "getName", JValue("other"));
  java.Script("getPending", JValue());
  java.Script("echo", Returns::String, [](const RecordedCall& call) { return JValue(call.args.at(0).ToString()); });
  java.Script("getCount", Returns::Int, [](const RecordedCall&) { return JValue(int32_t{3}); });
  java.ScriptFailure("explode", "java.lang.IllegalStateException", "not ready");

  EXPECT_EQ(activity.Call<std::string>("getName"), "any");
  EXPECT_EQ(other.Call<std::string>("getName"), "other");
  EXPECT_EQ(activity.Call<std::optional<std::string>>("getPending"), std::nullopt);
  EXPECT_EQ(activity.Call<std::string>("echo", {JValue(5)}), "5");
  EXPECT_EQ(activity.Call<int32_t>("getCount"), 3);
  // The return type is part of the match, as in JNI signatures: getCount exists as an int method,
  // so asking for a string finds nothing.
  EXPECT_EQ(JavaFailureOf([&] { activity.Call<std::string>("getCount"); }), JavaException::NoSuchMethod);
  // A scripted failure is not tied to a return type and is raised for both kinds of request, which
  // matters to callers that repeat a failed call without a result.
  for (Returns asked : {Returns::String, Returns::Nothing}) {
    try {
      activity.Invoke("explode", {}, asked);
      FAIL() << ReturnsName(asked);
    } catch (const JavaException& e) {
      EXPECT_EQ(e.ClassName(), "java.lang.IllegalStateException");
      EXPECT_EQ(e.Message(), "not ready");
    }
  }
  java.Unscript("getName");
  EXPECT_EQ(JavaFailureOf([&] { other.Call<std::string>("getName"); }), JavaException::NoSuchMethod)
      << "both the any-class and the per-class script are gone";
  // Three requests: one on activity and two on other, the second of them refused after Unscript.
  // Refused calls are logged as well.
  EXPECT_EQ(java.CallsTo("getName").size(), 3u);
  EXPECT_EQ(java.CallsTo("com.x.Other", "getName").size(), 2u);
  EXPECT_EQ(java.CallsOn(other).size(), 2u);
}

TEST_F(RecordingRuntimeTest, StaticCallsAndConstructorsOfRecordedClassesAreRecorded) {
  // The ads client's start-up: a settings object, its setters, a static call.
  java.Record("com.velmora.sdk.ads.utils.settings.Settings");
  java.Record("com.velmora.sdk.ads.VelmoraAds");
  JObject activity = java.InstallActivity(kPlayer);
  JObject settings = JClass("com.velmora.sdk.ads.utils.settings.Settings").New();
  settings.CallVoid("setWithUserConsent", {JValue(true)});
  settings.CallVoid("setGdprConsentString", {JValue("")});
  JClass("com.velmora.sdk.ads.VelmoraAds").CallStaticVoid("initialize", {activity, settings, JValue()});

  EXPECT_EQ(java.MethodNames(), (std::vector<std::string>{"<init>", "setWithUserConsent", "setGdprConsentString",
                                                          "initialize"}));
  const std::vector<RecordedCall> calls = java.Calls();
  EXPECT_EQ(calls[0].kind, CallKind::Constructor);
  EXPECT_EQ(calls[0].target, settings);
  // The constructor counts as a call on the new object, so with two setters that makes 3;
  // initialize merely receives settings as an argument and is not included.
  EXPECT_EQ(java.CallsOn(settings).size(), 3u);
  EXPECT_EQ(calls[3].kind, CallKind::Static);
  EXPECT_EQ(calls[3].target, std::nullopt);
  EXPECT_EQ(calls[3].args, (JArgs{activity, settings, JValue()}));
  java.Clear();
  EXPECT_EQ(java.Count(), 0u);
}

TEST_F(RecordingRuntimeTest, MembersAClassRegistersItselfAnswerWithoutBeingRecorded) {
  runtime().RegisterClass("com.x.Host").Method("getId", Returns::String, [](const JObject&, const JArgs&) {
    return JValue("real");
  });
  // Recording only fills the gaps of a class that already has members: getId answers from its own
  // method and stays out of the log, while other falls through to the recorder.
  java.Record("com.x.Host");
  JObject host = JObject::Create("com.x.Host");
  EXPECT_EQ(host.Call<std::string>("getId"), "real");
  host.CallVoid("other");
  EXPECT_EQ(java.MethodNames(), std::vector<std::string>{"other"});
}

TEST(RecordingRuntimeLifetimeTest, AGoneRecorderLeavesNothingBehind) {
  // This test has no fixture, so it resets the shared runtime itself before and after; otherwise
  // com.x.Host would stay registered for later tests.
  testing::ResetRuntime();
  JObject activity = [] {
    RecordingRuntime java;
    return java.InstallActivity(kPlayer);
  }();
  EXPECT_FALSE(Runtime::Instance().HasClass(kPlayer));
  EXPECT_FALSE(Runtime::Instance().HasClass(RecordingRuntime::DefaultActivityClassName));
  // The object outlived its recorder; a call on it must end as an unknown method and not reach the
  // destroyed recorder.
  EXPECT_EQ(JavaFailureOf([&] { activity.CallVoid("init"); }), JavaException::NoSuchMethod);

  // A class that existed before keeps its members; the gone recorder answers
  // nothing more.
  Runtime::Instance().RegisterClass("com.x.Host").Method("ping", [](const JObject&, const JArgs&) {});
  {
    RecordingRuntime java;
    java.Record("com.x.Host");
  }
  JObject host = JObject::Create("com.x.Host");
  EXPECT_NO_THROW(host.CallVoid("ping"));
  EXPECT_EQ(JavaFailureOf([&] { host.CallVoid("other"); }), JavaException::NoSuchMethod);
  testing::ResetRuntime();
}

}  // namespace
}  // namespace bridge
