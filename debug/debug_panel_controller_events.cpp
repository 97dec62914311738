// DebugPanelController: the event table. Each event is built with its
// builder and placeholder values: every text is its parameter's own name,
// every number 0, every flag false, except where a row says otherwise.
#include <string>
#include <vector>

#include "debug/debug_panel_controller.h"
#include "sdk/tracking/orvex_tracking.h"

namespace skyhop {

namespace {

using T = orvex::OrvexTracking;

// Returns a one-element list. Its timings 0, 1, 2 depart from the rule that numbers are 0;
// LevelResult passes the list on for both level outcomes.
std::vector<T::LevelCompleteObjectUsed> ObjectsUsed() {
  T::LevelCompleteObjectUsed used;
  used.objectId = "objectId";
  used.objectType = "objectType";
  used.objectCount = 0;
  used.objectTimings = {0, 1, 2};
  return {used};
}

/// The level-complete and level-failed adders, in the table's order.
template <class Builder>
void LevelResult(Builder builder) {
  // Being a template, this accepts any builder that offers these adders, so an adder renamed on
  // either LevelComplete or LevelFailed stops the build here. Each adder's result takes the next
  // call, and Track comes last because it sends what has been gathered.
  builder.AddAchievement("achievement")
      .AddAvgCombos(0)
      .AddCreatorId("creatorId")
      .AddCustomCreated(false)
      .AddDifficulty("difficulty")
      .AddIteration(0)
      .AddLevelId("levelId")
      .AddMoves(0)
      .AddMovesLeft(0)
      .AddObjectUsed(ObjectsUsed())
      .AddRating("rating")
      .AddScore(0)
      .AddSpeed(0)
      .AddStars(0)
      .AddTimeLeft(0)
      .AddTurns(0)
      .Track();
}

/// The match-complete, -lost and -tie adders.
template <class Builder>
void MatchResult(Builder builder) {
  // Fits builders that take the item type as a plain text. matchWon passes its item type in braces
  // and so has its own chain in FireEvent.
  builder.AddLabel("label").AddItemId("itemId").AddMatchId("matchId").AddItemType("itemType").Track();
}

}  // namespace

// Uses no panel state: the event value alone picks the chain, and eventBtnClick gets that value
// from EnumEventOf. Each case creates a builder, fills it and calls Track in one statement, or
// hands it to a helper that does. There is no default, so a value without a case sends nothing,
// and compilers that check enum switches can report the gap. A new event therefore needs a case
// here, an enumerator, a name at the same position in EnumEventNames and a higher kEventCount.
void DebugPanelController::FireEvent(enumEvents event) {
  switch (event) {
    case enumEvents::notificationSent: T::NotificationSent("uniqueNotificationId").Track(); break;
    case enumEvents::notificationReceived: T::NotificationReceived("uniqueNotificationId").Track(); break;
    case enumEvents::notificationOpened: T::NotificationOpened("uniqueNotificationId", false).Track(); break;
    case enumEvents::notificationDismissed: T::NotificationDismissed("uniqueNotificationId").Track(); break;
    case enumEvents::milestoneAchieved:
      T::MilestoneAchieved("name")
          .AddScore(0)
          .AddLocation("location")
          .AddIteration(0)
          .AddMilestoneDescription("milestoneDescription")
          .Track();
      break;
    case enumEvents::levelStart:
      // Custom created is true here, whereas LevelResult sends false. The booster goes in braces,
      // as a one-element initializer.
      T::LevelStart("level")
          .AddAchievement("achievement")
          .AddActiveBooster({"activeBooster"})
          .AddCreatorId("creatorId")
          .AddCustomCreated(true)
          .AddDifficulty("difficulty")
          .AddIteration(0)
          .AddLevelId("levelId")
          .Track();
      break;
    // Only the level name is fixed here; LevelResult takes the builder by value, adds the shared
    // parameters and calls Track.
    case enumEvents::levelComplete: LevelResult(T::LevelComplete("level")); break;
    case enumEvents::levelFailed: LevelResult(T::LevelFailed("level")); break;
    case enumEvents::levelUp:
      T::LevelUp("level", "objectId")
          .AddObjectUniqueId("uniqueId")
          .AddObjectUniqueIdType("uniqueIdType")
          .AddSkillId("skillId")
          .AddSourceId("sourceId")
          .AddSourceUniqueId("sourceUniqueId")
          .Track();
      break;
    case enumEvents::equip: T::Equip("equippedItem").AddEquippedTo("equippedTo").AddUnequippedFrom("equippedFrom").Track(); break;
    case enumEvents::upgrade:
      T::Upgrade("upgradeId", "level").AddKey("key").AddReason("reason").AddIteration(0).AddAchievement("achievement").Track();
      break;
    case enumEvents::levelCreate: T::LevelCreate("levelId", "level", "creatorId").Track(); break;
    // The rating is a number here and in levelRate, hence 0; the level results pass theirs as the
    // text "rating".
    case enumEvents::levelDownload: T::LevelDownload("levelId", "creatorId").AddRating(0).Track(); break;
    case enumEvents::levelRate: T::LevelRate("levelId", "creatorId").AddRating(0).Track(); break;
    case enumEvents::endlessModeStart: T::EndlessModeStart().Track(); break;
    case enumEvents::endlessModeEnd: T::EndlessModeEnd(0).Track(); break;
    case enumEvents::playerDies: T::PlayerDies("level").Track(); break;
    case enumEvents::tutorialComplete: T::TutorialComplete().Track(); break;
    case enumEvents::tutorialSkipped: T::TutorialSkipped().Track(); break;
    // register is a C++ keyword, so the enumerator carries an underscore; the button still shows
    // "register", because its label comes from EnumEventNames.
    case enumEvents::register_: T::Register("platform").Track(); break;
    case enumEvents::share: T::Share("platform").AddReason("reason").AddLocation("location").Track(); break;
    case enumEvents::invite: T::Invite("platform").AddLocation("location").Track(); break;
    case enumEvents::levelAppeared: T::LevelAppeared("level").AddDifficulty("difficulty").Track(); break;
    case enumEvents::levelDiscarded: T::LevelDiscarded("level").AddDifficulty("difficulty").Track(); break;
    case enumEvents::errorShown: T::ErrorShown("reason").Track(); break;
    // The start point is "Screen", a value rather than a parameter name.
    case enumEvents::timeElapLoad: T::TimeElapLoad(0, "pointInGame").AddStartPoint("Screen").Track(); break;
    case enumEvents::timeoutDetected: T::TimeoutDetected(0, "pointInGame").Track(); break;
    case enumEvents::objectStateChanged:
      T::ObjectStateChanged("changedObject", "status", "reason")
          .AddSituation("situation")
          .AddInvolvedParties("involvedParties")
          .AddAllChoiceResults("allChoiceResults")
          .AddOptionConditions("optionConditions")
          .AddChangedProperties("changedProperties")
          .AddAllSelectedChoices("allSelectedChoices")
          .Track();
      break;
    case enumEvents::uiElementClicked:
      T::UIElementClicked("element").AddType("type").AddGrade(0).AddLocation("location").AddScreenName("screenName").Track();
      break;
    case enumEvents::sendGift: T::SendGift("platform").AddLocation("location").Track(); break;
    case enumEvents::levelTimeOut: T::LevelTimeOut().Track(); break;
    case enumEvents::dialogueChosen:
      // The five flags are positional bool literals, so the compiler cannot notice two of them
      // swapped; while all are false, their order makes no difference to the event.
      T::DialogueChosen("name", "choice", "choiceType", false, false, false, false, false)
          .AddTime(0)
          .AddIteration(0)
          .AddIterationReason({"iterationReason"})
          .Track();
      break;
    case enumEvents::friendAdded: T::FriendAdded("friend").AddPlatform("platform").Track(); break;
    case enumEvents::gameObjectInteraction: T::GameObjectInteraction().Track(); break;
    case enumEvents::gameResult:
      T::GameResult().AddLabel("label").AddItemId("itemId").AddMatchId("matchId").AddItemType("itemType").Track();
      break;
    case enumEvents::itemCrafted: T::ItemCrafted("itemId").AddItemType("itemType").Track(); break;
    case enumEvents::itemCreated: T::ItemCreated("itemId").AddItemType("itemType").Track(); break;
    // Content comes first and the item id second, in deckUpdated too. Both are string literals, so
    // exchanging them would still compile.
    case enumEvents::itemUpdated: T::ItemUpdated("content", "itemId").AddItemType("itemType").Track(); break;
    case enumEvents::deckUpdated: T::DeckUpdated("content", "itemId").AddLabel("label").AddItemType("itemType").Track(); break;
    case enumEvents::matchComplete: MatchResult(T::MatchComplete()); break;
    case enumEvents::matchLost: MatchResult(T::MatchLost()); break;
    case enumEvents::matchTie: MatchResult(T::MatchTie()); break;
    case enumEvents::matchWon:
      // The braces around the item type keep this event out of MatchResult, which passes plain
      // text.
      T::MatchWon().AddLabel("label").AddItemId("itemId").AddMatchId("matchId").AddItemType({"itemType"}).Track();
      break;
    case enumEvents::pawnMoved:
      // Delta and energy are passed as texts, so they carry their names instead of 0.
      T::PawnMoved("name")
          .AddKind("kind")
          .AddDelta("delta")
          .AddLabel("label")
          .AddEnergy("energy")
          .AddRarity("rarity")
          .AddReason("reason")
          .AddLocation("location")
          .Track();
      break;
    case enumEvents::playerLeagueChanged: T::PlayerLeagueChanged().Track(); break;
    case enumEvents::timedAction:
      T::TimedAction("timedAction").AddLabel("label").AddTimedObject("timeObject").AddTimeToFinish(0).AddEffectMultiplier(0).Track();
      break;
    case enumEvents::transitionToMenu: T::TransitionToMenu().Track(); break;
    // Unlike the menu transition, this one takes a type when the builder is created.
    case enumEvents::transitionToGame: T::TransitionToGame("type").Track(); break;
  }
}

}  // namespace skyhop
