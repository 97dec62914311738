#pragma once
// SignInDialog: the account chooser a desktop sign-in service draws over the
// game, in the look of the host's other screens: a card with the service's
// coloured header, one button per local account, a button that makes a new
// account, and Cancel.
//
// Object names start with the service's prefix so scripts click them:
// <prefix>Dialog (the screen), <prefix>Account<i> (the i-th account, from 0),
// <prefix>CreateButton, <prefix>CancelButton. Cancel is the default answer
// (the autopilot and the back key take it): nobody is signed in on a
// player's behalf. The dialog answers once. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "host/sign_in/local_accounts.h"

namespace engine {
class App;
class GameObject;
}  // namespace engine

namespace host::sign_in {

struct SignInDialogSpec {
  std::string prefix;
  std::string title;
  std::string message;
  engine::Color headerColor;
  std::vector<LocalAccount> accounts;
  /// The account chosen (its id).
  std::function<void(const std::string& id)> onChoose;
  std::function<void()> onCreate;
  std::function<void()> onCancel;
};

class SignInDialog {
 public:
  /// At most this many accounts are offered (the newest ones).
  static constexpr std::size_t kMaxAccounts = 4;

  static engine::GameObject& Show(engine::App& app, SignInDialogSpec spec);
};

}  // namespace host::sign_in
