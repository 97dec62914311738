/*
 * Runs the splash screen messages through one SplashScreenCallbacks and logs which event each of
 * them raises. Some messages carry no argument, some carry text, and the error message is parsed
 * into a record, which is the one place here where bad text throws.
 */
#include "sdk/callbacks/splash_screen_callbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(SplashScreenCallbacksTest, EachMessageReachesItsEvent) {
  SplashScreenCallbacks callbacks;
  std::vector<std::string> got;
  callbacks.OnSplashScreenOpen.Add("test", [&] { got.push_back("open"); });
  callbacks.OnSplashScreenAvailable.Add("test", [&] { got.push_back("available"); });
  callbacks.OnSplashScreenNotAvailable.Add("test", [&] { got.push_back("not available"); });
  callbacks.OnSplashScreenClosed.Add("test", [&] { got.push_back("closed"); });
  callbacks.OnSplashScreenOpenShop.Add("test", [&] { got.push_back("shop"); });
  callbacks.OnSplashScreenData.Add("test", [&](const std::string& p) { got.push_back("data " + p); });
  callbacks.OnSplashScreenError.Add("test", [&](const OrvexErrorMessage& e) {
    got.push_back("error " + std::to_string(e.id));
  });

  // The argument is not parsed: a plain word and broken JSON both raise the event, which takes no
  // argument itself.
  callbacks.fireSplashScreenAvailable("startup");
  callbacks.fireSplashScreenAvailable("{not json at all");
  callbacks.fireSplashScreenOpen();
  // The payload reaches the subscriber untouched, so the blanks around the object show up again in
  // the expected "data" line.
  callbacks.fireSplashScreenData(R"( {"offer": 1} )");
  callbacks.fireSplashScreenOpenShop();
  callbacks.fireSplashScreenClosed();
  callbacks.fireSplashScreenNotAvailable();
  callbacks.fireSplashScreenError(R"({"id":16,"name":"SplashScreenLoadError"})");
  EXPECT_EQ(got, (std::vector<std::string>{"available", "available", "open",
                                           R"(data  {"offer": 1} )", "shop", "closed",
                                           "not available", "error 16"}));
}

TEST(SplashScreenCallbacksTest, UnreadableErrorRaisesNothing) {
  SplashScreenCallbacks callbacks;
  int raised = 0;
  callbacks.OnSplashScreenError.Add("test", [&](const OrvexErrorMessage&) { ++raised; });
  EXPECT_THROW(callbacks.fireSplashScreenError("oops"), JsonError);
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace orvex
