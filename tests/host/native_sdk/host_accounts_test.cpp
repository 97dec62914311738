// Login and logout with local accounts, a second device and its merge
// conflict, user ids and game states.

#include <memory>

#include "host/sign_in/sign_in_tokens.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

using bridge::JValue;

// Drives the account calls through the bridge and checks the messages and balances that come back.
// A test sends a list built by Login through Call, then reads the replies with Answers or
// AnswersNamed; replies to preparatory steps are drained first so that the exact counts hold.
// StartDevice swaps the running host for one with another device name while the accounts stay
// stored, which is how progress from two devices comes to meet. The order of steps inside a test
// matters, because later checks build on the login, token and balance left by earlier ones.
class HostAccounts : public HostFixture {
 protected:
  void SetUp() override { Start(); }
  // Other options stay at their defaults. The merge tests rely on accounts surviving this switch:
  // a login afterwards finds the progress the earlier device left.
  void StartDevice(const std::string& device) {
    Stop();
    HostOptions options;
    options.device = device;
    Start(options);
  }
  // The order is social id, provider, token and a null last argument. The provider is fixed to
  // facebook, so tests of another one write the list out. The default token works where no token
  // check is installed.
  static bridge::JArgs Login(const std::string& socialId, const std::string& token = "token") {
    return {JValue(socialId), JValue("facebook"), JValue(token), JValue()};
  }
  // Draining the answers here keeps the wallet update out of the message counts that follow.
  void AddStars(int32_t amount) {
    Call("addCurrencyToWallet", AddArgs(25, amount));
    Answers();
  }
};

// The 40 stars are earned as a guest, before the login, so finding them again after a logout
// proves that the login attached the existing player to the account.
TEST_F(HostAccounts, LoginLinksTheDevicesPlayerAndLogoutStartsAGuest) {
  AddStars(40);
  EXPECT_EQ(Get("isLoggedIn"), "False");
  Call("userLogin", Login("local-facebook-1"));
  std::vector<Json> logins = AnswersNamed("LoginSuccessful");
  ASSERT_EQ(logins.size(), 1u);
  // resetData is false because the device's own player became the account's, and the game can keep
  // the data it has.
  EXPECT_EQ(logins[0], Json::parse(R"({"resetData":false,"socialProvider":"facebook","socialId":"local-facebook-1","isGuest":false})"));
  EXPECT_EQ(Get("isLoggedIn"), "True");
  EXPECT_EQ(Get("getUserProvider"), "facebook");
  Call("userLogout", {JValue(false)});
  std::vector<Message> answers = Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].first, "LogoutSuccessful");
  EXPECT_EQ(answers[1].first, "UserDataAvailable");
  EXPECT_EQ(Balance(25), 0);  // a new guest
  // The player is already a guest, so a second logout has nothing to leave and fails with id 33.
  Call("userLogout", {JValue(false)});
  EXPECT_EQ(AnswersNamed("LogoutFailed").at(0)["id"], 33);
  // Logging in again brings the account's progress back.
  Call("userLogin", Login("local-facebook-1"));
  // Now the guest's data gives way to the account's, so resetData is true and the balance goes
  // from 0 to 40. The guest had earned nothing, so no merge conflict arises.
  EXPECT_EQ(AnswersNamed("LoginSuccessful").at(0)["resetData"], true);
  EXPECT_EQ(Balance(25), 40);
}

