/*
 * Holds the accounts and the id of the signed-in one in memory and mirrors both to a JSON file.
 * Construction fills them through Load, from the file or from the seeds. After that, lookups read
 * memory alone, while Create and SetSignedIn change memory first and then have Save rewrite the
 * whole file. A failed save is logged but not reported to the caller, so memory can then be ahead
 * of the disk.
 */
#include "host/sign_in/local_accounts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/data_paths.h"
#include "engine/log.h"
#include "host/sign_in/sign_in_tokens.h"

namespace host::sign_in {

namespace {

constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr std::size_t kMaxText = 200;

bool WriteDurably(const std::filesystem::path& path, const std::string& text, std::string& reason) {
  // O_TRUNC discards whatever an interrupted save left behind, and O_NOFOLLOW makes the open fail
  // when the last path component is a link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop resumes at `done`; after EINTR the same
  // range is tried again.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  if (!synced) reason = std::strerror(errno);
  // A close error is recorded only after a good fsync, so it does not replace the fsync's own
  // reason.
  if (::close(fd) != 0 && synced) {
    reason = std::strerror(errno);
    return false;
  }
  return synced;
}

// Accepts strings of 1 to 200 bytes (not characters); a missing key arrives here as null and is
// refused.
bool ShortText(const nlohmann::json& value) {
  return value.is_string() && !value.get_ref<const std::string&>().empty() &&
         value.get_ref<const std::string&>().size() <= kMaxText;
}

}  // namespace

LocalAccounts::LocalAccounts(std::filesystem::path file, std::string idPrefix, std::vector<LocalAccount> seeds)
    : file_(std::move(file)), idPrefix_(std::move(idPrefix)) {
  Load(std::move(seeds));
}

void LocalAccounts::Load(std::vector<LocalAccount> seeds) {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) {
    // The seeds stay in memory until the first change saves them.
    accounts_ = std::move(seeds);
    return;
  }
  std::string text;
  std::string reason;
  bool read = engine::DataPaths::ReadSmallFile(file_, kMaxFileBytes, text, reason);
  nlohmann::json doc = read ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
  // The order matters: parse returns a discarded value instead of throwing, and "accounts" is
  // looked up only once doc is known to be an object.
  if (!read || doc.is_discarded() || !doc.is_object() || !doc.contains("accounts") || !doc["accounts"].is_array()) {
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, error);
    engine::Log::Warning("Sign-in accounts file " + file_.string() + " could not be read" +
                         (reason.empty() ? std::string() : " (" + reason + ")") + "; kept as " + aside.string());
    return;
  }
  for (const nlohmann::json& account : doc["accounts"]) {
    if (!account.is_object() || !ShortText(account.value("id", nlohmann::json())) ||
        !ShortText(account.value("name", nlohmann::json()))) {
      continue;  // an entry that is not an account is skipped, the rest stay
    }
    accounts_.push_back({account["id"].get<std::string>(), account["name"].get<std::string>()});
  }
  // An id that matches no loaded account is ignored, so signedIn_ is either empty or names an
  // entry of accounts_.
  const nlohmann::json signedIn = doc.value("signedIn", nlohmann::json());
  if (signedIn.is_string() && Find(signedIn.get<std::string>()) != nullptr) signedIn_ = signedIn.get<std::string>();
}

void LocalAccounts::Save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const LocalAccount& account : accounts_) list.push_back({{"id", account.id}, {"name", account.name}});
  nlohmann::json doc = {{"accounts", list}};
  // Nobody signed in is written as null, which Load's is_string test turns back into an empty
  // signedIn_.
  doc["signedIn"] = signedIn_.empty() ? nlohmann::json() : nlohmann::json(signedIn_);
  std::filesystem::path temporary = file_;
  temporary += ".tmp";
  std::string reason;
  std::error_code error;
  if (!WriteDurably(temporary, doc.dump(2) + "\n", reason)) {
    engine::Log::Error("Sign-in accounts could not be saved to " + temporary.string() + ": " + reason);
    std::filesystem::remove(temporary, error);
    return;
  }
  std::filesystem::rename(temporary, file_, error);
  if (error) engine::Log::Error("Sign-in accounts could not be saved to " + file_.string() + ": " + error.message());
}

const LocalAccount* LocalAccounts::Find(const std::string& id) const {
  for (const LocalAccount& account : accounts_) {
    if (account.id == id) return &account;
  }
  return nullptr;
}

const LocalAccount& LocalAccounts::Create(const std::string& name) {
  std::string id;
  // Six random bytes add 12 hex digits to the prefix; a collision with an existing id draws again.
  do {
    id = idPrefix_ + SignInTokens::RandomHex(6);
  } while (Find(id) != nullptr);
  accounts_.push_back({id, name});
  Save();
  // The reference points into the vector, so another Create may invalidate it.
  return accounts_.back();
}

const LocalAccount* LocalAccounts::SignedIn() const { return signedIn_.empty() ? nullptr : Find(signedIn_); }

void LocalAccounts::SetSignedIn(const std::string& id) {
  signedIn_ = Find(id) != nullptr ? id : std::string();
  Save();
}

}  // namespace host::sign_in
