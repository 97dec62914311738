/*
 * Tests the proxy that lets Java call C++ by method name. A call enters through the proxy's Java
 * object, goes to Invoke and from there to the handler stored under that name, and the result
 * travels back as a JValue. Failures inside are reported to the fixture's error list and the Java
 * caller gets null. The Java object can outlive its proxy, which is why Listener and Recorder call
 * Detach in their destructors.
 */
#include "bridge/jproxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "tests/bridge/runtime_fixture.h"

namespace bridge {
namespace {

using test::JavaFailureOf;

constexpr const char* kListener = "com.velmora.sdk.ads.bridge.BridgeBaseAdListener";

// A listener in the shape the ads clients have: handlers by Java method name.
class Listener : public JProxy {
 public:
  // Handlers capture this, so the instance must stay where it is until it detaches. A handler may
  // return nothing, which Java sees as null, or a JValue.
  Listener() : JProxy(kListener) {
    Implement("onAdLoaded", [this](const JArgs&) { ++loaded; });
    Implement("onAdFailedToLoad", [this](const JArgs& args) { failures.push_back(args.at(0)); });
    Implement("describe", [](const JArgs& args) { return JValue("got " + std::to_string(args.size())); });
    Implement("onThrow", [](const JArgs&) { throw std::runtime_error("listener broke"); });
    Implement("onThrowJava", [](const JArgs&) { throw JavaException("java.lang.IllegalStateException", "late"); });
  }
  // Detaching here, before loaded and failures are destroyed, keeps a call from Java from running
  // a handler on a partly destroyed object; leaving it to the base class would be too late.
  ~Listener() override { Detach(); }

  int loaded = 0;
  std::vector<JValue> failures;
};

// A proxy whose handlers the test sets from outside.
class OpenProxy : public JProxy {
 public:
  using JProxy::Implement;
  using JProxy::JProxy;
};

class JProxyTest : public test::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // A stand-in for the Java ad: keeps its listener and calls it by name.
    runtime()
        .RegisterClass("com.velmora.sdk.ads.bridge.interstitial.BridgeInterstitialAd")
        .Constructor([](const JObject& self, const JArgs& args) {
          // Argument 0 is the activity and 1 the listener. Only the listener's Java object is
          // stored, so the ad does not keep the C++ proxy alive; State<JObject> must name this
          // same type or it yields null.
          self.SetState(std::make_shared<JObject>(args.at(1).AsObject()));
        })
        .Method("load", [](const JObject& self, const JArgs&) { self.State<JObject>()->CallVoid("onAdLoaded"); })
        .Method("fail", [](const JObject& self, const JArgs& args) {
          self.State<JObject>()->CallVoid("onAdFailedToLoad", args);
        });
  }
};

