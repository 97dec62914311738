/*
 * Answers login and link requests from a local account file and the launch link, with no server
 * behind them. LogIn ends in one of three ways: an error before Init's deferred step has run, the
 * remembered account, or the player's choice in a dialog; both successful ways meet in LoggedIn,
 * which records the account and issues a token. Login and link results leave through NextFrame, so
 * a caller has returned before its callback runs. Share only shows a dialog and reports nothing
 * back.
 */
#include "host/sign_in/social_network_stand_in.h"

#include <nlohmann/json.hpp>

#include "engine/color.h"
#include "host/native_sdk/screens/dialog_screen.h"
#include "host/native_sdk/screens/screen_layer.h"
#include "host/sign_in/next_frame.h"
#include "host/sign_in/sign_in_dialog.h"

namespace host::sign_in {

namespace {

const engine::Color kSocialHeader = engine::Color::FromBytes(66, 103, 178);

// ordered_json keeps insertion order, so url comes first. A missing link still yields both keys:
// {"url":null,"target_url":null}.
std::string LinkText(const std::optional<std::string>& url) {
  nlohmann::ordered_json text = {{"url", url ? nlohmann::ordered_json(*url) : nlohmann::ordered_json()},
                                {"target_url", nullptr}};
  return text.dump();
}

}  // namespace

SocialNetworkStandIn::SocialNetworkStandIn(engine::App& app, const std::filesystem::path& dataDir,
                                           std::shared_ptr<SignInTokens> tokens, std::vector<LocalAccount> seeds)
    : app_(app), tokens_(std::move(tokens)), accounts_(dataDir / kFileName, "local-social-", std::move(seeds)) {}

void SocialNetworkStandIn::Init(std::function<void()> onInitComplete) {
  // The flag is set inside the deferred step, so a LogIn made right after Init in the same frame
  // still gets the error answer.
  NextFrame(app_, alive_, [this, onInitComplete = std::move(onInitComplete)] {
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  });
}

void SocialNetworkStandIn::Answer(std::function<void(const SocialLoginAnswer&)> callback, SocialLoginAnswer answer) {
  NextFrame(app_, alive_, [callback = std::move(callback), answer = std::move(answer)] {
    if (callback) callback(answer);
  });
}

void SocialNetworkStandIn::LoggedIn(const std::string& id, std::function<void(const SocialLoginAnswer&)> callback) {
  accounts_.SetSignedIn(id);
  SocialLoginAnswer answer;
  // A remembered account passes through here too, so it also gets a fresh token; cancelled keeps
  // its default of false.
  answer.dictionary = {{"user_id", id}, {"access_token", tokens_->Issue(kProvider, id)}};
  Answer(std::move(callback), std::move(answer));
}

void SocialNetworkStandIn::LogIn(std::function<void(const SocialLoginAnswer&)> callback) {
  if (!initialized_) {
    Answer(std::move(callback), SocialLoginAnswer{{{"error", "the social network is not initialised"}}, false});
    return;
  }
  if (const LocalAccount* account = accounts_.SignedIn()) {
    LoggedIn(account->id, std::move(callback));
    return;
  }
  SignInDialogSpec spec;
  spec.prefix = "socialSignIn";
  spec.title = "Log in to your social network";
  spec.message = "Skyhop Plane would like your public profile. Choose an account:";
  spec.headerColor = kSocialHeader;
  spec.accounts = accounts_.Accounts();
  // Each of the three handlers holds its own copy of the callback, because which of them will run
  // is known only once the player has chosen.
  spec.onChoose = [this, callback](const std::string& id) { LoggedIn(id, callback); };
  spec.onCreate = [this, callback] {
    // The count is read before the account is added: with two accounts stored, the new one is
    // named Player 3.
    const LocalAccount& account = accounts_.Create("Player " + std::to_string(accounts_.Accounts().size() + 1));
    LoggedIn(account.id, callback);
  };
  spec.onCancel = [this, callback] {
    Answer(callback, SocialLoginAnswer{{{"cancelled", "true"}}, true});
  };
  SignInDialog::Show(app_, std::move(spec));
}

void SocialNetworkStandIn::LogOut() { accounts_.SetSignedIn(""); }

void SocialNetworkStandIn::Share(const std::string& contentUrl, const std::string& title,
                                 const std::string& description, const std::string&) {
  screens::DialogSpec spec;
  spec.screenName = "socialShareDialog";
  spec.title = "Shared";
  spec.message = title + "\n" + description + "\n" + contentUrl;
  spec.headerColor = kSocialHeader;
  spec.buttons = {screens::ButtonSpec{"socialShareDoneButton", "Done", screens::ButtonRole::Primary, {}}};
  spec.backButton = 0;
  screens::DialogScreen::Show(screens::ScreenLayer::Of(app_), std::move(spec));
}

void SocialNetworkStandIn::AppLink(std::function<void(const AppLinkAnswer&)> callback) {
  // Built now rather than in the deferred step, so a later change of launchLink does not alter
  // this answer.
  AppLinkAnswer answer{launchLink, std::nullopt, LinkText(launchLink)};
  NextFrame(app_, alive_, [callback = std::move(callback), answer] {
    if (callback) callback(answer);
  });
}

void SocialNetworkStandIn::DeferredAppLink(std::function<void(const AppLinkAnswer&)> callback) {
  AppLinkAnswer answer{std::nullopt, std::nullopt, LinkText(std::nullopt)};
  NextFrame(app_, alive_, [callback = std::move(callback), answer] {
    if (callback) callback(answer);
  });
}

}  // namespace host::sign_in
