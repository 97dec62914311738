// Localization: the locale table, auto-translated texts in their three
// modes with all-caps, prefix and suffix, and the three messages that set
// and clear the "translations loaded" flag and refresh what is on screen.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "sdk/callbacks/localization_callbacks.h"
#include "sdk/live_ops/localization_auto_translate.h"
#include "sdk/live_ops/localization_helper.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::OrvexFixture;

// Checks the locale table, then drives auto-translated text components through the localization
// messages. An "available" message sets the shared isLocalizationAvailable flag and translates the
// active components; the "not available" and error messages clear it. A component also translates
// when its object becomes active, provided the flag is set, by asking the native store for its key
// and writing the result to LocalizationValue and to the label next to it. The fixture scripts
// that store, so each expected text shows which lookup was made.
TEST(LocalizationLocalesTest, TheTableHasEveryCodeAsListed) {
  const auto& all = LocalizationHelper::Locales::All();
  ASSERT_EQ(all.size(), 125u);
  EXPECT_EQ(all.front(), (std::pair<std::string_view, std::string_view>{"Afrikaans", "af_AF"}));
  EXPECT_EQ(all.back(), (std::pair<std::string_view, std::string_view>{"Zulu", "zu_ZU"}));
  // The irregular rows are kept as the translation store knows them.
  EXPECT_STREQ(LocalizationHelper::Locales::Spanish_Uruguay, "es_UT");
  EXPECT_STREQ(LocalizationHelper::Locales::Korean_Johab, "ko_KO");
  EXPECT_STREQ(LocalizationHelper::Locales::Spanish_Latin_America, "es_419");
  EXPECT_STREQ(LocalizationHelper::Locales::Norwegian_Bokmål, "nb_NB");
  EXPECT_STREQ(LocalizationHelper::Locales::Yiddish, "ji_JI");
  EXPECT_STREQ(LocalizationHelper::Locales::English, "en_EN");
  // Sets drop repeats, so two sizes equal to the table's 125 rows prove that no name and no code
  // occurs twice.
  std::set<std::string_view> names, codes;
  for (const auto& [name, code] : all) {
    names.insert(name);
    codes.insert(code);
  }
  EXPECT_EQ(names.size(), 125u);
  EXPECT_EQ(codes.size(), 125u);
}

// Supplies a scripted native store and a way to build components whose fields are set before they
// first become active.
class AutoTranslateTest : public OrvexFixture {
 protected:
  void SetUp() override {
    OrvexFixture::SetUp();
    // The native store answers "T(key|default|args)" so the lookup shows.
    for (const char* method : {"getLocalization", "getLocalizationArgs", "getLocalizationMap"}) {
      // Argument 0 is the key, and argument 2, present only in the lookups with arguments, is
      // their JSON text. Key "SCORE" with ["12"] therefore gives t:SCORE|["12"], while a plain
      // lookup of "A" gives "t:A".
      Java().Script(method, bridge::Returns::String, [](const bridge::RecordedCall& call) {
        std::string text = "t:" + call.args.at(0).AsString();
        if (call.args.size() > 2) text += "|" + call.args.at(2).AsString();
        return bridge::JValue(text);
      });
    }
  }

  /// A text object with a component set up by `configure`, woken.
  LocalizationAutoTranslate& Add(const std::string& name, const std::function<void(LocalizationAutoTranslate&)>& configure,
                                 bool withText = true, bool active = true) {
    engine::GameObject& object = engine::UiFactory::CreateRect(nullptr, name, engine::UiLayout::Fill());
    // The object is inactive while the component is added and configured. Otherwise the component
    // would become active with an empty key and default mode, before `configure` had run.
    object.SetActive(false);
    if (withText) object.AddComponent<engine::TextLabel>().text = "design text";
    auto& component = object.AddComponent<LocalizationAutoTranslate>();
    configure(component);
    object.SetActive(active);
    return component;
  }
  // Needs an object built with a label, since the pointer is dereferenced unchecked; the test
  // without a label reads LocalizationValue instead.
  std::string Text(LocalizationAutoTranslate& c) { return c.GetComponent<engine::TextLabel>()->text; }
  void Available() { Sdk().LocalizationCallbacks.fireLocalizationAvailable(R"({"locale":"de_DE","isDefaultLocale":false})"); }
};

TEST_F(AutoTranslateTest, NothingIsTranslatedBeforeTranslationsAreLoaded) {
  auto& c = Add("title", [](LocalizationAutoTranslate& t) { t.LocalizationKey = "TITLE"; });
  // Hiding and showing the object runs the activation path again, which must still do nothing
  // while the flag is unset.
  c.GetGameObject().SetActive(false);
  c.GetGameObject().SetActive(true);
  EXPECT_EQ(Text(c), "design text");
  EXPECT_EQ(c.LocalizationValue, "");
  EXPECT_TRUE(NativeCalls().empty());
}

