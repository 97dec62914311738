// The device-language table, partner rows, the data-privacy button and the
// name tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "sdk/privacy/ad_networks.h"
#include "sdk/privacy/device_language.h"
#include "sdk/privacy/external_partners.h"
#include "sdk/privacy/orvex_data_privacy_button.h"
#include "sdk/privacy/partner_container_view.h"
#include "sdk/privacy/social_login_networks.h"
#include "tests/sdk/privacy/consent_test_fixture.h"

namespace orvex::consenttest {
namespace {

// Checks fixed tables and small widgets by comparing them with literal values and with what the
// test app records. The widget tests build a real control, send it clicks by object name, then
// read the list of opened addresses and the captured log. The address service belongs to the
// button's class, not to one button, so it outlives the widget and the test that installs one has
// to clear it again. The table tests need no app and run without the fixture.
TEST(DeviceLanguageTest, OwnCodesAndEnglishForTheRest) {
  using L = engine::SystemLanguage;
  // Indonesian expects the older code "in", not "id". The last row group holds languages without a
  // code of their own, and Unknown, which must all fall back to "en".
  const std::vector<std::pair<L, const char*>> cases = {
      {L::Chinese, "zh"}, {L::Dutch, "nl"},      {L::French, "fr"},     {L::German, "de"},   {L::Indonesian, "in"},
      {L::Italian, "it"}, {L::Japanese, "ja"},   {L::Korean, "ko"},     {L::Lithuanian, "lt"}, {L::Polish, "pl"},
      {L::Portuguese, "pt"}, {L::Russian, "ru"}, {L::Spanish, "es"},    {L::Swedish, "sv"},  {L::Turkish, "tr"},
      {L::Czech, "en"},   {L::SerboCroatian, "en"}, {L::Ukrainian, "en"}, {L::English, "en"}, {L::Unknown, "en"}};
  for (const auto& [language, code] : cases) {
    // The language name goes into the message because the loop carries on after a mismatch.
    EXPECT_EQ(DeviceLanguage::Code(language), code) << engine::SystemLanguageName(language);
  }
}

class PrivacyWidgetsTest : public ConsentFixture {};

TEST_F(PrivacyWidgetsTest, PartnerRowShowsAndOpensItsAddress) {
  engine::GameObject& row =
      engine::UiFactory::CreateButton(nullptr, "row", "", engine::UiLayout::At({0.5f, 0.5f}, {0, 0}, {400, 60}))
          .GetGameObject();
  // The row is inactive while the component is added and its labels are assigned, so it turns
  // active only with both fields filled.
  row.SetActive(false);
  auto& view = row.AddComponent<PartnerContainerView>();
  view.titleLabel = &engine::UiFactory::CreateLabel(&row, "title", "", engine::UiLayout::Fill());
  view.urlLabel = &engine::UiFactory::CreateLabel(&row, "url", "", engine::UiLayout::Fill());
  row.SetActive(true);
  // The tag-like title and the query string must reach the labels unchanged.
  view.Setup("Partner <i>", "https://partner.example.com/p?x=1");
  EXPECT_EQ(view.titleLabel->text, "Partner <i>");
  EXPECT_EQ(view.urlLabel->text, "https://partner.example.com/p?x=1");
  ASSERT_TRUE(App().Click("row"));
  // Only web addresses are handed to the browser.
  view.Setup("Bad", "file:///etc/passwd");
  // The handler is called directly. The list below still holds just the first address, which
  // proves that the file address was not opened.
  view.OnViewClicked();
  EXPECT_EQ(App().OpenedUrls(), std::vector<std::string>{"https://partner.example.com/p?x=1"});
}

TEST_F(PrivacyWidgetsTest, DataPrivacyButtonOpensTheAddressOrLogsTheFailure) {
  auto& button = engine::UiFactory::CreateRect(nullptr, "dataPrivacy", engine::UiLayout::At({0.5f, 0.5f}, {0, 0}, {300, 60}))
                     .AddComponent<OrvexDataPrivacyButton>();
  engine::LogCapture log;
  // Without an analytics service the request fails and the button comes back.
  ASSERT_TRUE(App().Click("dataPrivacy"));
  EXPECT_TRUE(button.interactable);
  EXPECT_TRUE(log.Contains("Failed to get data privacy url: no analytics service is available"));

  // Keeps the success callback so that the test decides when the answer arrives. The service
  // captures this local by reference, another reason to clear it before the test ends.
  OrvexDataPrivacyButton::Success pending;
  OrvexDataPrivacyButton::SetDataPrivacyUrlService(
      [&](OrvexDataPrivacyButton::Success onSuccess, OrvexDataPrivacyButton::Failure) { pending = onSuccess; });
  ASSERT_TRUE(App().Click("dataPrivacy"));
  EXPECT_FALSE(button.interactable);  // waiting for the service
  pending("https://privacy.example.com/me?token=secret");
  EXPECT_TRUE(button.interactable);
  EXPECT_EQ(App().OpenedUrls(), std::vector<std::string>{"https://privacy.example.com/me?token=secret"});
  EXPECT_TRUE(log.Contains("Received data privacy URL: https://privacy.example.com/me"));
  // The browser gets the full address, but the log must stop before the query, since the token
  // travels there.
  EXPECT_FALSE(log.Contains("secret"));

  OrvexDataPrivacyButton::SetDataPrivacyUrlService(
      [](OrvexDataPrivacyButton::Success, OrvexDataPrivacyButton::Failure onFailure) { onFailure("offline"); });
  // This service answers inside the call itself, so the failure is already logged on the next
  // line.
  button.OpenDataPrivacyUrl();
  EXPECT_TRUE(log.Contains("Failed to get data privacy url: offline"));
  OrvexDataPrivacyButton::SetDataPrivacyUrlService(nullptr);
}

TEST(NameTablesTest, Values) {
  // STREQ compares the characters, not the pointers, so the exact spelling counts, including mixed
  // case such as "adMob".
  EXPECT_STREQ(SocialLoginNetworks::VelmoraConnect, "velmora_connect");
  EXPECT_STREQ(SocialLoginNetworks::GooglePlayGames, "google_play_games");
  EXPECT_STREQ(AdNetworks::AdMob, "adMob");
  EXPECT_STREQ(ExternalPartners::DeltaDNA, "deltaDNA");
  EXPECT_STREQ(ExternalPartners::FacebookAppId, "facebookAppId");
  EXPECT_STREQ(ExternalPartners::GameAnalytics, "gameAnalytics");
}

}  // namespace
}  // namespace orvex::consenttest
