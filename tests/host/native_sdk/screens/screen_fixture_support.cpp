/*
 * Backs the screen tests with a fake host whose answers are fixed in advance. Building the fixture
 * registers the screen handlers, fills the content documents and runs one frame; a test may then
 * change the content, store or rolls before it invokes a handler by method name. The handler reads
 * everything through the fake context, which records replies and native calls but does not carry
 * them out. Tests must therefore set up store state themselves, and they judge the result by the
 * records, the widgets and the screens open in the overlay layer.
 */
#include "screen_fixture.h"

#include "host/native_sdk/screens/screen_installer.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens::testing {

const nlohmann::json& FakeContext::Content(const std::string& name) const {
  // The function returns a reference, so the value for an unknown name has to outlive the call. A
  // static null document does, and screens see it as missing content.
  static const nlohmann::json none;
  auto found = content.find(name);
  return found == content.end() ? none : found->second;
}

// A bound of 0 is answered first, which avoids a division by zero and leaves the queue untouched.
// Otherwise each call uses up one roll and reduces it to the range: 45 stays 45 for a bound of 60
// but becomes 5 for a bound of 20.
uint64_t FakeContext::Random(uint64_t bound) {
  if (bound == 0) return 0;
  if (rolls.empty()) return 0;
  const uint64_t roll = rolls.front();
  rolls.erase(rolls.begin());
  return roll % bound;
}

// Strings are stored as they are and other values through ToString. A null argument and the string
// "null" look the same in the record. The result is always true, so screens never meet a refused
// call here.
bool FakeContext::Call(const std::string& method, const bridge::JArgs& args) {
  RecordedCall call{method, {}};
  for (const bridge::JValue& arg : args) call.args.push_back(arg.IsNull() ? "null"
                                                   : arg.Type() == bridge::JType::String ? arg.AsString()
                                                                                          : arg.ToString());
  calls.push_back(std::move(call));
  return true;
}

std::vector<std::string> FakeContext::ReplyNames() const {
  std::vector<std::string> names;
  for (const auto& reply : replies) names.push_back(reply.first);
  return names;
}

// The app is declared before the context that refers to it, so both exist by the time this body
// runs. Tests can still replace single documents afterwards, because the handlers read content
// only when invoked.
ScreenTest::ScreenTest(engine::AppOptions options) : app_(std::move(options)) {
  InstallScreens(methods_);
  LoadTestContent();
  app_.RunFrame();
}

void ScreenTest::Invoke(const std::string& method, const bridge::JArgs& args) {
  const NativeMethods::Entry* entry = methods_.Find(method);
  // A fatal assertion leaves only this function, so the calling test carries on after an unknown
  // method. It still prevents the null entry from being used below.
  ASSERT_NE(entry, nullptr) << method;
  EXPECT_EQ(entry->runsOn, RunsOn::MainThread) << method;
  // The handler is called directly on the test's thread, and the frame after it lets the app
  // process what the screen has just built.
  entry->handler(context_, args);
  app_.RunFrame();
}

bool ScreenTest::IsOpen(const std::string& screenName) {
  return ScreenLayer::Of(app_).Find(screenName) != nullptr;
}

