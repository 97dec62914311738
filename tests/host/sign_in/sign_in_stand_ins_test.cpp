// The desktop's social network and games-platform sign-in: their accounts
// file, their dialogs, and the tokens they issue.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/headless_app.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "host/sign_in/local_accounts.h"
#include "host/sign_in/platform_sign_in_stand_in.h"
#include "host/sign_in/sign_in_tokens.h"
#include "host/sign_in/social_network_stand_in.h"

namespace host::sign_in {
namespace {

// Tests the desktop sign-in services by running them over a headless app and pressing the buttons
// of their dialogs. Each test has its own data folder, and building a new app over that folder
// plays the part of a restart, so what is remembered must come from the files. Answers come back
// through callbacks in later frames, so a test runs frames after a request and again after a
// click. Both services share one token issuer, which lets a test redeem the tokens they hand out.
class SignInStandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep parallel runs and neighbouring tests out of each
    // other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("skyhop-sign-in-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can be reused, so files left by an earlier run are cleared before the folder is
    // created.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    NewApp();
  }
  void TearDown() override {
    // The services were built over the app, so they go before it; the folder is deleted last, when
    // nothing works in it any more.
    social_.reset();
    platform_.reset();
    app_.reset();
    std::filesystem::remove_all(dir_);
  }
  /// A fresh app and services over the same data folder (a new launch).
  void NewApp() {
    social_.reset();
    platform_.reset();
    app_.reset();
    app_ = std::make_unique<engine::HeadlessApp>(engine::HeadlessApp::DefaultOptions());
    // The seed account gives the dialog something to choose at index 0 on a first launch. On later
    // launches the accounts file takes precedence.
    social_ = std::make_unique<SocialNetworkStandIn>(*app_, dir_, tokens_,
                                                     std::vector<LocalAccount>{{"local-facebook-1", "Ada"}});
    platform_ = std::make_unique<PlatformSignInStandIn>(*app_, dir_, tokens_);
  }
  void Frames(int n = 2) {
    for (int i = 0; i < n; ++i) app_->RunFrame();
  }
  bool Open(const std::string& name) const { return app_->GetScene().Find(name) != nullptr; }

  /// Logs in on the social network and returns its answer.
  std::optional<SocialLoginAnswer> LogIn(const std::optional<std::string>& click) {
    std::optional<SocialLoginAnswer> answer;
    social_->LogIn([&answer](const SocialLoginAnswer& a) { answer = a; });
    // These frames let the dialog appear, and the ones after the click let the answer arrive.
    // Without a click the login is expected to finish by itself; the result stays empty if no
    // answer came in time.
    Frames();
    if (click) EXPECT_TRUE(app_->Click(*click)) << *click;
    Frames();
    return answer;
  }

  std::filesystem::path dir_;
  // Kept across NewApp, so tokens issued before a simulated restart are still known afterwards.
  std::shared_ptr<SignInTokens> tokens_ = std::make_shared<SignInTokens>();
  // Declared before the two services, so that default destruction also removes them ahead of the
  // app.
  std::unique_ptr<engine::HeadlessApp> app_;
  std::unique_ptr<SocialNetworkStandIn> social_;
  std::unique_ptr<PlatformSignInStandIn> platform_;
};

TEST_F(SignInStandIns, TokensAreRandomAndRedeemedOnceForTheirAccountOnly) {
  SignInTokens tokens;
  const std::string a = tokens.Issue("facebook", "ada");
  const std::string b = tokens.Issue("facebook", "ada");
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
  // A wrong account, a wrong provider or a wrong token is refused without using the token up: the
  // correct attempt further down still succeeds.
  EXPECT_FALSE(tokens.Redeem("facebook", "grace", a));
  EXPECT_FALSE(tokens.Redeem("google_play_games", "ada", a));
  // Changes just the last character, picking "1" if it was "0" and "0" otherwise, so the altered
  // token always differs from the real one.
  EXPECT_FALSE(tokens.Redeem("facebook", "ada", a.substr(0, 63) + (a.back() == '0' ? "1" : "0")));
  EXPECT_TRUE(tokens.Redeem("facebook", "ada", a));
  EXPECT_FALSE(tokens.Redeem("facebook", "ada", a));
  // Only the second token is left: the first was removed when it was redeemed, and failed attempts
  // removed nothing.
  EXPECT_EQ(tokens.Outstanding(), 1u);
}

