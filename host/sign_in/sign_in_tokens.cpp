/*
 * Keeps issued tokens in a map under one mutex: Issue adds an entry, and Redeem removes it when
 * provider and account both match.
 */
#include "host/sign_in/sign_in_tokens.h"

#include <random>

namespace host::sign_in {

namespace {

/// Compares without stopping at the first difference, so the time taken
/// says nothing about how much of a guess was right.
bool SameText(const std::string& a, const std::string& b) {
  // Equal lengths are required before the loop, which indexes both strings by a's size.
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::string SignInTokens::RandomHex(std::size_t bytes) {
  static const char* kHex = "0123456789abcdef";
  std::random_device device;  // the kernel's generator on Linux
  std::string text;
  text.reserve(bytes * 2);
  for (std::size_t i = 0; i < bytes; ++i) {
    // Only the low 8 bits of each draw are used, high digit first: 0xA7 becomes "a7".
    const unsigned value = device() & 0xFFu;
    text += kHex[value >> 4];
    text += kHex[value & 0xFu];
  }
  return text;
}

std::string SignInTokens::Issue(const std::string& provider, const std::string& socialId) {
  std::string token = RandomHex(32);
  std::lock_guard lock(mutex_);
  issued_[token] = {provider, socialId};
  return token;
}

bool SignInTokens::Redeem(const std::string& provider, const std::string& socialId, const std::string& token) {
  std::lock_guard lock(mutex_);
  auto found = issued_.find(token);
  if (found == issued_.end()) return false;
  const bool matches = SameText(found->second.first, provider) && SameText(found->second.second, socialId);
  // A mismatch leaves the token in place, so the right pair can still redeem it.
  if (!matches) return false;
  // Lookup and erase share one lock, so two threads cannot both redeem the same token.
  issued_.erase(found);
  return true;
}

std::size_t SignInTokens::Outstanding() const {
  std::lock_guard lock(mutex_);
  return issued_.size();
}

}  // namespace host::sign_in