// The documents refer to one another by id: the rewards, wheel segments and offers below use
// currencies, items and a bundle defined in the catalogue. The tests compare exact names and
// amounts, so a changed value here has to be changed there too.
void ScreenTest::LoadTestContent() {
  context_.content["catalogue"] = nlohmann::json::parse(R"({
    "currencies": [{"id": 25, "displayName": "Stars"}, {"id": 28, "displayName": "Diamonds"}],
    "items": [{"id": 100077, "displayName": "Tappers"}, {"id": 100088, "displayName": "Skyhop Chest"}],
    "bundles": [{"id": 100100, "name": "Skyhop Chest", "displayName": "Skyhop Chest",
                 "prices": [{"currencyId": 25, "value": 100}], "items": [{"id": 100088, "type": "ITEM", "amount": 1}]}]})");
  context_.content["daily_bonus"] = nlohmann::json::parse(R"({"type": "native", "url": "", "days": [
    {"day": 1, "collectibles": [{"id": 25, "type": "CURRENCY", "amount": 20}]},
    {"day": 2, "collectibles": [{"id": 25, "type": "CURRENCY", "amount": 40}]},
    {"day": 3, "collectibles": [{"id": 100077, "type": "ITEM", "amount": 10}]},
    {"day": 4, "collectibles": [{"id": 28, "type": "CURRENCY", "amount": 3}]}]})");
  // The weights 40, 0 and 20 total 60, and the middle segment can never be drawn.
  context_.content["splash_screens"] = nlohmann::json::parse(R"({"splashScreens": [
    {"type": "shop", "title": "New in the shop", "message": "The Gold Plane earns five stars a gap.", "action": "shop",
     "payload": {"reason": "shop"}},
    {"type": "skyhopWheel", "title": "Prize wheel", "message": "Spin once a day.", "action": "wheel",
     "payload": {"reason": "wheel"}, "wheel": [
       {"id": 25, "type": "CURRENCY", "amount": 25, "weight": 40},
       {"id": 28, "type": "CURRENCY", "amount": 2, "weight": 0},
       {"id": 100077, "type": "ITEM", "amount": 15, "weight": 20}]}]})");
  // The end date lies 604800 seconds, exactly seven days, after the fixture's clock, so the event
  // is still running. Each tier starts where the previous one ends, which leaves no points without
  // a tier.
  context_.content["tiered_events"] = nlohmann::json::parse(R"({"tieredEvents": [
    {"id": 501, "name": "Star Race", "endDate": 1767225600, "tiers": [
      {"id": 1, "name": "Bronze", "entityTierStart": 0, "entityTierEnd": 50, "rewards": [{"id": 28, "type": "CURRENCY", "amount": 2}]},
      {"id": 2, "name": "Silver", "entityTierStart": 50, "entityTierEnd": 200, "rewards": [{"id": 100077, "type": "ITEM", "amount": 20}]},
      {"id": 3, "name": "Gold", "entityTierStart": 200, "entityTierEnd": 500, "rewards": [{"id": 100088, "type": "ITEM", "amount": 1}]}]}]})");
  context_.content["promotions"] = nlohmann::json::parse(R"({"promotions": [
    {"id": 7001, "label": "Chest sale", "maxPurchase": 3, "endDate": 4102444800,
     "affectedEntities": [{"id": 100100, "type": "BUNDLE"}], "extraEntities": [{"id": 28, "type": "CURRENCY", "amount": 2}],
     "priceOverride": [{"id": 25, "type": "CURRENCY", "amount": 60}]}]})");
  // The French policy has no settings, info or reject text, so a screen using it meets absent
  // members.
  context_.content["game_config"] = nlohmann::json::parse(R"({"androidSdkConfig": {"brannock": {
    "privacyPolicies": [
      {"locale": "en", "main": {"accept": "Accept", "rejectAll": "Reject all", "settings": "Choose", "topText": "Your privacy"},
       "settings": {"title": "Privacy settings", "save": "Save", "privacyPolicyUrl": "https://skyhop.example/privacy",
                    "partners": [{"name": "Velmora Ads", "url": "https://velmora.example/privacy"}]},
       "info": {"description": "Your choice has been saved.", "ok": "OK"}},
      {"locale": "fr", "main": {"accept": "Accepter", "topText": "Votre vie privée"}}],
    "ageGates": [
      {"locale": "en", "question": "How old are you?", "description": "We ask everyone.", "rejectMessage": "You must be # or older."},
      {"locale": "fr", "question": "Quel âge avez-vous ?", "description": "Nous demandons.", "rejectMessage": "# ans minimum."}]}}})");
}

}  // namespace host::screens::testing
