/*
 * Defines builders for gameplay events such as dialogues, crafted items, won matches and moved
 * pawns. A constructor fixes the event's wire name and stores the values the event requires; the
 * Add methods store optional ones and return the same builder, so calls can be chained. All values
 * pass through the base class's AddParameter, directly or by way of AddListParameter, so setting a
 * key twice throws DuplicateKeyError. The entry functions at the end create the builders, and an
 * event is sent only when the caller finishes with Track.
 */
#include "sdk/tracking/gameplay_events.h"

namespace orvex {

namespace {
using T = OrvexTracking;
}  // namespace

// ---- object states and dialogues -------------------------------------------------------------------
T::BaseObjectStateChanged::BaseObjectStateChanged(const Text& changedObject, const Text& status, const Text& reason)
    : BaseTracking(std::string("objectStateChanged")) {
  // An absent text still takes its key and travels as null. Adding "reason" again later throws,
  // even when the first value was absent.
  AddParameter("changedObject", changedObject);
  AddParameter("status", status);
  AddParameter("reason", reason);
}
// Takes one finished text, not a map or list. A caller with structured data has to write it out
// first, and it arrives as a string and not as nested JSON.
T::BaseObjectStateChanged& T::BaseObjectStateChanged::AddChangedProperties(const Text& changedProperties) {
  AddParameter("changedProperties", changedProperties);
  return *this;
}
// Returns the derived type, so this event's other adders can follow in the chain.
// AddCustomParameter and AddTransactionId return BaseTracking, so they belong at the end, just
// before Track.
T::BaseObjectStateChanged& T::BaseObjectStateChanged::AddOptionConditions(const Text& optionConditions) {
  AddParameter("optionConditions", optionConditions);
  return *this;
}
T::BaseObjectStateChanged& T::BaseObjectStateChanged::AddSituation(const Text& situation) {
  AddParameter("situation", situation);
  return *this;
}
T::BaseObjectStateChanged& T::BaseObjectStateChanged::AddAllChoiceResults(const Text& allChoiceResults) {
  AddParameter("allChoiceResults", allChoiceResults);
  return *this;
}
T::BaseObjectStateChanged& T::BaseObjectStateChanged::AddAllSelectedChoices(const Text& allSelectedChoices) {
  AddParameter("allSelectedChoices", allSelectedChoices);
  return *this;
}
T::BaseObjectStateChanged& T::BaseObjectStateChanged::AddInvolvedParties(const Text& involvedParties) {
  AddParameter("involvedParties", involvedParties);
  return *this;
}

T::BaseDialogueChosen::BaseDialogueChosen(const Text& name, const Text& choice, const Text& choiceType, bool hasToken,
                                          bool isPremiumChoice, bool isQuiz, bool isForced, bool isTimed)
    : BaseTracking(std::string("dialogueChosen")) {
  // Parameters keep the order in which they are added, so the required ones come first in the
  // event and optional ones follow in call order.
  AddParameter("name", name);
  AddParameter("choice", choice);
  AddParameter("choiceType", choiceType);
  // The five flags are plain bools in a row, so swapping two of them at a call still compiles and
  // sends them under the wrong keys.
  AddParameter("hasToken", hasToken);
  AddParameter("isPremiumChoice", isPremiumChoice);
  AddParameter("isQuiz", isQuiz);
  AddParameter("isForced", isForced);
  AddParameter("isTimed", isTimed);
}
// The number is stored as given, with no range check and no unit attached.
T::BaseDialogueChosen& T::BaseDialogueChosen::AddTime(int32_t time) {
  AddParameter("time", time);
  return *this;
}
T::BaseDialogueChosen& T::BaseDialogueChosen::AddIteration(int32_t iteration) {
  AddParameter("iteration", iteration);
  return *this;
}
// Stored as a JSON array: a list of "retry" and "skip" is sent as two array elements. The list is
// converted before the key is checked, so a second call does that work and then throws.
T::BaseDialogueChosen& T::BaseDialogueChosen::AddIterationReason(const std::vector<std::string>& iterationReason) {
  AddListParameter("iterationReason", iterationReason);
  return *this;
}

// Requires nothing, so unless the caller adds parameters the event carries only its name.
T::BaseGameObjectInteraction::BaseGameObjectInteraction() : BaseTracking(std::string("gameObjectInteraction")) {}

// ---- game results ----------------------------------------------------------------------------------
T::BaseGameResult::BaseGameResult() : BaseTracking(std::string("gameResult")) {}
// The item is optional for a game result, so it is set here and not in the constructor. For
// crafted, created and updated items the constructor already holds the "itemId" key.
T::BaseGameResult& T::BaseGameResult::AddItemId(const Text& itemId) {
  AddParameter("itemId", itemId);
  return *this;
}
T::BaseGameResult& T::BaseGameResult::AddItemType(const Text& itemType) {
  AddParameter("itemType", itemType);
  return *this;
}
T::BaseGameResult& T::BaseGameResult::AddLabel(const Text& label) {
  AddParameter("label", label);
  return *this;
}
T::BaseGameResult& T::BaseGameResult::AddMatchId(const Text& matchId) {
  AddParameter("matchId", matchId);
  return *this;
}

// ---- items and decks ---------------------------------------------------------------------------------
T::BaseItemCrafted::BaseItemCrafted(const Text& itemId) : BaseTracking(std::string("itemCrafted")) {
  AddParameter("itemId", itemId);
}
T::BaseItemCrafted& T::BaseItemCrafted::AddItemType(const Text& itemType) {
  AddParameter("itemType", itemType);
  return *this;
}

// Has the same parameters as itemCrafted; only the event name tells the two apart.
T::BaseItemCreated::BaseItemCreated(const Text& itemId) : BaseTracking(std::string("itemCreated")) {
  AddParameter("itemId", itemId);
}
T::BaseItemCreated& T::BaseItemCreated::AddItemType(const Text& itemType) {
  AddParameter("itemType", itemType);
  return *this;
}

// Both arguments are texts, so the compiler does not notice a swap: the content comes first, then
// the item id. BaseDeckUpdated uses the same order.
T::BaseItemUpdated::BaseItemUpdated(const Text& content, const Text& itemId) : BaseTracking(std::string("itemUpdated")) {
  AddParameter("content", content);
  AddParameter("itemId", itemId);
}
T::BaseItemUpdated& T::BaseItemUpdated::AddItemType(const Text& itemType) {
  AddParameter("itemType", itemType);
  return *this;
}

T::BaseDeckUpdated::BaseDeckUpdated(const Text& content, const Text& itemId) : BaseTracking(std::string("deckUpdated")) {
  AddParameter("content", content);
  AddParameter("itemId", itemId);
}
T::BaseDeckUpdated& T::BaseDeckUpdated::AddItemType(const Text& itemType) {
  AddParameter("itemType", itemType);
  return *this;
}
T::BaseDeckUpdated& T::BaseDeckUpdated::AddLabel(const Text& label) {
  AddParameter("label", label);
  return *this;
}

// ---- matches ---------------------------------------------------------------------------------------------
T::BaseMatchWon::BaseMatchWon() : BaseTracking(std::string("matchWon")) {}
T::BaseMatchWon& T::BaseMatchWon::AddMatchId(const Text& matchId) {
  AddParameter("matchId", matchId);
  return *this;
}
T::BaseMatchWon& T::BaseMatchWon::AddItemId(const Text& itemId) {
  AddParameter("itemId", itemId);
  return *this;
}
// Takes a list here, while the other builders in this code take a single text under the same key.
// Whoever reads "itemType" must expect an array for matchWon and a string or null elsewhere.
T::BaseMatchWon& T::BaseMatchWon::AddItemType(const std::vector<std::string>& itemType) {
  AddListParameter("itemType", itemType);
  return *this;
}
T::BaseMatchWon& T::BaseMatchWon::AddLabel(const Text& label) {
  AddParameter("label", label);
  return *this;
}

// ---- pawns, leagues, timed actions ---------------------------------------------------------------------------
T::BasePawnMoved::BasePawnMoved(const Text& name) : BaseTracking(std::string("pawnMoved")) { AddParameter("name", name); }
T::BasePawnMoved& T::BasePawnMoved::AddReason(const Text& reason) {
  AddParameter("reason", reason);
  return *this;
}
// Sent as text, as is the energy below, so a caller with a number has to format it first.
T::BasePawnMoved& T::BasePawnMoved::AddDelta(const Text& delta) {
  AddParameter("delta", delta);
  return *this;
}
T::BasePawnMoved& T::BasePawnMoved::AddEnergy(const Text& energy) {
  AddParameter("energy", energy);
  return *this;
}
T::BasePawnMoved& T::BasePawnMoved::AddKind(const Text& kind) {
  AddParameter("kind", kind);
  return *this;
}
T::BasePawnMoved& T::BasePawnMoved::AddLocation(const Text& location) {
  AddParameter("location", location);
  return *this;
}
T::BasePawnMoved& T::BasePawnMoved::AddRarity(const Text& rarity) {
  AddParameter("rarity", rarity);
  return *this;
}
T::BasePawnMoved& T::BasePawnMoved::AddLabel(const Text& label) {
  AddParameter("label", label);
  return *this;
}

T::BasePlayerLeagueChanged::BasePlayerLeagueChanged() : BaseTracking(std::string("playerLeagueChanged")) {}

// The action's name is the only required value. What it acts on, its duration and its multiplier
// are added separately, and an adder that is not called leaves its key out of the event entirely.
T::BaseTimedAction::BaseTimedAction(const Text& timedAction) : BaseTracking(std::string("timedAction")) {
  AddParameter("timedAction", timedAction);
}
T::BaseTimedAction& T::BaseTimedAction::AddLabel(const Text& label) {
  AddParameter("label", label);
  return *this;
}
T::BaseTimedAction& T::BaseTimedAction::AddTimedObject(const Text& timedObject) {
  AddParameter("timedObject", timedObject);
  return *this;
}
// A whole number, stored unchecked: zero and negative values are sent as they are.
T::BaseTimedAction& T::BaseTimedAction::AddTimeToFinish(int32_t timeToFinish) {
  AddParameter("timeToFinish", timeToFinish);
  return *this;
}
// Stored as a float and not as text, so it is sent as a JSON number.
T::BaseTimedAction& T::BaseTimedAction::AddEffectMultiplier(float effectMultiplier) {
  AddParameter("effectMultiplier", effectMultiplier);
  return *this;
}

// ---- entries -------------------------------------------------------------------------------------------------
T::BaseObjectStateChanged T::ObjectStateChanged(const Text& changedObject, const Text& status, const Text& reason) {
  return BaseObjectStateChanged(changedObject, status, reason);
}
// Passes the arguments on by position, so this list, the constructor's and the call below must
// keep the same order; a mismatch among the texts or among the flags would still compile.
T::BaseDialogueChosen T::DialogueChosen(const Text& name, const Text& choice, const Text& choiceType, bool hasToken,
                                        bool isPremiumChoice, bool isQuiz, bool isForced, bool isTimed) {
  return BaseDialogueChosen(name, choice, choiceType, hasToken, isPremiumChoice, isQuiz, isForced, isTimed);
}
// Entries without arguments return a builder with no required values; those that take arguments
// pass them straight to the constructor, which stores them before the caller can add anything.
T::BaseGameObjectInteraction T::GameObjectInteraction() { return BaseGameObjectInteraction(); }
T::BaseGameResult T::GameResult() { return BaseGameResult(); }
T::BaseItemCrafted T::ItemCrafted(const Text& itemId) { return BaseItemCrafted(itemId); }
T::BaseItemCreated T::ItemCreated(const Text& itemId) { return BaseItemCreated(itemId); }
T::BaseItemUpdated T::ItemUpdated(const Text& content, const Text& itemId) { return BaseItemUpdated(content, itemId); }
T::BaseDeckUpdated T::DeckUpdated(const Text& content, const Text& itemId) { return BaseDeckUpdated(content, itemId); }
T::BaseMatchComplete T::MatchComplete() { return BaseMatchComplete(); }
T::BaseMatchLost T::MatchLost() { return BaseMatchLost(); }
T::BaseMatchTie T::MatchTie() { return BaseMatchTie(); }
T::BaseMatchWon T::MatchWon() { return BaseMatchWon(); }
T::BasePawnMoved T::PawnMoved(const Text& name) { return BasePawnMoved(name); }
T::BasePlayerLeagueChanged T::PlayerLeagueChanged() { return BasePlayerLeagueChanged(); }
T::BaseTimedAction T::TimedAction(const Text& timedAction) { return BaseTimedAction(timedAction); }

}  // namespace orvex
