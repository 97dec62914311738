#pragma once
// SignInServices: the social network and the games-platform sign-in the game
// talks to. The app installs the platform's (on the desktop, the host's
// stand-ins) before the scene wakes and takes them out before they go.
// Without an installed service the game talks to one that is unavailable:
// it never initialises, every login fails with an "error", and a sign-in
// fails. Main thread only.

#include "game/platform_sign_in.h"
#include "game/social_network.h"

namespace skyhop {

class SignInServices {
 public:
  static SocialNetwork& Social();
  static PlatformSignIn& Platform();
  /// Installs both (null: the unavailable one). The services must outlive
  /// their installation.
  static void Install(SocialNetwork* social, PlatformSignIn* platform);
};

}  // namespace skyhop
