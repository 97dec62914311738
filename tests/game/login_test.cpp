// Account logins in the game: the social network's results, the
// games-platform sign-in, the account service, the SDK's login answers, the
// user-data dialogs with their gates, and the merge choices.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"
#include "game/game_states.h"
#include "game/prefs_keys.h"
#include "game/sign_in_services.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

using Json = nlohmann::json;
using Dictionary = std::vector<std::pair<std::string, std::string>>;

// Handed out in the successful social results, expected again as the third argument of userLogin,
// and searched for in the log by ExpectNoSecretLogged. It must stay distinctive enough not to turn
// up in a log line by chance.
constexpr const char* kToken = "tok-3f9a-secret";

/// A social network whose answers the test gives.
class FakeSocial : public SocialNetwork {
 public:
  // Only stores the callback. Nothing that depends on initialisation happens until a test calls
  // init(), which lets it check the state before and after.
  void Init(std::function<void()> done) override { init = std::move(done); }
  // True from the start, so tests that click the login button need not run the init callback
  // first.
  bool IsInitialized() const override { return true; }
  void SetAutoLogAppEventsEnabled(bool enabled) override { autoLog = enabled; }
  void SetAdvertiserIDCollectionEnabled(bool enabled) override { advertiserId = enabled; }
  // The requested permissions are ignored. The callback waits in pending until Answer; a second
  // login before that replaces the first callback.
  void LogInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(const SocialLoginResult&)> callback) override {
    ++logins;
    pending = std::move(callback);
  }
  void LogOut() override { ++logouts; }
  void ShareLink(const std::string& content, const std::string& title, const std::string& description,
                 const std::string& photo) override {
    shared = {content, title, description, photo};
  }
  void GetAppLink(std::function<void(const AppLinkResult&)> callback) override { appLink = std::move(callback); }
  void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) override {
    deferredLink = std::move(callback);
  }
  // Completes the waiting login. Without one the assertion fails, but in a helper it returns only
  // from Answer, so the calling test runs on to its next line.
  void Answer(const SocialLoginResult& result) {
    ASSERT_TRUE(pending);
    auto callback = std::move(pending);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. Doing this
    // before the call means a callback that starts another login leaves its new pending callback
    // in place, and a second Answer without a new login is caught.
    pending = nullptr;
    callback(result);
  }

  std::function<void()> init;
  std::function<void(const SocialLoginResult&)> pending;
  std::function<void(const AppLinkResult&)> appLink, deferredLink;
  std::vector<std::string> shared;
  int logins = 0, logouts = 0;
  bool autoLog = false, advertiserId = false;
};

/// A games-platform sign-in whose answer the test gives.
class FakePlatform : public PlatformSignIn {
 public:
  void Configure(const Configuration& c) override { configuration = c; }
  // Records the argument, not just the call: activated stays false when debugLog is false, so a
  // test that expects true checks both.
  void Activate(bool debugLog) override { activated = debugLog; }
  // The callback is called through pending directly by the tests and is not cleared afterwards.
  // The authentications count tells whether a sign-in was started at all, answered or not.
  void Authenticate(std::function<void(bool)> callback) override {
    ++authentications;
    pending = std::move(callback);
  }
  std::string UserId() const override { return "gpg-user-7"; }
  std::string IdToken() const override { return "id-token-secret"; }
  std::string ServerAuthCode() const override { return "auth-code-secret"; }
  // Answers before returning, unlike the other callbacks of the fakes, so the code that uses it
  // must cope with being called back inside its own request.
  void RequestServerSideAccess(bool, std::function<void(const std::string&)> callback) override {
    ++codeRequests;
    if (callback) callback("second-code-secret");
  }
  Configuration configuration;
  bool activated = false;
  int authentications = 0, codeRequests = 0;
  std::function<void(bool)> pending;
};

