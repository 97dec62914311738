/*
 * Supplies the configuration the consent tests serve and the fixture's readers for what the app
 * did. The readers work on a copy of the runtime's recorded calls: they drop attempts that were
 * refused and repeated, and CallsOf turns the arguments of the rest into JSON so that tests can
 * compare them with literals. PrivacyChanges builds on CallsOf and unpacks the event maps. Label
 * texts come from the live scene instead, so they show the state at the moment of asking.
 */
#include "tests/sdk/privacy/consent_test_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace orvex::consenttest {

// Tests edit this object by position, so the English entry has to stay at index 0 of both
// "privacyPolicies" and "ageGates". The gaps are used too: German has no "settings" and Dutch only
// "info", which lets tests tell a screen that follows the device language from one that stays
// English. There is only an Android section; tests that need an iOS one move it.
Json ConsentConfiguration() {
  return Json::parse(R"json({"gameName": "Skyhop Plane", "androidSdkConfig": {"brannock": {"privacyPolicies": [{"locale": "en", "main": {"accept": "Accept", "rejectAll": "Reject all", "settings": "Settings", "description": "We use your data to run the game and show you offers.", "topText": "Your privacy matters", "provideGame": "We process some data to provide the game: your progress, purchases and settings are kept on our servers.", "understandHow": "We also want to understand how you play so we can improve Skyhop Plane.", "personalizedContent": "With your consent we personalise content and adverts for you.", "acceptConsent": "Tap Accept to agree to all of this, or open Settings to choose.", "note": "You can change your choice at any time in the game's settings.", "privacyPolicy": "Read our privacy policy for the details."}, "settings": {"privacyPolicyUrl": "https://skyhop.example.com/privacy", "save": "Save", "rejectAll": "Reject all", "title": "Privacy settings", "personalisedContent": "Personalised content", "personalisedAds": "Personalised ads", "rememberSettings": "We remember your choice on this device.", "understandHow": "Analytics help us understand how the game is played.", "socialMedia": "Social features share only what you choose.", "description": "Choose what you allow us to do with your data.", "learnMore": "Learn more", "learnMoreUrl": "https://skyhop.example.com/privacy/more", "partners": [{"name": "Velmora Ads", "url": "https://velmora.example.com/privacy"}, {"name": "Orvex Analytics", "url": "https://orvex.example.com/privacy"}], "coreFunctionalitiesTitle": "Core functionalities", "coreFunctionalities": "Needed to run the game: saving progress, purchases and fair play. Always on.", "analyticsTitle": "Personalised ads", "analytics": "Adverts chosen for you from what you do in the game.", "personalisedContentTitle": "Personalised content", "personalContent": "Offers and events chosen for you.", "noteConsent": "Your choice applies to this device.", "personalData": "We never sell your personal data.", "privacyPolicy": "Privacy policy"}, "info": {"description": "Your privacy settings were saved. Some changes take effect the next time you start the game.", "ok": "OK"}, "ads": {"title": "Ads", "personalisedAds": "Personalised ads", "description": "Choose your ads.", "save": "Save"}}, {"locale": "de", "main": {"accept": "Akzeptieren", "topText": "Deutsch"}, "info": {"description": "Deine Einstellungen wurden gespeichert.", "ok": "OK"}}, {"locale": "nl", "info": {"description": "Je instellingen zijn opgeslagen.", "ok": "Oké"}}], "ageGates": [{"locale": "en", "question": "How old are you?", "description": "We ask your age so that the game can follow the rules for young players. Your answer is kept on this device.", "rejectMessage": "Sorry, you must be at least # years old to play."}, {"locale": "de", "question": "Wie alt bist du?", "description": "Wir fragen nach deinem Alter.", "rejectMessage": "Du musst mindestens # Jahre alt sein."}]}}})json");
}

namespace {

// Keeps the type of each argument, so that a recorded false matches a JSON false and not the text
// "false". Kinds without a JSON counterpart here fall back to their text form.
Json ToJson(const bridge::JValue& value) {
  switch (value.Type()) {
    case bridge::JType::Null: return nullptr;
    case bridge::JType::Bool: return value.AsBool();
    case bridge::JType::Int: return value.AsInt();
    case bridge::JType::Long: return value.AsLong();
    case bridge::JType::Double: return value.AsDouble();
    case bridge::JType::String: return value.AsString();
    default: return value.ToString();
  }
}

}  // namespace

// A refused call is recognised by its neighbour: it asked for a result, and the very next record
// is the same method without asking. Recorded as init (asked), init (not asked), trackEvent, the
// list becomes init, trackEvent. The last record has no successor and so always counts.
std::vector<std::string> ConsentFixture::NativeCalls() const {
  std::vector<std::string> names;
  const std::vector<bridge::RecordedCall> calls = java_->Calls();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const bool refused = calls[i].ResultAsked() && i + 1 < calls.size() && calls[i + 1].method == calls[i].method &&
                         !calls[i + 1].ResultAsked();
    if (!refused) names.push_back(calls[i].method);
  }
  return names;
}

// The refusal check looks at the next record of the full list, so it has to happen before other
// methods are filtered out. Otherwise two separate calls with something between them could look
// like one attempt and its repeat.
std::vector<Json> ConsentFixture::CallsOf(const std::string& method) const {
  std::vector<Json> out;
  const std::vector<bridge::RecordedCall> calls = java_->Calls();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].method != method) continue;
    const bool refused = calls[i].ResultAsked() && i + 1 < calls.size() && calls[i + 1].method == method &&
                         !calls[i + 1].ResultAsked();
    if (refused) continue;
    // Created as an array explicitly, so that a call without arguments gives [] and not null.
    Json args = Json::array();
    for (const bridge::JValue& arg : calls[i].args) args.push_back(ToJson(arg));
    out.push_back(args);
  }
  return out;
}

// The event map travels as JSON text in the second argument and is parsed back here. Json keeps
// its keys in order and compares them in order, so expected maps must list their keys in the order
// the SDK writes them.
std::vector<Json> ConsentFixture::PrivacyChanges() const {
  std::vector<Json> out;
  for (const Json& args : CallsOf("trackEvent")) {
    // The size check comes first, since other events may carry a different number of arguments.
    if (args.size() == 2 && args[0] == "privacyChanged") out.push_back(Json::parse(args[1].get<std::string>()));
  }
  return out;
}

// Inactive objects are searched as well, so the text of a hidden panel can be read. An empty
// result means the label exists but holds nothing; "<missing>" means there is no such object or no
// label on it.
std::string ConsentFixture::TextOf(const std::string& name) {
  engine::GameObject* object = app_->GetScene().Find(name, true);
  if (object == nullptr) return "<missing>";
  auto* label = object->GetComponentInChildren<engine::TextLabel>(true);
  return label ? label->text : "<missing>";
}

}  // namespace orvex::consenttest
