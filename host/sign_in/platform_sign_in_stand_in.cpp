/*
 * Signs a player in against the local account list and publishes the resulting user id, id token
 * and server code. Authenticate takes the remembered account or opens the dialog, and both paths
 * end in SignedIn, which saves the choice, fills the fields and queues the answer. Configure has
 * to come before the sign-in it should affect, because the flags are read only there.
 */
#include "host/sign_in/platform_sign_in_stand_in.h"

#include "engine/color.h"
#include "host/sign_in/next_frame.h"
#include "host/sign_in/sign_in_dialog.h"

namespace host::sign_in {

namespace {
const engine::Color kPlatformHeader = engine::Color::FromBytes(52, 168, 83);
}  // namespace

PlatformSignInStandIn::PlatformSignInStandIn(engine::App& app, const std::filesystem::path& dataDir,
                                             std::shared_ptr<SignInTokens> tokens, std::vector<LocalAccount> seeds)
    : app_(app), tokens_(std::move(tokens)), accounts_(dataDir / kFileName, "local-games-", std::move(seeds)) {}

void PlatformSignInStandIn::Configure(bool requestServerAuthCode, bool, bool requestIdToken) {
  requestServerAuthCode_ = requestServerAuthCode;
  requestIdToken_ = requestIdToken;
}

void PlatformSignInStandIn::Activate(bool) { activated_ = true; }

void PlatformSignInStandIn::Answer(std::function<void(bool)> callback, bool success) {
  NextFrame(app_, alive_, [callback = std::move(callback), success] {
    if (callback) callback(success);
  });
}

// The fields are filled before the answer is queued, so the callback can already read them. A
// value that was not requested is emptied, which also clears one from an earlier sign-in.
void PlatformSignInStandIn::SignedIn(const std::string& id, std::function<void(bool)> callback) {
  accounts_.SetSignedIn(id);
  userId_ = id;
  idToken_ = requestIdToken_ ? tokens_->Issue(kProvider, id) : std::string();
  serverAuthCode_ = requestServerAuthCode_ ? SignInTokens::RandomHex(16) : std::string();
  Answer(std::move(callback), true);
}

void PlatformSignInStandIn::Authenticate(std::function<void(bool)> callback) {
  if (!activated_) {
    Answer(std::move(callback), false);
    return;
  }
  if (const LocalAccount* account = accounts_.SignedIn()) {
    SignedIn(account->id, std::move(callback));
    return;
  }
  SignInDialogSpec spec;
  spec.prefix = "platformSignIn";
  spec.title = "Sign in to Play Games";
  spec.message = "Choose the games account Skyhop Plane keeps your progress with:";
  spec.headerColor = kPlatformHeader;
  spec.accounts = accounts_.Accounts();
  spec.onChoose = [this, callback](const std::string& id) { SignedIn(id, callback); };
  spec.onCreate = [this, callback] {
    // The number is taken before the account is added: with two accounts present, the new one is
    // "Pilot 3".
    const LocalAccount& account = accounts_.Create("Pilot " + std::to_string(accounts_.Accounts().size() + 1));
    SignedIn(account.id, callback);
  };
  spec.onCancel = [this, callback] { Answer(callback, false); };
  SignInDialog::Show(app_, std::move(spec));
}

// Clearing the saved id as well makes the next Authenticate ask through the dialog again.
void PlatformSignInStandIn::SignOut() {
  accounts_.SetSignedIn("");
  userId_.clear();
  idToken_.clear();
  serverAuthCode_.clear();
}

void PlatformSignInStandIn::RequestServerSideAccess(bool, std::function<void(const std::string&)> callback) {
  // The code is settled at the time of the call: 32 hex digits for a signed-in user, otherwise
  // empty, and a later SignOut does not change it.
  std::string code = userId_.empty() ? std::string() : SignInTokens::RandomHex(16);
  NextFrame(app_, alive_, [callback = std::move(callback), code] {
    if (callback) callback(code);
  });
}

}  // namespace host::sign_in
