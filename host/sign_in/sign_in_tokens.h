#pragma once
// SignInTokens: the tokens the desktop's sign-in services issue, shared with
// the local native side, which redeems them when the game logs in.
//
// A token is 32 random bytes from the operating system's generator, written
// as 64 hex digits, tied to the provider and the account it was issued for,
// and good for one login: redeeming it takes it out. Tokens live in memory
// only (a new run signs in again and gets new ones) and are never logged.
// Thread-safe: the services issue on the main thread, the native side
// redeems on its own thread.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace host::sign_in {

class SignInTokens {
 public:
  /// A new token for `socialId` of `provider`.
  std::string Issue(const std::string& provider, const std::string& socialId);
  /// True when `token` was issued for `socialId` of `provider` and not yet
  /// redeemed; it is redeemed then. Anything else is false and changes nothing.
  bool Redeem(const std::string& provider, const std::string& socialId, const std::string& token);
  /// Tokens issued and not redeemed (tests).
  std::size_t Outstanding() const;

  /// 2 * `bytes` hex digits from the operating system's random generator.
  static std::string RandomHex(std::size_t bytes);

 private:
  mutable std::mutex mutex_;
  /// token -> (provider, social id)
  std::map<std::string, std::pair<std::string, std::string>> issued_;
};

}  // namespace host::sign_in