TEST_F(JProxyTest, JavaCallsProxyMethodsByName) {
  Listener listener;
  JObject activity = JObject::Create("com.skyhop.host.Activity");
  JObject ad = JClass("com.velmora.sdk.ads.bridge.interstitial.BridgeInterstitialAd").New({activity, listener});
  ad.CallVoid("load");
  ad.CallVoid("load");
  JObject error = JObject::Create("com.velmora.sdk.ads.Error");
  ad.CallVoid("fail", {JValue(error)});
  EXPECT_EQ(listener.loaded, 2);
  ASSERT_EQ(listener.failures.size(), 1u);
  EXPECT_EQ(listener.failures[0].AsObject(), error);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(JProxyTest, TheJavaFaceIsOneObjectNamedAfterTheInterface) {
  Listener listener;
  JObject face = listener.JavaObject();
  EXPECT_TRUE(face.IsProxy());
  EXPECT_EQ(face.ClassName(), kListener);
  EXPECT_EQ(listener.InterfaceName(), kListener);
  EXPECT_EQ(face, listener.JavaObject());
  EXPECT_EQ(JValue(listener).AsObject(), face);
  EXPECT_TRUE(listener.Implements("onAdLoaded"));
  EXPECT_FALSE(listener.Implements("onAdOpened"));
}

TEST_F(JProxyTest, ProxyResultsAreReadAsAsked) {
  Listener listener;
  JObject face = listener.JavaObject();
  EXPECT_EQ(face.Call<std::string>("describe", {JValue(1), JValue(2)}), "got 2");
  EXPECT_EQ(face.Call<std::optional<std::string>>("onAdLoaded"), std::nullopt) << "a void handler answers null";
  // The handler itself succeeds with "got 0"; it is reading that string as an int that fails, and
  // this failure belongs to the asker, so it is thrown.
  EXPECT_EQ(JavaFailureOf([&] { face.Call<int32_t>("describe"); }), JavaException::ClassCast);
}

TEST_F(JProxyTest, FailuresInsideTheProxyNeverReachTheJavaCaller) {
  Listener listener;
  JObject face = listener.JavaObject();
  struct Case {
    const char* method;
    const char* reported;
  };
  const Case cases[] = {
      {"onThrow", "listener broke"},
      {"onThrowJava", "java.lang.IllegalStateException: late"},
      {"onAdOpened", "not implemented"},  // a listener method the proxy does not have
  };
  // Each case must yield null, no exception and one new report, hence three in total after the
  // loop; the report holds the cause as well as the interface and method name.
  for (const Case& c : cases) {
    JValue result;
    EXPECT_NO_THROW(result = face.Invoke(c.method, {}, Returns::String)) << c.method;
    EXPECT_TRUE(result.IsNull()) << c.method;
    ASSERT_FALSE(Errors().empty()) << c.method;
    EXPECT_NE(Errors().back().find(c.reported), std::string::npos) << Errors().back();
    EXPECT_NE(Errors().back().find(std::string(kListener) + "." + c.method), std::string::npos) << Errors().back();
  }
  EXPECT_EQ(Errors().size(), 3u);
  face.CallVoid("onAdLoaded");
  EXPECT_EQ(listener.loaded, 1) << "the proxy keeps working after a failure";
}

TEST_F(JProxyTest, ACallAfterTheProxyIsGoneFindsNothingToCall) {
  JObject face = [] {
    Listener listener;
    return listener.JavaObject();
  }();
  EXPECT_NO_THROW(face.CallVoid("onAdLoaded"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("released proxy"), std::string::npos) << Errors()[0];
}

TEST_F(JProxyTest, OverridingInvokeDispatchesEveryName) {
  class Recorder : public JProxy {
   public:
    Recorder() : JProxy("com.x.AnyListener") {}
    ~Recorder() override { Detach(); }
    // This override replaces the lookup by name, so no handler has to be registered: a with no
    // arguments is noted as a/0 and b with one as b/1.
    JValue Invoke(const std::string& method, const JArgs& args) override {
      names.push_back(method + "/" + std::to_string(args.size()));
      return JValue();
    }
    std::vector<std::string> names;
  } recorder;
  recorder.JavaObject().CallVoid("a");
  recorder.JavaObject().CallVoid("b", {JValue(1)});
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"a/0", "b/1"}));
}

TEST_F(JProxyTest, AProxyMayReleaseItselfFromInsideItsOwnCall) {
  // The game destroying an ad client from its own "closed" handler: the
  // release must not wait for the call it is made from.
  auto proxy = std::make_unique<OpenProxy>("com.x.Closing");
  // The pointer is captured by reference, so reset destroys the proxy in the middle of its own
  // call. A release that waited for running calls to end would hang here.
  proxy->Implement("onAdClosed", [&proxy](const JArgs&) { proxy.reset(); });
  JObject face = proxy->JavaObject();
  face.CallVoid("onAdClosed");
  EXPECT_EQ(proxy, nullptr);
  EXPECT_TRUE(Errors().empty());
  face.CallVoid("onAdClosed");
  EXPECT_EQ(Errors().size(), 1u) << "the second call finds nothing";
}

}  // namespace
}  // namespace bridge