TEST_F(HostAccounts, LoginWithoutTokenOrIdFails) {
  struct Case {
    bridge::JArgs args;
    const char* reason;
  };
  // A null reason means that just the error id is checked. The last token has 10 << 20 = 10485760
  // bytes, far above the limit of 4096 that the reason names.
  const std::vector<Case> cases = {
      {Login("local-facebook-1", ""), "no social token"},
      {Login(""), nullptr},
      {Login("local-facebook-1", std::string(10 << 20, 't')), "the social token is longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    Call("userLogin", c.args);
    std::vector<Json> failed = AnswersNamed("LoginFailed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["id"], 34);
    if (c.reason) {
      EXPECT_EQ(failed[0]["errorContext"]["reason"], c.reason);
    }
  }
  // The maker's account service only accepts the token it issued.
  Call("userLogin", {JValue("ada@skyhop.example"), JValue("velmoraConnect"), JValue("guess"), JValue()});
  EXPECT_EQ(AnswersNamed("LoginFailed").size(), 1u);
  // This call's answer carries the token that the next userLogin has to present for the same
  // account.
  Call("loginVelmoraConnect", {JValue("google")});
  std::vector<Json> velmora = AnswersNamed("VelmoraLoginSuccessful");
  ASSERT_EQ(velmora.size(), 1u);
  EXPECT_EQ(velmora[0]["given_name"], "Ada");
  Call("userLogin", {JValue("ada@skyhop.example"), JValue("velmoraConnect"), velmora[0]["token"].get<std::string>(), JValue()});
  EXPECT_EQ(AnswersNamed("LoginSuccessful").size(), 1u);
}

// With the sign-in services' tokens, a login needs a token they issued for
// that account, once; the account service's login, named as the SDK names
// it, needs the token the host issued.
TEST_F(HostAccounts, SignInTokensAreCheckedAndGoodForOneLogin) {
  auto tokens = std::make_shared<sign_in::SignInTokens>();
  HostOptions options;
  // The lambda holds its own shared pointer, so the tokens live as long as the host can ask for
  // them, while the test goes on issuing and counting through its copy.
  options.verifySocialToken = [tokens](const std::string& provider, const std::string& id, const std::string& token) {
    return tokens->Redeem(provider, id, token);
  };
  // The host from SetUp runs without this check, so it is replaced before the first login.
  Stop();
  Start(options);
  const std::string issued = tokens->Issue("facebook", "local-facebook-1");
  const std::string other = tokens->Issue("facebook", "someone-else");
  struct Case {
    const char* what;
    std::string socialId;
    std::string provider;
    std::string token;
    bool succeeds;
  };
  // The order is part of the test: the attempt under the wrong provider must not use up the issued
  // token, or the fourth case would fail. The fourth case spends it, which is why the fifth, with
  // the same values, is refused.
  const Case cases[] = {
      {"a made-up token", "local-facebook-1", "facebook", "guess", false},
      {"another account's token", "local-facebook-1", "facebook", other, false},
      {"the token under another provider", "local-facebook-1", "google_play_games", issued, false},
      {"the issued token", "local-facebook-1", "facebook", issued, true},
      {"the same token again", "local-facebook-1", "facebook", issued, false},
      {"an account-service login without its token", "ada@skyhop.example", "velmora_connect", "guess", false},
  };
  for (const Case& c : cases) {
    Call("userLogin", {JValue(c.socialId), JValue(c.provider), JValue(c.token), JValue()});
    std::vector<Message> answers = Answers();
    ASSERT_EQ(answers.size(), 1u) << c.what;
    EXPECT_EQ(answers[0].first, c.succeeds ? "LoginSuccessful" : "LoginFailed") << c.what;
    if (!c.succeeds) EXPECT_EQ(Json::parse(answers[0].second)["id"], 34) << c.what;
  }
  // Two tokens were issued and one was redeemed. Offering the other one for the wrong account left
  // it outstanding.
  EXPECT_EQ(tokens->Outstanding(), 1u);  // the other account's token is still unused
}

// The account holds 100 stars and the tablet's guest 7, so neither side can be dropped silently.
// The login stays open until mergeUserData settles it.
TEST_F(HostAccounts, ASecondDeviceWithItsOwnProgressGetsAMergeConflict) {
  AddStars(100);
  Call("userLogin", Login("local-facebook-1"));
  Answers();
  StartDevice("tablet");
  AddStars(7);
  Call("userLogin", Login("local-facebook-1"));
  std::vector<Json> conflicts = AnswersNamed("UserDataMergeConflict");
  ASSERT_EQ(conflicts.size(), 1u);
  const Json& local = conflicts[0]["localData"];
  const Json& remote = conflicts[0]["remoteData"];
  EXPECT_EQ(local["playerData"]["wallet"]["currencies"][0]["currentBalance"], 7);
  EXPECT_EQ(remote["playerData"]["wallet"]["currencies"][0]["currentBalance"], 100);
  // The device name given in the options comes back as the model, which tells the player's two
  // sides apart.
  EXPECT_EQ(local["metaData"]["deviceModel"], "tablet");
  EXPECT_TRUE(remote["missionData"]["missionProgress"].is_array());
  // A bad choice fails and keeps the conflict open; "local" then wins.
  Call("mergeUserData", {JValue("{}"), JValue("sideways")});
  EXPECT_EQ(AnswersNamed("UserDataMergeFailed").at(0)["mergeType"], "sideways");
  // The local snapshot is sent back as the merged data. The merge is reported first, and then the
  // login that was waiting for it.
  Call("mergeUserData", {JValue(local.dump()), JValue("local")});
  std::vector<Message> answers = Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].first, "UserDataMergeSuccessful");
  EXPECT_EQ(answers[1].first, "LoginSuccessful");
  EXPECT_EQ(Balance(25), 7);
  EXPECT_TRUE(StoreProblems().empty());
  // The first device sees the merged account's data.
  StartDevice("desktop");
  // No login is sent here: the first device is still linked to the account, so it reads 7 instead
  // of its former 100.
  EXPECT_EQ(Balance(25), 7);
  Call("mergeUserData", {JValue("{}"), JValue("remote")});  // no conflict pending
  EXPECT_EQ(AnswersNamed("UserDataMergeFailed").size(), 1u);
}

