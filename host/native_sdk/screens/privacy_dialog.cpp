/*
 * Builds the consent dialog and the settings page from one set of texts and turns button presses
 * into a single privacy value. Show opens the screen, builds all three cards on it and then leaves
 * one active. The button handlers share one DialogState through a shared_ptr, and every answer
 * passes through Consent or SaveSettings, where the first one wins. The screen reference must be
 * stored before the cards are built, because the builders dereference it.
 */
#include "host/native_sdk/screens/privacy_dialog.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "host/native_sdk/screens/consent_texts.h"
#include "host/native_sdk/screens/screen_kit.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {
namespace {

using Json = nlohmann::ordered_json;

// Upper limit for the main card's text area; with it the card comes to 104 + 380 + 10 + 44 + 12 +
// 66 + 30 = 646 high.
constexpr float kMainBodyHeight = 380;

// A text-only button (a link in the dialog's body).
engine::Button& Link(engine::GameObject& parent, const std::string& name, const std::string& caption,
                     const engine::UiLayout& layout, std::function<void()> onClick,
                     engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
  engine::Button& button = engine::UiFactory::CreateButton(&parent, name, {}, layout);
  button.color = engine::Color::Clear();
  ScreenKit::Text(button.GetGameObject(), "Text", caption, engine::UiLayout::Fill(2), 22, colors::kLink, true,
                  alignment);
  // An empty std::function throws when called, so it is not registered as a listener.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

// The state of one open dialog, shared by its buttons.
struct DialogState {
  // Not owned: the layer has to outlive the dialog, since Close calls through this pointer.
  ScreenLayer* layer = nullptr;
  PrivacyDialogOptions options;
  engine::Ref<engine::GameObject> screen;
  engine::Ref<engine::GameObject> mainCard, settingsCard, infoCard;
  engine::Ref<engine::Toggle> contentToggle, adsToggle;
  // Set by the first answer and never reset, so a second press on any answering button reports
  // nothing.
  bool answered = false;

  // Activates the given card and deactivates the other two; passing null hides them all. Cards
  // that no longer resolve are skipped.
  void ShowCard(engine::GameObject* card) {
    for (engine::GameObject* each : {mainCard.Get(), settingsCard.Get(), infoCard.Get()}) {
      if (each) each->SetActive(each == card);
    }
  }
  bool SettingsShown() const { return settingsCard && settingsCard->ActiveSelf(); }
  // Does nothing when the screen is gone or already inactive, so repeated calls close it once.
  void Close() {
    if (engine::GameObject* s = screen.Get(); s && s->ActiveSelf()) layer->Close(*s);
  }
  // Links with no address, or a dialog without an openUrl handler, simply do nothing.
  void Open(const std::string& url) {
    if (!url.empty() && options.openUrl) options.openUrl(url);
  }
  // Closes first and reports second, so onConsent runs after the layer has been told to close the
  // screen.
  void Consent(int value) {
    if (answered) return;
    answered = true;
    Close();
    if (options.onConsent) options.onConsent(value);
  }
  // Reports first and then picks the next view. With nothing stored (-1), saving 0 counts as a
  // change and shows the info card; with 3 stored, saving 3 closes at once.
  void SaveSettings(int value) {
    if (answered) return;
    answered = true;
    const bool changed = value != options.storedValue;
    if (options.onSettingsSaved) options.onSettingsSaved(value, changed);
    if (changed && infoCard) {
      ShowCard(infoCard.Get());
    } else {
      Close();
    }
  }
  // A toggle that no longer resolves counts as off. Both on gives 1 + 2 = 3.
  int SwitchValue() const {
    return PrivacyDialog::ValueOf(contentToggle && contentToggle->IsOn(), adsToggle && adsToggle->IsOn());
  }
};

// `state` and `shared` are the same object: the reference serves the building code, while the
// handlers copy the shared_ptr to keep the state alive as long as they exist.
void BuildMain(DialogState& state, const std::shared_ptr<DialogState>& shared) {
  const PrivacyTexts& t = state.options.texts;
  engine::GameObject& card = ScreenKit::Card(*state.screen, {940, 640}, {0, 0}, "privacyMain");
  state.mainCard = card;
  ScreenKit::Header(card, "privacyMainTitle", t.topText);
  engine::ScrollView& body = ScreenKit::Scroll(card, "privacyMainText", Band(104, kMainBodyHeight, 40), 0);
  const float textHeight = ScreenKit::Paragraphs(body, {{"privacyDescription", t.description},
                                                        {"privacyProvideGame", t.provideGame},
                                                        {"privacyUnderstandHow", t.understandHow},
                                                        {"privacyPersonalizedContent", t.personalizedContent},
                                                        {"privacyAcceptConsent", t.acceptConsent},
                                                        {"privacyNote", t.note}},
                                                 8, 22);
  // Short texts get a shorter card; long ones scroll.
  const float bodyHeight = std::clamp(textHeight, 120.0f, kMainBodyHeight);
  // The card was created at a provisional height; now that the text is measured, body and card are
  // resized together. A text of 200 gives a card of 104 + 200 + 10 + 44 + 12 + 66 + 30 = 466, and
  // anything under 120 still gets 386.
  body.GetRectTransform().sizeDelta.y = bodyHeight;
  engine::RectTransform::Of(card).sizeDelta.y = 104 + bodyHeight + 10 + 44 + 12 + 66 + 30;
  // Sits 10 below the resized body; the 10 and the 44 are the same terms as in the card height
  // above, so they must change together.
  Link(card, "privacyPolicyLinkButton", t.privacyPolicy, TopCentre(104 + bodyHeight + 10, {420, 44}),
       [shared] { shared->Open(shared->options.texts.privacyPolicyUrl); });
  // The 30 and 66 passed after the buttons also appear in the card height sum; keep them equal.
  ScreenKit::ButtonRow(card,
                       {{"privacySettingsButton", t.settings, ButtonRole::Neutral,
                         [shared] { shared->ShowCard(shared->settingsCard.Get()); }},
                        {"privacyRejectAllButton", t.rejectAll, ButtonRole::Secondary, [shared] { shared->Consent(0); }},
                        {"privacyAcceptButton", t.accept, ButtonRole::Primary, [shared] { shared->Consent(3); }}},
                       30, 66, 270);
}

// Builds the same card for both flows. settingsOnly decides whether there is a Back button, and
// whether the two answering buttons go to SaveSettings or to Consent.
void BuildSettings(DialogState& state, const std::shared_ptr<DialogState>& shared) {
  const PrivacyTexts& t = state.options.texts;
  const bool settingsOnly = state.options.settingsOnly;
  engine::GameObject& card = ScreenKit::Card(*state.screen, {1000, 660}, {0, 0}, "privacySettings");
  state.settingsCard = card;
  ScreenKit::Header(card, "privacySettingsTitle", t.title);

  const int stored = state.options.storedValue;
  // Width of one switch tile: 1000 less two margins of 36 and a gap of 20, halved, is 454. The
  // second tile then starts at 36 + 454 + 20 = 510 and ends at 964, which is 36 from the card's
  // edge.
  const float half = (1000 - 2 * 36 - 20) / 2.0f;
  auto switchRow = [&](const std::string& name, const std::string& caption, bool on, float x) -> engine::Toggle& {
    engine::GameObject& tile = ScreenKit::Tile(card, name + "Row", TopLeft({x, 102}, {half, 64})).GetGameObject();
    return ScreenKit::Switch(tile, name, caption, on, engine::UiLayout::Fill(10));
  };
  // Both switches start from the stored value: 2 gives content off and ads on, -1 gives both off.
  state.contentToggle = switchRow("privacyContentToggle", t.personalisedContent, PrivacyDialog::HasContent(stored), 36);
  state.adsToggle = switchRow("privacyAdsToggle", t.personalisedAds, PrivacyDialog::HasAds(stored), 36 + half + 20);

  engine::ScrollView& body = ScreenKit::Scroll(card, "privacySettingsText", Band(180, 370, 36), 0);
  // y is the running offset inside the scroll content. It starts at the height the paragraphs
  // used, and each row added below moves it on.
  float y = ScreenKit::Paragraphs(body, {{"privacyRemember", t.rememberSettings},
                                         {"privacySettingsUnderstandHow", t.settingsUnderstandHow},
                                         {"privacySocialMedia", t.socialMedia},
                                         {"privacySettingsDescription", t.settingsDescription},
                                         {"privacyCoreTitle", t.coreFunctionalitiesTitle, true},
                                         {"privacyCore", t.coreFunctionalities},
                                         {"privacyAnalyticsTitle", t.analyticsTitle, true},
                                         {"privacyAnalytics", t.analytics},
                                         {"privacyContentTitle", t.personalisedContentTitle, true},
                                         {"privacyContent", t.personalContent},
                                         {"privacyNoteConsent", t.noteConsent},
                                         {"privacyPersonalData", t.personalData}},
                                  8, 21);
  engine::GameObject& content = *body.Content();
  // Leaves 8 on either side, matching the x offset of the rows.
  const float width = body.GetRectTransform().Size().x - 16;
  for (std::size_t i = 0; i < t.partners.size(); ++i) {
    const PrivacyTexts::Partner& partner = t.partners[i];
    engine::Button& row = engine::UiFactory::CreateButton(&content, "privacyPartner" + std::to_string(i), {},
                                                          TopLeft({8, y}, {width, 52}));
    row.color = colors::kTile;
    row.cornerRadius = 10;
    // Name and address share the row without overlapping: at a width of 900 the name spans 16 to
    // 376 and the address 378 to 882.
    ScreenKit::Text(row.GetGameObject(), "partnerName", partner.name, TopLeft({16, 6}, {width * 0.4f, 40}), 21,
                    colors::kTitle, true, engine::TextAlignment::MiddleLeft);
    ScreenKit::Text(row.GetGameObject(), "partnerUrl", partner.url, TopLeft({width * 0.42f, 6}, {width * 0.56f, 40}),
                    19, colors::kLink, false, engine::TextAlignment::MiddleRight);
    // The handler keeps its own copy of the address, so it does not depend on the loop's
    // reference.
    row.onClick.AddListener([shared, url = partner.url] { shared->Open(url); });
    // A row is 52 high, which leaves a gap of 8 before the next.
    y += 60;
  }
  // An empty caption removes the link and its space; an empty address keeps the link but makes it
  // do nothing.
  if (!t.learnMore.empty()) {
    Link(content, "privacyLearnMoreButton", t.learnMore, TopLeft({8, y}, {width, 44}),
         [shared] { shared->Open(shared->options.texts.learnMoreUrl); }, engine::TextAlignment::MiddleLeft);
    y += 52;
  }
  // Has to come after the last row, since y is only now the full content height. Two partners and
  // the link add 2 * 60 + 52 = 172 to the paragraphs.
  body.SetContentSize({body.GetRectTransform().Size().x, y});

  std::vector<ButtonSpec> buttons;
  // The settings page never shows the main card, so it gets no way back to it.
  if (!settingsOnly) {
    buttons.push_back({"privacyBackButton", t.back, ButtonRole::Neutral,
                       [shared] { shared->ShowCard(shared->mainCard.Get()); }});
  }
  buttons.push_back({"privacyPolicyButton", t.settingsPrivacyPolicy, ButtonRole::Neutral,
                     [shared] { shared->Open(shared->options.texts.privacyPolicyUrl); }});
  // The reported value is a fixed 0 and is not read from the switches; they are turned off so that
  // the card agrees with it.
  buttons.push_back({"privacySettingsRejectAllButton", t.settingsRejectAll, ButtonRole::Secondary, [shared] {
                       if (shared->contentToggle) shared->contentToggle->SetIsOn(false);
                       if (shared->adsToggle) shared->adsToggle->SetIsOn(false);
                       if (shared->options.settingsOnly) {
                         shared->SaveSettings(0);
                       } else {
                         shared->Consent(0);
                       }
                     }});
  buttons.push_back({"privacySaveButton", t.save, ButtonRole::Primary, [shared] {
                       // Read at the moment of the press, so it reflects whatever the player last
                       // set.
                       const int value = shared->SwitchValue();
                       if (shared->options.settingsOnly) {
                         shared->SaveSettings(value);
                       } else {
                         shared->Consent(value);
                       }
                     }});
  ScreenKit::ButtonRow(card, buttons, 28, 64, 240, 30);
}

// Reached only from SaveSettings after a changed value. The answer has been reported by then, so
// OK merely closes the screen.
void BuildInfo(DialogState& state, const std::shared_ptr<DialogState>& shared) {
  const PrivacyTexts& t = state.options.texts;
  engine::GameObject& card = ScreenKit::Card(*state.screen, {700, 330}, {0, 0}, "privacyInfo");
  state.infoCard = card;
  ScreenKit::Header(card, "privacyInfoTitle", t.title);
  ScreenKit::Text(card, "privacyInfoText", t.infoDescription, Band(108, 110, 44), 25);
  ScreenKit::ButtonRow(card, {{"privacyInfoOkButton", t.infoOk, ButtonRole::Primary, [shared] { shared->Close(); }}}, 28,
                       64, 240);
}

}  // namespace

// Each text is looked up with a wording to fall back on. The main group is read before the
// settings group, because two settings captions fall back to main ones.
PrivacyTexts PrivacyTexts::From(const Json& entry) {
  auto main = [&](const char* key, std::string_view fallback) { return ConsentTexts::Text(entry, "main", key, fallback); };
  auto settings = [&](const char* key, std::string_view fallback) {
    return ConsentTexts::Text(entry, "settings", key, fallback);
  };
  PrivacyTexts t;
  t.topText = main("topText", "Your privacy matters");
  t.description = main("description", "");
  t.provideGame = main("provideGame", "We use data from your device to provide the game, keep it running smoothly and fix problems.");
  t.understandHow = main("understandHow", "It also helps us understand how the game is played, so we can make it better.");
  t.personalizedContent = main("personalizedContent", "With your consent, we and our partners use it to show you personalised content and adverts.");
  t.acceptConsent = main("acceptConsent", "Tap Accept to agree, or choose what you allow in the settings. You can change your choice at any time in the game's settings.");
  t.note = main("note", "");
  t.privacyPolicy = main("privacyPolicy", "Privacy policy");
  t.accept = main("accept", "Accept");
  t.rejectAll = main("rejectAll", "Reject all");
  t.settings = main("settings", "Settings");

  // Also serves as the heading of the info card.
  t.title = settings("title", "Privacy settings");
  t.personalisedContent = settings("personalisedContent", "Personalised content");
  t.personalisedAds = settings("personalisedAds", "Personalised ads");
  t.rememberSettings = settings("rememberSettings", "We remember your choice on this device.");
  // The settings group reuses key names of the main group, such as understandHow, description and
  // rejectAll, so the group passed to the lookup is what tells them apart.
  t.settingsUnderstandHow = settings("understandHow", "");
  t.socialMedia = settings("socialMedia", "");
  t.settingsDescription = settings("description", "");
  t.learnMore = settings("learnMore", "Learn more");
  t.learnMoreUrl = settings("learnMoreUrl", "");
  t.privacyPolicyUrl = settings("privacyPolicyUrl", "");
  // Falls back to the main card's caption, which must already be filled in here; a configuration
  // that translates only the main one gets the same wording on both cards.
  t.settingsPrivacyPolicy = settings("privacyPolicy", t.privacyPolicy);
  t.save = settings("save", "Save");
  t.settingsRejectAll = settings("rejectAll", t.rejectAll);
  t.coreFunctionalitiesTitle = settings("coreFunctionalitiesTitle", "");
  t.coreFunctionalities = settings("coreFunctionalities", "");
  t.analyticsTitle = settings("analyticsTitle", "");
  t.analytics = settings("analytics", "");
  t.personalisedContentTitle = settings("personalisedContentTitle", "");
  t.personalContent = settings("personalContent", "");
  t.noteConsent = settings("noteConsent", "");
  t.personalData = settings("personalData", "");
  // Each level is checked before going deeper, so an entry without a settings object or a partners
  // array just leaves the list empty.
  if (entry.is_object()) {
    auto group = entry.find("settings");
    if (group != entry.end() && group->is_object()) {
      auto partners = group->find("partners");
      if (partners != group->end() && partners->is_array()) {
        for (const Json& partner : *partners) {
          const std::string name = ConsentTexts::Text(partner, "name", "");
          // A partner without a name is left out, while one without an address stays and its row
          // does nothing when pressed.
          if (name.empty()) continue;
          t.partners.push_back({name, ConsentTexts::Text(partner, "url", "")});
        }
      }
    }
  }
  t.infoDescription = ConsentTexts::Text(entry, "info", "description", "Your privacy settings have been saved.");
  t.infoOk = ConsentTexts::Text(entry, "info", "ok", "OK");
  return t;
}

// Each flag has its own bit, so HasContent and HasAds can undo the sum: ads alone gives 2, for
// which HasAds is true and HasContent false.
int PrivacyDialog::ValueOf(bool personalisedContent, bool personalisedAds) {
  return (personalisedContent ? 1 : 0) + (personalisedAds ? 2 : 0);
}

engine::GameObject& PrivacyDialog::Show(ScreenLayer& layer, PrivacyDialogOptions options) {
  auto state = std::make_shared<DialogState>();
  state->layer = &layer;
  // The options are moved from here on; read them through the state.
  state->options = std::move(options);
  std::weak_ptr<DialogState> weak = state;
  engine::GameObject& screen = layer.Open(kScreenName, [weak] {
    auto s = weak.lock();
    if (!s) return;
    // On the settings page the back key closes from either the settings or the info card, and no
    // callback runs.
    if (s->options.settingsOnly) {
      s->Close();
    } else if (s->SettingsShown()) {
      s->ShowCard(s->mainCard.Get());
    }
  });
  // Must precede the three builders, which dereference it to attach their cards.
  state->screen = screen;
  BuildMain(*state, state);
  BuildSettings(*state, state);
  BuildInfo(*state, state);
  // Runs after all cards exist, so that it can switch off the two that should not be visible at
  // the start.
  state->ShowCard(state->options.settingsOnly ? state->settingsCard.Get() : state->mainCard.Get());
  // The buttons hold the state; the back action only looks at it.
  return screen;
}

}  // namespace host::screens