// Runs the game against both fakes. Tests set preferences and scripted answers first, then call
// Build, then click buttons or deliver messages and look at the recorded calls, the preferences
// and the visible objects.
class LoginTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The fakes are installed before a test can call Build, so the game starts with them in place.
    // The services receive plain pointers to members of this fixture.
    SignInServices::Install(&social_, &platform_);
    LoggedIn(false);
  }
  void TearDown() override {
    // Takes the pointers back while the fakes still exist; they are destroyed with the fixture
    // object after TearDown.
    SignInServices::Install(nullptr, nullptr);
    GameFixture::TearDown();
  }
  // Scripts the SDK's answer as the text "True" or "False", not as a boolean.
  void LoggedIn(bool loggedIn) { Java().Script("isLoggedIn", S(loggedIn ? "True" : "False")); }
  // An object that cannot be found counts as not shown, and so does one whose parent is inactive.
  // A misspelt name therefore satisfies a check that something is hidden.
  bool Shown(const std::string& name) {
    engine::GameObject* object = App().GetScene().Find(name);
    return object != nullptr && object->ActiveInHierarchy();
  }
  /// No log line carries any of the secrets the providers handed out.
  void ExpectNoSecretLogged() {
    for (const std::string& line : LogLines()) {
      // A new secret returned by one of the fakes has to be added to this list, or its appearance
      // in the log goes unnoticed.
      for (const char* secret : {kToken, "id-token-secret", "auth-code-secret", "second-code-secret"}) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
      }
    }
  }

  // googletest makes a new fixture object for each test, so the counters start at zero there. They
  // carry over when a test calls TearDown and SetUp itself, because that does not rebuild the
  // members.
  FakeSocial social_;
  FakePlatform platform_;
};

// Passing std::nullopt means the network gave no dictionary at all, which is a different case from
// a dictionary that lacks a key.
SocialLoginResult Result(std::optional<Dictionary> dictionary, bool cancelled = false) {
  SocialLoginResult result;
  result.ResultDictionary = std::move(dictionary);
  result.Cancelled = cancelled;
  return result;
}

TEST_F(LoginTest, SocialNetworkResults) {
  // One row is an answer and the state it meets, followed by the expected outcome. sdkLoggedIn and
  // alreadyConnected are put in place before Build; logsIn tells whether userLogin must be sent.
  struct Case {
    const char* what;
    SocialLoginResult result;
    bool sdkLoggedIn;
    int alreadyConnected;
    bool logsIn;
    int nativeDialogs;
    int unauthorizedDialogs;
  };
  const Dictionary good{{"user_id", "fb-42"}, {"access_token", kToken}};
  // "token first" swaps the two entries, so the values must be found by key and not by position.
  // The incomplete answers log nobody in and show no dialog. A cancelled login shows the
  // unauthorized dialog if the SDK has a user and a native dialog if not.
  const Case cases[] = {
      {"id and token", Result(good), false, 0, true, 0, 0},
      {"token first", Result(Dictionary{{"access_token", kToken}, {"user_id", "fb-42"}}), false, 0, true, 0, 0},
      {"no token", Result(Dictionary{{"user_id", "fb-42"}}), false, 0, false, 0, 0},
      {"no user id", Result(Dictionary{{"access_token", kToken}}), false, 0, false, 0, 0},
      {"no dictionary", Result(std::nullopt), false, 0, false, 0, 0},
      {"an error", Result(Dictionary{{"error", "server down"}}), false, 0, false, 1, 0},
      {"cancelled, SDK user logged in", Result(Dictionary{{"cancelled", "true"}, {"a", "1"}, {"b", "2"}}, true), true,
       0, false, 0, 1},
      {"cancelled, nobody logged in", Result(Dictionary{{"cancelled", "true"}, {"a", "1"}}, true), false, 0, false, 1,
       0},
      {"already connected", Result(good), true, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs fresh preferences, recorded calls and log lines. The first pass undoes the
    // SetUp that googletest has already run.
    TearDown();
    SetUp();
    LoggedIn(c.sdkLoggedIn);
    Prefs().SetInt(prefs::kFacebookConnected, c.alreadyConnected);
    Build();
    ASSERT_TRUE(App().Click("FBLoginButton"));
    // The overlay covers the time between the click and the answer. It must go away for every kind
    // of answer, or a failed login would leave the player stuck behind it.
    EXPECT_TRUE(Game().overlayEnabled);
    social_.Answer(c.result);
    EXPECT_FALSE(Game().overlayEnabled);
    // Expected in every row, errors and cancellations included, so this flag does not tell whether
    // an account login was sent. The recorded userLogin calls do.
    EXPECT_TRUE(Game().fbLoggedIn);
    const std::vector<bridge::RecordedCall> logins = CallsOf("userLogin");
    // An assertion rather than an expectation, since the lines below index the first call.
    ASSERT_EQ(logins.size(), c.logsIn ? 1u : 0u);
    if (c.logsIn) {
      EXPECT_EQ(logins[0].args[0], S("fb-42"));
      EXPECT_EQ(logins[0].args[1], S("facebook"));
      EXPECT_EQ(logins[0].args[2], S(kToken));
      EXPECT_EQ(Prefs().GetInt(prefs::kFacebookConnected, 0), 1);
    }
    // The "already connected" row sends no userLogin yet must still show the logout and share
    // buttons, so the buttons follow either condition.
    const bool loggedInButtons = c.logsIn || c.alreadyConnected != 0;
    EXPECT_EQ(Shown("FBLogoutButton"), loggedInButtons);
    EXPECT_EQ(Shown("FBShareButton"), loggedInButtons);
    EXPECT_EQ(Shown("FBLoginButton"), !loggedInButtons);
    EXPECT_EQ(CallsOf("showNativeDialog").size(), static_cast<size_t>(c.nativeDialogs));
    EXPECT_EQ(CallsOf("showUnauthorizedDialog").size(), static_cast<size_t>(c.unauthorizedDialogs));
    ExpectNoSecretLogged();
  }
}

TEST_F(LoginTest, InitialisationLogsBackInAndAsksForAppLinks) {
  // Scripted before Build so that the consent answer is there when initialisation asks for it; the
  // advertiser ID check below depends on it.
  Java().Script("getPrivValue", S("2"));
  LoggedIn(true);
  Prefs().SetInt(prefs::kFacebookConnected, 1);
  Build();
  Deliver("InitializationCompleted", "success");
  ASSERT_TRUE(social_.init);
  // The message from the SDK alone must not start a login, even with the connection remembered.
  // The login comes only after the network's own init callback runs.
  EXPECT_EQ(social_.logins, 0);
  social_.init();
  EXPECT_EQ(Logged("Facebook Initialised"), 1);
  EXPECT_TRUE(social_.autoLog);
  EXPECT_TRUE(social_.advertiserId);  // ads consent given (2)
  EXPECT_EQ(social_.logins, 1);
  // Both links reach DeepLinkCallback; one carrying a reward claims its token.
  ASSERT_TRUE(social_.appLink && social_.deferredLink);
  social_.appLink(AppLinkResult{std::string("skyhop://&token=T1&reward=5"), std::nullopt, "link"});
  social_.deferredLink(AppLinkResult{std::nullopt, std::nullopt, "none"});
  const std::vector<bridge::RecordedCall> claims = CallsOf("claimToken");
  // Two links were delivered but only the first has a URL. For "token=T1&reward=5" the claim
  // carries T1; the empty result must claim nothing.
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].args[0], S("T1"));
}

