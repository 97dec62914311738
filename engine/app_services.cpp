#include "engine/app_services.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/log.h"

namespace engine {
namespace {

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

AppServices::AppServices(UrlOpening opening, EnvironmentLookup environment) : opening_(opening) {
  if (!environment) environment = ProcessEnvironment;
  // The POSIX precedence for message texts: LC_ALL, then LC_MESSAGES, then LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = environment(name);
    if (value && !value->empty()) {
      locale_ = *value;
      break;
    }
  }
  language_ = LanguageFromLocale(locale_);
}

bool AppServices::IsWebAddress(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() <= rest) return false;
  // Control characters and spaces have no place in an address; refusing them
  // keeps the opener from seeing anything but one plain address.
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string AppServices::Redacted(std::string_view url) {
  const std::size_t cut = url.find_first_of("?#");
  return std::string(url.substr(0, cut));
}

bool AppServices::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("AppServices: refused to open '" + Redacted(url) +
                 "': only http and https addresses are opened");
    return false;
  }
  if (opening_ == UrlOpening::System && !Launch(url)) {
    Log::Warning("AppServices: could not start the browser for " + Redacted(url));
    return false;
  }
  Log::Info("AppServices: opening " + Redacted(url));
  opened_.push_back(url);
  return true;
}

bool AppServices::Launch(const std::string& url) {
  // Everything the child needs is prepared before fork: after fork in a
  // threaded process only async-signal-safe calls are allowed.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // Fork again so the opener is not our child: nobody has to reap it.
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    // The opener gets the usual signals even where this process takes them
    // on a thread of its own (blocked everywhere else).
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    ::execvp(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
