#pragma once
// LocalAccounts: the accounts of one desktop sign-in service, kept in a file
// of the data folder ("sign_in_<service>.json", readable by the user only):
// each account's id and display name, and the account that is signed in
// (remembered until it signs out, so the next launch signs in silently).
//
// Every change is written at once, durably: a temporary file, flushed, then
// renamed over the old one, so a kill never leaves half a file. A file that
// cannot be read is moved aside (".corrupt") with a log line and the
// service starts without accounts; nothing is silently overwritten.
// Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host::sign_in {

struct LocalAccount {
  std::string id;
  std::string name;
};

class LocalAccounts {
 public:
  /// Accounts of `file`; when the file does not exist yet, `seeds` are the
  /// accounts to start with (the content's local accounts of the service).
  /// `idPrefix` starts the id of an account made here ("local-facebook-").
  LocalAccounts(std::filesystem::path file, std::string idPrefix, std::vector<LocalAccount> seeds = {});

  const std::vector<LocalAccount>& Accounts() const { return accounts_; }
  const LocalAccount* Find(const std::string& id) const;
  /// A new account named `name` with a fresh id, saved.
  const LocalAccount& Create(const std::string& name);
  /// The signed-in account, if any.
  const LocalAccount* SignedIn() const;
  /// Signs `id` in (empty: signs out), saved.
  void SetSignedIn(const std::string& id);

  const std::filesystem::path& File() const { return file_; }

 private:
  void Load(std::vector<LocalAccount> seeds);
  void Save() const;

  std::filesystem::path file_;
  std::string idPrefix_;
  std::vector<LocalAccount> accounts_;
  std::string signedIn_;
};

}  // namespace host::sign_in
