#pragma once
// Gameplay events: object states and interactions, dialogue choices, game
// and match results, crafted and updated items and decks, pawn moves,
// leagues and timed actions. Setters add one key each (string values unless
// noted) and throw DuplicateKeyError when the key is already set.

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/tracking/base_tracking.h"

namespace orvex {

/// "objectStateChanged": "changedObject", "status", "reason".
class OrvexTracking::BaseObjectStateChanged : public OrvexTracking::BaseTracking {
 public:
  BaseObjectStateChanged(const Text& changedObject, const Text& status, const Text& reason);
  /// "changedProperties".
  BaseObjectStateChanged& AddChangedProperties(const Text& changedProperties);
  /// "optionConditions".
  BaseObjectStateChanged& AddOptionConditions(const Text& optionConditions);
  /// "situation".
  BaseObjectStateChanged& AddSituation(const Text& situation);
  /// "allChoiceResults".
  BaseObjectStateChanged& AddAllChoiceResults(const Text& allChoiceResults);
  /// "allSelectedChoices".
  BaseObjectStateChanged& AddAllSelectedChoices(const Text& allSelectedChoices);
  /// "involvedParties".
  BaseObjectStateChanged& AddInvolvedParties(const Text& involvedParties);
};

/// "dialogueChosen": "name", "choice", "choiceType", "hasToken",
/// "isPremiumChoice", "isQuiz", "isForced", "isTimed" (bools).
class OrvexTracking::BaseDialogueChosen : public OrvexTracking::BaseTracking {
 public:
  BaseDialogueChosen(const Text& name, const Text& choice, const Text& choiceType, bool hasToken,
                     bool isPremiumChoice, bool isQuiz, bool isForced, bool isTimed);
  /// "time" (int).
  BaseDialogueChosen& AddTime(int32_t time);
  /// "iteration" (int).
  BaseDialogueChosen& AddIteration(int32_t iteration);
  /// "iterationReason": a JSON array of strings.
  BaseDialogueChosen& AddIterationReason(const std::vector<std::string>& iterationReason);
};

/// "gameObjectInteraction".
class OrvexTracking::BaseGameObjectInteraction : public OrvexTracking::BaseTracking {
 public:
  BaseGameObjectInteraction();
};

/// "gameResult".
class OrvexTracking::BaseGameResult : public OrvexTracking::BaseTracking {
 public:
  BaseGameResult();
  /// "itemId".
  BaseGameResult& AddItemId(const Text& itemId);
  /// "itemType".
  BaseGameResult& AddItemType(const Text& itemType);
  /// "label".
  BaseGameResult& AddLabel(const Text& label);
  /// "matchId".
  BaseGameResult& AddMatchId(const Text& matchId);
};

/// "itemCrafted": "itemId".
class OrvexTracking::BaseItemCrafted : public OrvexTracking::BaseTracking {
 public:
  explicit BaseItemCrafted(const Text& itemId);
  /// "itemType".
  BaseItemCrafted& AddItemType(const Text& itemType);
};

/// "itemCreated": "itemId".
class OrvexTracking::BaseItemCreated : public OrvexTracking::BaseTracking {
 public:
  explicit BaseItemCreated(const Text& itemId);
  /// "itemType".
  BaseItemCreated& AddItemType(const Text& itemType);
};

/// "itemUpdated": "content", "itemId".
class OrvexTracking::BaseItemUpdated : public OrvexTracking::BaseTracking {
 public:
  BaseItemUpdated(const Text& content, const Text& itemId);
  /// "itemType".
  BaseItemUpdated& AddItemType(const Text& itemType);
};

/// "deckUpdated": "content", "itemId".
class OrvexTracking::BaseDeckUpdated : public OrvexTracking::BaseTracking {
 public:
  BaseDeckUpdated(const Text& content, const Text& itemId);
  /// "itemType".
  BaseDeckUpdated& AddItemType(const Text& itemType);
  /// "label".
  BaseDeckUpdated& AddLabel(const Text& label);
};

/// The four optional setters of the match-complete, -lost and -tie events.
template <class Self>
class MatchResultSetters : public OrvexTracking::BaseTracking {
 public:
  using Text = OrvexTracking::Text;
  /// "matchId".
  Self& AddMatchId(const Text& matchId) { return Set("matchId", matchId); }
  /// "itemId".
  Self& AddItemId(const Text& itemId) { return Set("itemId", itemId); }
  /// "itemType".
  Self& AddItemType(const Text& itemType) { return Set("itemType", itemType); }
  /// "label".
  Self& AddLabel(const Text& label) { return Set("label", label); }

 protected:
  explicit MatchResultSetters(const char* eventName) : BaseTracking(std::string(eventName)) {}

 private:
  Self& Set(const char* key, DictValue value) {
    this->AddParameter(key, std::move(value));
    return static_cast<Self&>(*this);
  }
};

/// "matchComplete".
class OrvexTracking::BaseMatchComplete : public MatchResultSetters<OrvexTracking::BaseMatchComplete> {
 public:
  BaseMatchComplete() : MatchResultSetters("matchComplete") {}
};

/// "matchLost".
class OrvexTracking::BaseMatchLost : public MatchResultSetters<OrvexTracking::BaseMatchLost> {
 public:
  BaseMatchLost() : MatchResultSetters("matchLost") {}
};

/// "matchTie".
class OrvexTracking::BaseMatchTie : public MatchResultSetters<OrvexTracking::BaseMatchTie> {
 public:
  BaseMatchTie() : MatchResultSetters("matchTie") {}
};

/// "matchWon". Unlike the other match events, the item types are a list.
class OrvexTracking::BaseMatchWon : public OrvexTracking::BaseTracking {
 public:
  BaseMatchWon();
  /// "matchId".
  BaseMatchWon& AddMatchId(const Text& matchId);
  /// "itemId".
  BaseMatchWon& AddItemId(const Text& itemId);
  /// "itemType": a JSON array of strings.
  BaseMatchWon& AddItemType(const std::vector<std::string>& itemType);
  /// "label".
  BaseMatchWon& AddLabel(const Text& label);
};

/// "pawnMoved": "name".
class OrvexTracking::BasePawnMoved : public OrvexTracking::BaseTracking {
 public:
  explicit BasePawnMoved(const Text& name);
  /// "reason".
  BasePawnMoved& AddReason(const Text& reason);
  /// "delta".
  BasePawnMoved& AddDelta(const Text& delta);
  /// "energy".
  BasePawnMoved& AddEnergy(const Text& energy);
  /// "kind".
  BasePawnMoved& AddKind(const Text& kind);
  /// "location".
  BasePawnMoved& AddLocation(const Text& location);
  /// "rarity".
  BasePawnMoved& AddRarity(const Text& rarity);
  /// "label".
  BasePawnMoved& AddLabel(const Text& label);
};

/// "playerLeagueChanged".
class OrvexTracking::BasePlayerLeagueChanged : public OrvexTracking::BaseTracking {
 public:
  BasePlayerLeagueChanged();
};

/// "timedAction": "timedAction".
class OrvexTracking::BaseTimedAction : public OrvexTracking::BaseTracking {
 public:
  explicit BaseTimedAction(const Text& timedAction);
  /// "label".
  BaseTimedAction& AddLabel(const Text& label);
  /// "timedObject".
  BaseTimedAction& AddTimedObject(const Text& timedObject);
  /// "timeToFinish" (int).
  BaseTimedAction& AddTimeToFinish(int32_t timeToFinish);
  /// "effectMultiplier" (float).
  BaseTimedAction& AddEffectMultiplier(float effectMultiplier);
};

}  // namespace orvex
