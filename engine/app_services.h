#pragma once
// AppServices: what the game asks of the operating system: the system
// language, opening an address in the browser, and quitting.
//
// Opening addresses: with UrlOpening::Record (headless) the address is only
// recorded in OpenedUrls(); with UrlOpening::System the desktop's opener
// ("xdg-open") is started with fork/execvp and the address as its one
// argument, without a shell, and only for http:// and https:// addresses.
// Anything else is refused with one Warning line. Log lines show the address
// without its query and fragment (they may carry tokens).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system_language.h"

namespace engine {

/// How OpenURL reaches the browser.
enum class UrlOpening { Record, System };

/// Reads an environment variable (injected for tests); nothing when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

class AppServices {
 public:
  /// `environment` defaults to the process environment.
  explicit AppServices(UrlOpening opening, EnvironmentLookup environment = {});

  /// The locale text from LC_ALL, else LC_MESSAGES, else LANG (the first one
  /// set and non-empty), e.g. "de_DE.UTF-8"; "" when none is set.
  const std::string& SystemLocale() const { return locale_; }
  /// The language of SystemLocale().
  SystemLanguage Language() const { return language_; }
  /// Its name ("German", "Unknown").
  std::string LanguageName() const { return SystemLanguageName(language_); }

  /// Opens `url` as described above. Returns true when the address was
  /// accepted (recorded or handed to the opener).
  bool OpenURL(const std::string& url);
  /// Every accepted address, in order.
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  /// True for http:// and https:// addresses with something after the scheme.
  static bool IsWebAddress(std::string_view url);
  /// `url` without query and fragment (for log lines).
  static std::string Redacted(std::string_view url);

  /// Asks the app to stop after the current frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  bool Launch(const std::string& url);

  UrlOpening opening_;
  std::string locale_;
  SystemLanguage language_ = SystemLanguage::Unknown;
  std::vector<std::string> opened_;
  bool quitRequested_ = false;
};

}  // namespace engine