TEST_F(LoginTest, LogoutShareAndTheHighScoreButton) {
  Build();
  ASSERT_TRUE(App().Click("FBLoginButton"));
  social_.Answer(Result(Dictionary{{"user_id", "fb-42"}, {"access_token", kToken}}));
  ASSERT_TRUE(App().Click("FBShareButton"));
  // The order is that of ShareLink's parameters: content, title, description, photo. The logo
  // serves as both content and photo.
  EXPECT_EQ(social_.shared, (std::vector<std::string>{"https://skyhop.example.com/images/logo.png", "Skyhop Plane",
                                                      "Check out Skyhop Plane for iOS and Android!",
                                                      "https://skyhop.example.com/images/logo.png"}));
  ASSERT_TRUE(App().Click("FBLogoutButton"));
  EXPECT_EQ(social_.logouts, 1);
  // The default of 1 makes a missing key fail: the check passes only if logout really stored 0.
  // Other checks in these tests choose their defaults the same way.
  EXPECT_EQ(Prefs().GetInt(prefs::kFacebookConnected, 1), 0);
  EXPECT_EQ(CallsOf("userLogout").size(), 1u);  // the platform is not signed in either
  EXPECT_FALSE(Shown("highScoreButton"));
  EXPECT_TRUE(Shown("FBLoginButton"));
  EXPECT_FALSE(Shown("FBShareButton"));
}