// The social network's answers, one per way out of its dialog.
TEST_F(SignInStandIns, SocialLoginAnswersByTheDialogsButton) {
  std::optional<SocialLoginAnswer> early;
  social_->LogIn([&early](const SocialLoginAnswer& a) { early = a; });
  Frames();
  ASSERT_TRUE(early);  // before Init: an error, no dialog
  EXPECT_EQ(early->dictionary.at(0).first, "error");
  EXPECT_FALSE(Open("socialSignInDialog"));

  bool initialised = false;
  social_->Init([&initialised] { initialised = true; });
  EXPECT_FALSE(initialised);  // answered in a later frame
  Frames();
  ASSERT_TRUE(initialised);

  // Cancelling still produces an answer, marked as cancelled, so the caller is not left waiting.
  std::optional<SocialLoginAnswer> cancelled = LogIn("socialSignInCancelButton");
  ASSERT_TRUE(cancelled);
  EXPECT_TRUE(cancelled->cancelled);
  EXPECT_FALSE(Open("socialSignInDialog"));

  std::optional<SocialLoginAnswer> chosen = LogIn("socialSignInAccount0");
  ASSERT_TRUE(chosen);
  EXPECT_FALSE(chosen->cancelled);
  ASSERT_EQ(chosen->dictionary.size(), 2u);
  EXPECT_EQ(chosen->dictionary[0], (std::pair<std::string, std::string>{"user_id", "local-facebook-1"}));
  EXPECT_EQ(chosen->dictionary[1].first, "access_token");
  // Redeeming shows that the token came from the shared issuer and was bound to exactly this
  // account.
  EXPECT_TRUE(tokens_->Redeem("facebook", "local-facebook-1", chosen->dictionary[1].second));

  // Remembered across a new launch: no dialog, a new token.
  NewApp();
  // A new launch needs its own Init, as a login before it is answered with an error.
  social_->Init({});
  Frames();
  // No click is passed: the remembered account has to answer without a dialog.
  std::optional<SocialLoginAnswer> silent = LogIn(std::nullopt);
  ASSERT_TRUE(silent);
  EXPECT_EQ(silent->dictionary.at(0).second, "local-facebook-1");
  EXPECT_NE(silent->dictionary.at(1).second, chosen->dictionary[1].second);

  // After a logout the dialog asks again; a new account gets a new id.
  social_->LogOut();
  std::optional<SocialLoginAnswer> created = LogIn("socialSignInCreateButton");
  ASSERT_TRUE(created);
  const std::string id = created->dictionary.at(0).second;
  EXPECT_NE(id, "local-facebook-1");
  EXPECT_EQ(social_->Accounts().Accounts().size(), 2u);
  // The created account is appended after the seeded one, and the login answer carries its id.
  EXPECT_EQ(social_->Accounts().Accounts().back().id, id);
}

// The dialog's default answer (what the autopilot presses) is Cancel.
TEST_F(SignInStandIns, CancelIsTheDefaultAnswer) {
  // Without activation, Authenticate answers with a failure and there would be no dialog to
  // inspect.
  platform_->Activate(true);
  platform_->Authenticate({});
  Frames();
  engine::GameObject* answer = app_->GetScene().FindWithTag(engine::kDefaultAnswerTag);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->Name(), "platformSignInCancelButton");
}

TEST_F(SignInStandIns, PlatformSignInIssuesWhatItWasConfiguredFor) {
  std::optional<bool> result;
  auto remember = [&result](bool ok) { result = ok; };
  platform_->Authenticate(remember);
  Frames();
  // Comparing the optional with false also fails when it is empty, so this shows that the callback
  // ran as well as what it said.
  EXPECT_EQ(result, false);  // not activated

  platform_->Configure(true, false, true);
  platform_->Activate(true);
  platform_->Authenticate(remember);
  Frames();
  ASSERT_TRUE(app_->Click("platformSignInCreateButton"));
  Frames();
  EXPECT_EQ(result, true);
  const std::string id = platform_->UserId();
  EXPECT_FALSE(id.empty());
  EXPECT_FALSE(platform_->ServerAuthCode().empty());
  // The identity token is bound to the user id just created, under the games platform's provider
  // name.
  EXPECT_TRUE(tokens_->Redeem("google_play_games", id, platform_->IdToken()));
  std::optional<std::string> second;
  platform_->RequestServerSideAccess(false, [&second](const std::string& code) { second = code; });
  Frames();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->empty());
  // A later request for server access gets a new code instead of repeating the one from sign-in.
  EXPECT_NE(*second, platform_->ServerAuthCode());

  // Clears the earlier success, so the false checked at the end can only come from the cancelled
  // attempt.
  result.reset();
  platform_->SignOut();
  platform_->Authenticate(remember);
  Frames();
  ASSERT_TRUE(app_->Click("platformSignInCancelButton"));
  Frames();
  EXPECT_EQ(result, false);
}

TEST_F(SignInStandIns, AccountsFileIsPrivateAndSurvivesARestart) {
  // No file exists yet, so the seed is used and the new account is added after it.
  LocalAccounts accounts(dir_ / "accounts.json", "local-test-", {{"seed-1", "Seed"}});
  const std::string id = accounts.Create("Pilot").id;
  accounts.SetSignedIn(id);
  struct stat info {};
  ASSERT_EQ(::stat((dir_ / "accounts.json").c_str(), &info), 0);
  // The mask keeps just the permission bits: the owner may read and write, and group and others
  // get nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The temporary file must not remain beside the finished one after saving.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "accounts.json.tmp"));

  // Different seeds make the source visible: had they been used, "other" would be in the list.
  LocalAccounts again(dir_ / "accounts.json", "local-test-", {{"other", "Other"}});
  ASSERT_EQ(again.Accounts().size(), 2u);  // the file wins over the seeds
  EXPECT_EQ(again.Accounts()[0].id, "seed-1");
  ASSERT_NE(again.SignedIn(), nullptr);
  // The signed-in choice is stored with the accounts, so it too survives reopening.
  EXPECT_EQ(again.SignedIn()->name, "Pilot");
}

TEST_F(SignInStandIns, AnUnreadableAccountsFileIsKeptAsideNotOverwritten) {
  {
    // The stream is a temporary and closes at the end of this statement, so the broken text is on
    // disk before the accounts are loaded.
    std::ofstream(dir_ / "accounts.json") << "{\"accounts\": [ not json";
  }
  // No seeds are given, so the empty list shows that nothing was taken from the broken file.
  LocalAccounts accounts(dir_ / "accounts.json", "local-test-");
  EXPECT_TRUE(accounts.Accounts().empty());
  ASSERT_TRUE(std::filesystem::exists(dir_ / "accounts.json.corrupt"));
  std::ifstream kept(dir_ / "accounts.json.corrupt");
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  // The set-aside copy must match the original text exactly, so its contents can still be
  // recovered by hand.
  EXPECT_EQ(text, "{\"accounts\": [ not json");
}

}  // namespace
}  // namespace host::sign_in
