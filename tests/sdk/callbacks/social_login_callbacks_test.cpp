/*
 * Feeds raw message texts to SocialLoginCallbacks and records what its events deliver. A
 * successful login is read from a JSON object with two required flags and two optional texts,
 * while failures are parsed into an OrvexErrorMessage and go to the event of their own kind. A
 * message that cannot be read has to throw JsonError and reach no subscriber.
 */
#include "sdk/callbacks/social_login_callbacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {
namespace {

// The arguments of one OnLoginSuccessful call, gathered so that a whole delivery can be compared
// in one step.
struct Login {
  bool resetData;
  std::optional<std::string> socialProvider;
  std::optional<std::string> socialId;
  bool isGuest;
  // Compares the four members in turn. An absent text differs from an empty one, because
  // std::optional keeps the two apart.
  friend bool operator==(const Login&, const Login&) = default;
};

TEST(SocialLoginCallbacksTest, LoginSuccessfulReadsItsMembers) {
  struct Case {
    const char* name;
    std::string text;
    Login expected;
  };
  const std::vector<Case> cases = {
      {"all members",
       R"({"resetData":true,"socialProvider":"facebook","socialId":"fb-1","isGuest":false})",
       {true, "facebook", "fb-1", false}},
      {"only the required flags", R"({"resetData":false,"isGuest":true})",
       {false, std::nullopt, std::nullopt, true}},
      {"null texts are absent",
       R"({"isGuest":false,"socialId":null,"socialProvider":null,"resetData":true})",
       {true, std::nullopt, std::nullopt, false}},
      {"unknown members ignored", R"({"resetData":true,"isGuest":true,"extra":[1,{"a":2}]})",
       {true, std::nullopt, std::nullopt, true}},
  };
  for (const Case& c : cases) {
    SocialLoginCallbacks callbacks;
    std::vector<Login> got;
    callbacks.OnLoginSuccessful.Add(
        "test", [&](bool reset, const std::optional<std::string>& provider,
                    const std::optional<std::string>& id, bool guest) {
          got.push_back({reset, provider, id, guest});
        });
    callbacks.fireLoginSuccessful(c.text);
    // Has to stop the test on a mismatch, since got[0] below would be out of range if nothing had
    // been delivered.
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_EQ(got[0], c.expected) << c.name;
  }
}

TEST(SocialLoginCallbacksTest, UnreadableLoginSuccessfulRaisesNothing) {
  const std::vector<std::string> texts = {
      R"({"isGuest":true})",                       // resetData missing
      R"({"resetData":true})",                     // isGuest missing
      R"({"resetData":null,"isGuest":true})",      // null is not a flag
      R"({"resetData":"yes","isGuest":true})",     // wrong type
      R"({"resetData":true,"isGuest":true,"socialId":5})",
      R"({})",
      R"([true,true])",
      "not json",
      "",
  };
  for (const std::string& text : texts) {
    SocialLoginCallbacks callbacks;
    int raised = 0;
    callbacks.OnLoginSuccessful.Add(
        "test", [&](bool, const std::optional<std::string>&, const std::optional<std::string>&,
                    bool) { ++raised; });
    EXPECT_THROW(callbacks.fireLoginSuccessful(text), JsonError) << text;
    EXPECT_EQ(raised, 0) << text;
  }
}

TEST(SocialLoginCallbacksTest, ErrorNotificationsCarryTheParsedErrorToTheirOwnEvent) {
  SocialLoginCallbacks callbacks;
  std::vector<std::string> got;
  auto record = [&](const char* which) {
    // `which` is captured by value because the parameter is gone once `record` returns, whereas
    // `got` outlives the handlers' use.
    return [&got, which](const OrvexErrorMessage& e) {
      got.push_back(std::string(which) + ":" + std::to_string(e.id) + ":" + e.name.value_or("-"));
    };
  };
  callbacks.OnLoginFailed.Add("test", record("login"));
  callbacks.OnLogoutFailed.Add("test", record("logout"));
  callbacks.OnAuthenticationError.Add("test", record("auth"));

  callbacks.fireLoginFailed(R"({"id":37,"name":"SocialLoginServerError","message":"x"})");
  callbacks.fireLogoutFailed(R"({"id":38})");
  callbacks.fireAuthenticationError(R"({"id":32,"name":"InvalidBrannockTokenError"})");
  // The logout message has no name, so value_or supplies the dash in "logout:38:-". The prefixes
  // prove that no message went to a neighbouring event.
  EXPECT_EQ(got, (std::vector<std::string>{"login:37:SocialLoginServerError", "logout:38:-",
                                           "auth:32:InvalidBrannockTokenError"}));

  // One text is valid JSON with an id of the wrong type, the other is cut off. Neither may add a
  // fourth line to `got`.
  EXPECT_THROW(callbacks.fireLoginFailed(R"({"id":"thirty"})"), JsonError);
  EXPECT_THROW(callbacks.fireAuthenticationError("{"), JsonError);
  EXPECT_EQ(got.size(), 3u);
}

TEST(SocialLoginCallbacksTest, RequestLoginAndLogoutSuccessfulAreRaised) {
  SocialLoginCallbacks callbacks;
  int requests = 0;
  int logouts = 0;
  callbacks.OnRequestLogin.Add("test", [&] { ++requests; });
  callbacks.OnLogoutSuccessful.Add("test", [&] { ++logouts; });
  callbacks.fireRequestLogin();
  callbacks.fireLogoutSuccessful();
  callbacks.fireLogoutSuccessful();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(logouts, 2);
}

}  // namespace
}  // namespace orvex
