// System language from the locale, and which addresses may be opened.
#include <gtest/gtest.h>

#include <map>

#include "engine/app_services.h"
#include "engine/log_capture.h"

namespace {

using engine::AppServices;
using engine::SystemLanguage;

// Checks how a locale text becomes a language, which environment variable supplies that text,
// which addresses OpenURL accepts and what Quit does. AppServices can be given its environment
// lookup as a function, so a test decides what each variable holds without touching the process
// environment. With UrlOpening::Record the accepted addresses are read back through OpenedUrls.
TEST(SystemLanguage, FromLocaleTexts) {
  const struct {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"de_DE.UTF-8", SystemLanguage::German},
      {"en_US", SystemLanguage::English},
      {"fr", SystemLanguage::French},
      {"pt_BR.utf8", SystemLanguage::Portuguese},
      {"zh_CN.UTF-8", SystemLanguage::Chinese},
      {"zh_TW", SystemLanguage::Chinese},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"in_ID", SystemLanguage::Indonesian},
      {"NL_nl", SystemLanguage::Dutch},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  // The language code decides alone: region, encoding and modifier are ignored, and so is letter
  // case, as "NL_nl" shows. "C" and "POSIX" name no language and give Unknown, just like empty
  // text or an unlisted code.
  for (const auto& c : cases) {
    EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
  }
  EXPECT_STREQ(engine::SystemLanguageName(SystemLanguage::German), "German");
  EXPECT_STREQ(engine::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(SystemLanguage, LcAllThenLcMessagesThenLang) {
  auto env = [](std::map<std::string, std::string> vars) {
    // Captures the map by copy, because the returned lambda outlives the parameter. An unset
    // variable gives nullopt, which is distinct from one set to empty text.
    return [vars](const char* name) -> std::optional<std::string> {
      auto it = vars.find(name);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
  };
  AppServices all(engine::UrlOpening::Record, env({{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}));
  EXPECT_EQ(all.SystemLocale(), "ru_RU.UTF-8");
  EXPECT_EQ(all.LanguageName(), "Russian");
  // LC_ALL is set but empty here, which counts as unset, so the lookup moves on to LC_MESSAGES.
  AppServices messages(engine::UrlOpening::Record, env({{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}));
  EXPECT_EQ(messages.Language(), SystemLanguage::German);
  AppServices lang(engine::UrlOpening::Record, env({{"LANG", "fr_FR.UTF-8"}}));
  EXPECT_EQ(lang.Language(), SystemLanguage::French);
  AppServices none(engine::UrlOpening::Record, env({}));
  EXPECT_EQ(none.SystemLocale(), "");
  EXPECT_EQ(none.LanguageName(), "Unknown");
}

TEST(OpenUrl, OnlyWebAddressesAreAccepted) {
  AppServices services(engine::UrlOpening::Record, [](const char*) { return std::nullopt; });
  engine::LogCapture capture;
  EXPECT_TRUE(services.OpenURL("https://skyhop.example.com/rate"));
  // The scheme matches in any letter case, and the address is recorded as given, not lowercased.
  EXPECT_TRUE(services.OpenURL("HTTP://example.org/a?token=abc"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "--help",
                          "https://example.org/a b", "https://example.org/\n--x", "mailto:a@b.c", ""}) {
    EXPECT_FALSE(services.OpenURL(bad)) << bad;
  }
  EXPECT_EQ(services.OpenedUrls(), (std::vector<std::string>{"https://skyhop.example.com/rate", "HTTP://example.org/a?token=abc"}));
  // One warning for each of the eight rejected addresses; the two accepted ones add none.
  EXPECT_EQ(capture.CountAt(engine::LogLevel::Warning), 8u);
  EXPECT_FALSE(capture.Contains("token=abc")) << "queries stay out of the log";
}

TEST(OpenUrl, QuitIsOnlyARequest) {
  AppServices services(engine::UrlOpening::Record);
  EXPECT_FALSE(services.QuitRequested());
  services.Quit();
  EXPECT_TRUE(services.QuitRequested());
}

}  // namespace