TEST_F(HostAccounts, ChoosingRemoteKeepsTheAccountsData) {
  AddStars(100);
  Call("userLogin", Login("local-facebook-1"));
  Answers();
  StartDevice("tablet");
  AddStars(7);
  // Request also takes the replies, so the conflict message is gone before the merge is answered.
  Request("userLogin", Login("local-facebook-1"));
  // With "remote" the empty object passed as data does not become the player's data; the balance
  // is the account's 100, not 0 or 7.
  Call("mergeUserData", {JValue("{}"), JValue("remote")});
  EXPECT_EQ(AnswersNamed("UserDataMergeSuccessful").size(), 1u);
  EXPECT_EQ(Balance(25), 100);
}

TEST_F(HostAccounts, UserIdChangesAndPublicGameStates) {
  Call("setPublicGameState", {JValue("{}")});
  EXPECT_EQ(AnswersNamed("UserDataError").at(0)["error"]["id"], 12);  // needs a user id
  // Setting an id just asks the game for confirmation. The change is completed by
  // confirmUserIdChange, and the game state calls below depend on it.
  Call("setUserId", {JValue("gameUserId"), JValue("pilot-7")});
  EXPECT_EQ(Answers(), (std::vector<Message>{{"UserIdChangeRequest", "pilot-7"}}));
  Call("confirmUserIdChange");
  EXPECT_EQ(Answers(), (std::vector<Message>{{"UserIdChangeCompleted", ""}}));
  EXPECT_EQ(Get("getUserId"), "pilot-7");
  Call("setPublicGameState", {JValue(R"({"highScore":12})")});
  Call("setPrivateGameState", {JValue(R"({"skin":2})")});
  EXPECT_EQ(Answers(), (std::vector<Message>{{"GameStateUpdated", "public"}, {"GameStateUpdated", "private"}}));
  EXPECT_EQ(Get("getPrivateGameState"), R"({"skin":2})");
  Call("getOtherUsersGameState", {JValue("gameUserId"), JValue(R"(["pilot-7","nobody"])")});
  std::vector<Json> loaded = AnswersNamed("OtherUsersGameStateLoaded");
  ASSERT_EQ(loaded.size(), 1u);
  // A state is handed back as the text that was stored, hence the escaped quotes inside the
  // object. The unknown id "nobody" is left out and causes no error.
  EXPECT_EQ(loaded[0]["data"], Json::parse(R"({"pilot-7":"{\"highScore\":12}"})"));
  Call("getOtherUsersGameState", {JValue("gameUserId"), JValue("not json")});
  EXPECT_EQ(AnswersNamed("UserDataError").at(0)["error"]["id"], 13);
  // 2 MiB is refused with id 21, and the state saved before it must survive the refusal.
  Call("setPrivateGameState", {JValue(std::string(2 * 1024 * 1024, 'x'))});
  EXPECT_EQ(AnswersNamed("UserDataError").at(0)["error"]["id"], 21);
  EXPECT_EQ(Get("getPrivateGameState"), R"({"skin":2})");
}

}  // namespace
}  // namespace host::testing
