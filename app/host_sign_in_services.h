#pragma once
// HostSignInServices: the host's social network and games-platform sign-in
// stand-ins (host/sign_in) behind the game's own interfaces, installed for
// the game (skyhop::SignInServices) while this object lives. The native side
// redeems the tokens they issue through `Tokens()`.

#include <filesystem>
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class App;
}

namespace host::sign_in {
class SignInTokens;
}

namespace app {

class HostSignInServices {
 public:
  /// The tokens both services issue (share them with the native side before
  /// the services exist).
  static std::shared_ptr<host::sign_in::SignInTokens> NewTokens();

  /// Services over `app` keeping their accounts under `dataDir`; `accounts`
  /// is the native side's content of local accounts (the first run's
  /// accounts of each service). Installs them for the game.
  HostSignInServices(engine::App& app, const std::filesystem::path& dataDir,
                     std::shared_ptr<host::sign_in::SignInTokens> tokens, const nlohmann::json& accounts);
  /// Takes them out of the game again.
  ~HostSignInServices();
  HostSignInServices(const HostSignInServices&) = delete;
  HostSignInServices& operator=(const HostSignInServices&) = delete;

 private:
  struct Services;
  std::unique_ptr<Services> services_;
};

}  // namespace app