TEST_F(AutoTranslateTest, AvailabilityTranslatesActiveTextsOnlyAndThenRaises) {
  auto& shown = Add("shown", [](LocalizationAutoTranslate& t) { t.LocalizationKey = "A"; });
  auto& hidden = Add("hidden", [](LocalizationAutoTranslate& t) { t.LocalizationKey = "B"; }, true, false);
  auto& noKey = Add("noKey", [](LocalizationAutoTranslate&) {});
  // Captured inside the handler to prove the order: the label must already hold the translation
  // when listeners hear of it.
  std::string seenAtEvent;
  Sdk().LocalizationCallbacks.OnLocalizationAvailable.Add("t", [&](const std::optional<std::string>&, bool) {
    seenAtEvent = Text(shown);
  });
  Available();
  EXPECT_TRUE(LocalizationHelper::isLocalizationAvailable);
  EXPECT_EQ(seenAtEvent, "t:A");
  EXPECT_EQ(Text(hidden), "design text");
  EXPECT_EQ(Text(noKey), "design text");
  // The key is sent twice, the second time as the default text, so the store has something to
  // return for a key it lacks.
  EXPECT_EQ(LastArgs("getLocalization"), (std::vector<bridge::JValue>{coretest::S("A"), coretest::S("A")}));
  // An inactive text translates itself when it is shown.
  hidden.GetGameObject().SetActive(true);
  EXPECT_EQ(Text(hidden), "t:B");
}

// Translations are made available first, so each component is translated as Add activates it and
// its text can be checked at once.
TEST_F(AutoTranslateTest, ModesCapsPrefixAndSuffix) {
  Available();
  auto& caps = Add("caps", [](LocalizationAutoTranslate& t) {
    t.LocalizationKey = "größe";
    // Capitals apply to the translated text before the prefix is joined: "t:größe" becomes
    // "T:GRÖßE", then "> " goes in front.
    t.AllCaps = true;
    t.PrefixValue = "> ";
  });
  // Letters beyond ASCII are upper-cased too; "ß" has no one-letter capital.
  EXPECT_EQ(Text(caps), "> T:GRÖßE");
  auto& args = Add("args", [](LocalizationAutoTranslate& t) {
    t.LocalizationKey = "SCORE";
    t.TranslateMode = AutoTranslateMode::ArgumentsList;
    t.TranslateArguments = {"12", "x\"y"};
    t.SuffixValue = "!";
  });
  // The arguments travel as a JSON array, so the quote inside x"y arrives escaped; the suffix is
  // added after the store has answered.
  EXPECT_EQ(Text(args), R"(t:SCORE|["12","x\"y"]!)");
  auto& dict = Add("dict", [](LocalizationAutoTranslate& t) {
    t.LocalizationKey = "HELLO";
    t.TranslateMode = AutoTranslateMode::Dictionary;
    t.TranslateDictionary = {{"name", "Ann"}, {"count", "3"}};
  });
  EXPECT_EQ(Text(dict), R"(t:HELLO|{"name":"Ann","count":"3"})");
  EXPECT_EQ(LastArgs("getLocalizationMap").at(1), coretest::S("HELLO"));
}

TEST_F(AutoTranslateTest, RepeatedDictionaryKeyOrUnknownModeKeepsThePreviousText) {
  Available();
  auto& dict = Add("dict", [](LocalizationAutoTranslate& t) {
    t.LocalizationKey = "HELLO";
    t.TranslateMode = AutoTranslateMode::Dictionary;
    t.TranslateDictionary = {{"name", "Ann"}};
  });
  // Add has already translated once, so this holds a real text against which the failed attempts
  // are compared.
  const std::string before = dict.LocalizationValue;
  dict.TranslateDictionary.push_back({"name", "Bob"});
  engine::LogCapture log;
  // A repeated "name" cannot become a map, so the attempt is logged once and both the value and
  // the label stay as they were.
  dict.TranslateTextComponent();
  EXPECT_EQ(dict.LocalizationValue, before);
  EXPECT_EQ(Text(dict), before);
  EXPECT_EQ(log.Count("appears twice"), 1u);
  dict.TranslateMode = static_cast<AutoTranslateMode>(9);
  // Forgets the earlier lookups, so the empty call list below shows that an unknown mode never
  // reaches the native store.
  Java().Clear();
  dict.TranslateTextComponent();
  EXPECT_EQ(dict.LocalizationValue, before);
  EXPECT_TRUE(NativeCalls().empty());
}

TEST_F(AutoTranslateTest, WithoutATextWidgetOnlyTheValueIsKept) {
  Available();
  auto& bare = Add("bare", [](LocalizationAutoTranslate& t) { t.LocalizationKey = "K"; }, false);
  EXPECT_EQ(bare.LocalizationValue, "t:K");
  EXPECT_EQ(bare.GetComponent<engine::TextLabel>(), nullptr);
}

// Available() is called again before each case because the flag must be set for its clearing, or
// its survival, to be visible.
TEST_F(AutoTranslateTest, NotAvailableAndErrorClearTheFlag) {
  Available();
  Sdk().LocalizationCallbacks.fireLocalizationNotAvailable();
  EXPECT_FALSE(LocalizationHelper::isLocalizationAvailable);
  Available();
  Sdk().LocalizationCallbacks.fireLocalizationError(R"({"id":3})");
  EXPECT_FALSE(LocalizationHelper::isLocalizationAvailable);
  // An unreadable error changes nothing.
  Available();
  EXPECT_THROW(Sdk().LocalizationCallbacks.fireLocalizationError("{"), JsonError);
  EXPECT_TRUE(LocalizationHelper::isLocalizationAvailable);
  // Added while the flag is still set, so it is translated at once. Showing it again after the
  // flag is cleared must not bring back the design text.
  auto& c = Add("c", [](LocalizationAutoTranslate& t) { t.LocalizationKey = "K"; });
  Sdk().LocalizationCallbacks.fireLocalizationNotAvailable();
  c.GetGameObject().SetActive(false);
  c.GetGameObject().SetActive(true);
  EXPECT_EQ(Text(c), "t:K");  // the last translation stays on screen
}

}  // namespace
}  // namespace orvex