// Plays a failed sign-in and then, in a rebuilt game, a successful one with logout. The platform
// fake lives through both halves.
TEST_F(LoginTest, PlatformSignIn) {
  Build();
  // A failed sign-in leaves the game startable.
  ASSERT_TRUE(App().Click("platformLoginButton"));
  EXPECT_TRUE(Game().overlayEnabled);
  EXPECT_TRUE(platform_.configuration.requestServerAuthCode && platform_.configuration.requestIdToken);
  EXPECT_FALSE(platform_.configuration.forceRefresh);
  EXPECT_TRUE(platform_.activated);
  // Answers the sign-in as refused. The overlay must go and no account login may follow.
  platform_.pending(false);
  EXPECT_EQ(Logged("GPG Login status success: False"), 1);
  EXPECT_FALSE(Game().overlayEnabled);
  EXPECT_TRUE(CallsOf("userLogin").empty());
  ASSERT_TRUE(App().Click("StartNewGame"));
  EXPECT_EQ(Game().CurrentState(), GameStates::InGame);
  TearDown();
  SetUp();
  Build();
  ASSERT_TRUE(App().Click("platformLoginButton"));
  platform_.pending(true);
  // The fake's count was not reset between the halves, so 1 also shows that the failed sign-in
  // asked for no second code.
  EXPECT_EQ(platform_.codeRequests, 1);
  // The second code has already come back by now. The step may be logged but not the code itself,
  // which ExpectNoSecretLogged checks further down.
  EXPECT_EQ(Logged("GPG Server Another Auth: "), 1);
  EXPECT_EQ(Logged("GPG User Id: gpg-user-7"), 1);
  const std::vector<bridge::RecordedCall> logins = CallsOf("userLogin");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].args[0], S("gpg-user-7"));
  EXPECT_EQ(logins[0].args[1], S("google_play_games"));
  // The account login carries the id token, not either of the server codes that the platform also
  // hands out.
  EXPECT_EQ(logins[0].args[2], S("id-token-secret"));
  EXPECT_EQ(Prefs().GetInt(prefs::kPlatformConnected, 0), 1);
  EXPECT_FALSE(Shown("platformLoginButton"));
  EXPECT_TRUE(Shown("platformLogoutButton"));
  ExpectNoSecretLogged();
  ASSERT_TRUE(App().Click("platformLogoutButton"));
  EXPECT_EQ(Prefs().GetInt(prefs::kPlatformConnected, 1), 0);
  EXPECT_EQ(CallsOf("userLogout").size(), 1u);
  EXPECT_TRUE(Shown("platformLoginButton"));
}

// The remembered sign-in runs 1 s after start-up, not at once.
TEST_F(LoginTest, RememberedPlatformSignInWaitsASecond) {
  Prefs().SetInt(prefs::kPlatformConnected, 1);
  Build();
  Deliver("InitializationCompleted", "success");
  EXPECT_EQ(platform_.authentications, 0);
  // The two steps bracket the delay: nothing at 0.8 s, one sign-in at 0.8 + 0.3 = 1.1 s. The
  // sign-in is never answered here; only its start is counted.
  App().Advance(0.8);
  EXPECT_EQ(platform_.authentications, 0);
  App().Advance(0.3);
  EXPECT_EQ(platform_.authentications, 1);
}

TEST_F(LoginTest, AccountService) {
  Build();
  // The name must be one the scene can find, because the result is dereferenced directly.
  auto top = [this](const char* name) {
    return engine::RectTransform::Of(*App().GetScene().Find(name)).anchoredPosition.y;
  };
  auto panelHeight = [this] { return engine::RectTransform::Of(*App().GetScene().Find("accountPanel")).sizeDelta.y; };
  // Position and height are taken before the login as the reference for the layout checks after
  // it.
  const float platformTop = top("platformLoginButton");
  const float height = panelHeight();
  EXPECT_GT(platformTop, top("FBLoginButton"));
  ASSERT_TRUE(App().Click("velmoraConnectButton"));
  // The click itself succeeds; the refusal shows only in the missing second request. The wait is
  // shared between the buttons, as the first click was on a different one.
  ASSERT_TRUE(App().Click("GoogleLoginButton"));  // within 4 s: refused
  std::vector<bridge::RecordedCall> requests = CallsOf("loginVelmoraConnect");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].args[0], S(""));
  // Steps just past the 4 s wait, after which the same click gets through and names its provider.
  App().Advance(4.1);
  ASSERT_TRUE(App().Click("GoogleLoginButton"));
  requests = CallsOf("loginVelmoraConnect");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].args[0], S("google"));

  // The e-mail address becomes the user id of the account login and the token its third argument,
  // while the given name is used for the welcome line.
  Deliver(
      "VelmoraLoginSuccessful",
      R"({"given_name":"Maximiliana-Josefina","family_name":"R","email":"max@skyhop.example","token":"vc-secret"})");
  EXPECT_FALSE(Game().velmoraLoginProcessing);
  EXPECT_TRUE(Game().VelmoraConnectLoggedIn());
  EXPECT_EQ(App().TextOf("velmoraWelcomeText"), "WelcomeMaximiliana-Jos");  // 20 characters cut to 15
  EXPECT_TRUE(Shown("dashboardButton"));
  EXPECT_TRUE(Shown("velmoraLogoutButton"));
  EXPECT_FALSE(Shown("velmoraConnectButton"));
  EXPECT_FALSE(Shown("FBLoginButton"));
  EXPECT_FALSE(Shown("GoogleLoginButton"));
  // The panel closes up: the welcome line is shorter than the social row it
  // replaces, and the Google row is gone.
  App().RunFrame();
  // The button's y falls as the panel shrinks but stays greater than that of the welcome line, so
  // the rows keep their order. The frame run just before gives the layout a chance to update.
  EXPECT_LT(top("platformLoginButton"), platformTop);
  EXPECT_GT(top("platformLoginButton"), top("velmoraWelcomeText"));
  EXPECT_LT(panelHeight(), height);
  const std::vector<bridge::RecordedCall> logins = CallsOf("userLogin");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].args[0], S("max@skyhop.example"));
  EXPECT_EQ(logins[0].args[1], S("velmora_connect"));
  EXPECT_EQ(logins[0].args[2], S("vc-secret"));
  // This token is not in the list of ExpectNoSecretLogged, so the log is searched for it here.
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("vc-secret"), std::string::npos) << line;

  ASSERT_TRUE(App().Click("dashboardButton"));
  EXPECT_EQ(CallsOf("openDashboard").size(), 1u);
  ASSERT_TRUE(App().Click("velmoraLogoutButton"));
  // Logging out makes two calls, one for the account service and one for the game's own user
  // login.
  EXPECT_EQ(CallsOf("logoutVelmoraConnect").size(), 1u);
  EXPECT_EQ(CallsOf("userLogout").size(), 1u);
  EXPECT_TRUE(Shown("velmoraConnectButton"));
  EXPECT_FALSE(Shown("velmoraWelcomeText"));
  EXPECT_TRUE(Shown("FBLoginButton"));
  EXPECT_FALSE(Shown("AppleLoginButton"));  // hidden on wake, for good
}

TEST_F(LoginTest, GuestLoginAndResetData) {
  // Stored before Build so the game starts as connected and with a chosen skin and background.
  // Each value differs from what the reset must leave behind.
  Prefs().SetInt(prefs::kFacebookConnected, 1);
  Prefs().SetInt(prefs::kSkin, 2);
  Prefs().SetString(prefs::kSkinUniqueId, "GreenSkin-52");
  Prefs().SetInt(prefs::kBackground, 1);
  Build();
  Deliver("LoginSuccessful", R"({"resetData":false,"isGuest":true})");
  EXPECT_EQ(Logged("User is guest!"), 1);
  // A guest answer drops the remembered network login: the network is logged out and the stored
  // flag cleared, while the skin survives.
  EXPECT_EQ(social_.logouts, 1);
  EXPECT_EQ(Prefs().GetInt(prefs::kFacebookConnected, 1), 0);
  EXPECT_TRUE(Shown("socialLoginStatusPanel"));
  EXPECT_EQ(Prefs().GetInt(prefs::kSkin, 0), 2);  // no reset without resetData

  Deliver("LoginSuccessful", R"({"resetData":true,"socialProvider":"facebook","socialId":"x","isGuest":false})");
  // With -1 as the default, a key that was merely deleted would fail; the reset must write the 0.
  EXPECT_EQ(Prefs().GetInt(prefs::kSkin, -1), 0);
  EXPECT_EQ(Prefs().GetInt(prefs::kBackground, -1), 0);
  EXPECT_EQ(Prefs().GetString(prefs::kSkinUniqueId, "?"), "");
  EXPECT_EQ(Prefs().GetFloat(prefs::kSpeed, 0.0f), 1.0f);
  EXPECT_EQ(CallsOf("resetData").size(), 1u);
  EXPECT_EQ(Logged("Login Successful!3"), 1);
  // No time passes between the two logins, so the clock stands at 5.5 s here and at 6.5 s after
  // the next step, either side of the 6 s limit.
  App().Advance(5.5);
  EXPECT_TRUE(Shown("socialLoginStatusPanel"));  // 6 s from the latest login
  App().Advance(1.0);
  EXPECT_FALSE(Shown("socialLoginStatusPanel"));
  // Two logins showed the panel, but it is hidden only once.
  EXPECT_EQ(Logged("**** HIDE ****"), 1);
}

TEST_F(LoginTest, LoginFailureShowsTheMessageAndLogsOutOfTheNetwork) {
  Build();
  Deliver("LoginFailed", R"({"id":34,"name":"InvalidSocialTokenError","message":"Invalid social token"})");
  EXPECT_EQ(Logged("Login failed! Error: Invalid social token"), 1);
  const std::vector<bridge::RecordedCall> dialogs = CallsOf("showNativeDialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].args[0], S("Login Error"));
  EXPECT_EQ(dialogs[0].args[1], S("Invalid social token"));
  // The network is logged out although this test never logged in to it, so the logout does not
  // depend on an earlier network login.
  EXPECT_EQ(social_.logouts, 1);
}

TEST_F(LoginTest, DialogGates) {
  Build();
  // Two lock errors within 5 s show one dialog; later a second.
  Deliver("UserDataLockError", "");
  // Delivered with no time in between, so it falls inside the 5 s; the step of 5.1 s below then
  // passes the limit.
  Deliver("UserDataLockError", "");
  EXPECT_EQ(CallsOf("showNativeDialog").size(), 1u);
  App().Advance(5.1);
  Deliver("UserDataLockError", "");
  EXPECT_EQ(CallsOf("showNativeDialog").size(), 2u);
  // The sync dialog shows once until user data arrives.
  Deliver("UserDataSyncError", "");
  Deliver("UserDataSyncError", "");
  EXPECT_EQ(CallsOf("showSyncErrorDialog").size(), 1u);
  // The four values are JSON texts inside strings, not nested objects.
  Deliver("UserDataAvailable", R"({"wallet":"{}","inventory":"{}","containers":"[]","missions":"[]"})");
  Deliver("UserDataSyncError", "");
  EXPECT_EQ(CallsOf("showSyncErrorDialog").size(), 2u);
  // The merge dialog shows once until a sync error (or data) re-arms it.
  const std::string conflict = R"({"localData":{},"remoteData":{}})";
  Deliver("UserDataMergeConflict", conflict);
  Deliver("UserDataMergeConflict", conflict);
  EXPECT_EQ(CallsOf("showMergeConflictDialog").size(), 1u);
  // No user data has arrived since the last sync error, so by the rule above its dialog does not
  // show again. The message itself is what re-arms the merge dialog.
  Deliver("UserDataSyncError", "");
  Deliver("UserDataMergeConflict", conflict);
  EXPECT_EQ(CallsOf("showMergeConflictDialog").size(), 2u);
  // A user-data error 38 re-arms both.
  Deliver("UserDataError", R"({"error":{"id":38,"name":"x","message":"sync"}})");
  EXPECT_EQ(Logged("Error: sync\n ErrorContext: null"), 1);
  Deliver("UserDataMergeConflict", conflict);
  EXPECT_EQ(CallsOf("showMergeConflictDialog").size(), 3u);
}

// Each merge choice sends its side; "merge" sends the local player data,
// missions and metadata with the remote game state.
TEST_F(LoginTest, MergeChoices) {
  // Builds one side of a conflict. The parameters are the markers by which the test later tells
  // which side each section was taken from.
  auto side = [](int stars, const char* state, const char* mission, const char* device, int64_t time) {
    // The braces matter: a list of key and value pairs becomes an object, and one more pair of
    // braces around it makes an array with that object as its only element.
    return Json{{"playerData", {{"wallet", {{"currencies", {{{"id", 25}, {"currentBalance", stars}}}}}}}},
                {"gameState", {{"gameStates", {{{"access", "private"}, {"data", state}}}}}},
                {"missionData", {{"missionProgress", {{{"missionId", mission}, {"status", "IN_PROGRESS"}}}}}},
                {"metaData", {{"clientTime", time}, {"deviceModel", device}}}};
  };
  // The two sides differ in every marker, so a section taken from the wrong side cannot pass.
  const Json local = side(7, "{\"Background\":1}", "local-mission", "tablet", 111);
  const Json remote = side(40, "{\"Background\":2}", "remote-mission", "desktop", 222);
  Build();
  // Delivered once for all four choices below, so handling one choice must not use up the stored
  // conflict.
  Deliver("UserDataMergeConflict", Json{{"localData", local}, {"remoteData", remote}}.dump());
  const std::vector<bridge::RecordedCall> dialogs = CallsOf("showMergeConflictDialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].args[1],
            S("Local time: 111\nLocal device model: tablet\n\nRemote time: 222\nRemote device model: desktop"));

  struct Case {
    const char* type;
    std::optional<Json> player, state, missions, meta;  // absent: no merge data at all
  };
  // For "merge" the balance is 7, the mission "local-mission" and the device "tablet" at time 111,
  // but the game state is the remote one with Background 2. An unknown type is still passed on,
  // with null in place of the data.
  const Case cases[] = {
      {"local", local["playerData"], local["gameState"], local["missionData"], local["metaData"]},
      {"remote", remote["playerData"], remote["gameState"], remote["missionData"], remote["metaData"]},
      {"merge", local["playerData"], remote["gameState"], local["missionData"], local["metaData"]},
      {"other", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Forgets the calls of the previous choice, so exactly one merge is expected each time.
    Java().Clear();
    Deliver("UserDataHandleMerge", c.type);
    const std::vector<bridge::RecordedCall> merges = CallsOf("mergeUserData");
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].args[1], S(c.type));
    // The four sections are absent together, so testing the first is enough.
    if (!c.player) {
      EXPECT_EQ(merges[0].args[0], Null());
      continue;
    }
    // The data travels as JSON text and is parsed back. Only the markers are compared, so
    // additional fields would not make the test fail.
    const Json sent = Json::parse(merges[0].args[0].AsString());
    EXPECT_EQ(sent["playerData"]["wallet"]["currencies"][0]["currentBalance"],
              (*c.player)["wallet"]["currencies"][0]["currentBalance"]);
    EXPECT_EQ(sent["gameState"]["gameStates"][0]["data"], (*c.state)["gameStates"][0]["data"]);
    EXPECT_EQ(sent["missionData"]["missionProgress"][0]["missionId"], (*c.missions)["missionProgress"][0]["missionId"]);
    EXPECT_EQ(sent["metaData"]["deviceModel"], (*c.meta)["deviceModel"]);
    EXPECT_EQ(sent["metaData"]["clientTime"], (*c.meta)["clientTime"]);
  }
}

// User data and a successful merge apply the private game state; only the
// first takes the unique id of the skin.
TEST_F(LoginTest, PrivateGameStateIsAppliedAfterUserDataAndMerges) {
  // Here the quotes inside the state are escaped with backslashes, while the second state below is
  // plain JSON. The game has to read both forms.
  Java().Script("getPrivateGameState",
                S(R"({\"Background\":1,\"Skin\":3,\"SkinUniqueId\":\"GoldSkin-100291\",\"Speed\":1.5})"));
  Build();
  const std::string data = R"({"wallet":"{}","inventory":"{}","containers":"[]","missions":"[]"})";
  Deliver("UserDataAvailable", data);
  EXPECT_EQ(Prefs().GetInt(prefs::kBackground, 0), 1);
  EXPECT_EQ(Prefs().GetInt(prefs::kSkin, 0), 3);  // no ownership test here
  EXPECT_EQ(Prefs().GetString(prefs::kSkinUniqueId, ""), "GoldSkin-100291");
  EXPECT_EQ(Prefs().GetFloat(prefs::kSpeed, 0.0f), 1.5f);

  // Differs from both the id applied above and the one in the next state, so the check below can
  // tell a kept id from an overwritten one.
  Prefs().SetString(prefs::kSkinUniqueId, "BlueSkin-49");
  Java().Script("getPrivateGameState", S(R"({"Background":2,"Skin":1,"SkinUniqueId":"GreenSkin-52","Speed":1.2})"));
  Deliver("UserDataMergeSuccessful", data);
  EXPECT_EQ(Prefs().GetInt(prefs::kBackground, 0), 2);
  EXPECT_EQ(Prefs().GetInt(prefs::kSkin, 0), 1);
  EXPECT_EQ(Prefs().GetString(prefs::kSkinUniqueId, ""), "BlueSkin-49");  // kept
  const std::vector<bridge::RecordedCall> dialogs = CallsOf("showNativeDialog");
  // One dialog in the whole test: the merge shows it, and the earlier user data must not have
  // shown one.
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].args[0], S("Merge Successful"));
}

}  // namespace
}  // namespace skyhop::gametest
