// Wire operations of the analytics builders: one operation per entry of
// OrvexTracking, "Tracking.<Entry>", with the entry's mandatory parameters as
// "args" and the builder's calls as "steps":
//
//   {"op": "Tracking.LevelComplete", "args": ["3"],
//    "steps": [["AddScore", 12], ["AddObjectUsed", [{"objectId": "o", ...}]], ["Track"]]}
//
// A step is [name, value...]: a setter with its one value (lists as JSON
// arrays, records as JSON objects), ["AddCustomParameter", key, value],
// ["AddTransactionId", id], ["Parameters"] (prints {"result": the parameters
// as JSON}) or ["Track"]. A step that fails (a repeated key, a value of the
// wrong type, an unknown name) prints {"error": ...}; the remaining steps
// still run.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/tracking/orvex_tracking.h"
#include "script/wire_values.h"

namespace wire {
namespace {

using orvex::OrvexTracking;
using T = OrvexTracking;

/// A step value converted to a setter's parameter type by the SDK's JSON
/// reader. Kept out of line: one copy per parameter type, shared by every
/// setter taking that type.
template <class A>
[[gnu::noinline]] std::remove_cvref_t<A> Convert(const std::string& step, const Json& value) {
  // Covers both halves of the round trip, the dump and the read. Whatever fails there reaches
  // RunSteps as an ArgError that names the step, so the printed error says which value was wrong.
  try {
    // The value goes back to text so that the SDK's own reader decides what fits the parameter
    // type. A step without a value arrives as null and is read from the text "null"; what that
    // means is left to the reader for the type, not decided here. The const and reference parts of
    // the type are stripped because a setter may take its parameter by const reference, while the
    // reader has to produce an object.
    return orvex::JsonHelper::getObjectFromJson<std::remove_cvref_t<A>>(value.dump());
  } catch (const std::exception& failure) {
    // The reader's message is kept after the step name, giving "the value of AddScore: " followed
    // by the cause.
    throw ArgError("the value of " + step + ": " + failure.what());
  }
}

/// A custom parameter's value: homogeneous arrays of strings, bools, whole
/// numbers or numbers become lists (sent as their JSON text), objects nested
/// maps, other arrays JSON values.
orvex::DictValue CustomValue(const Json& value);

// Recurses with CustomValue, which calls back here for every nested object; this is why
// CustomValue is declared before its body. {"a": {"b": 1}} gives a Dict whose "a" holds another
// Dict, whose "b" holds the int32 1. An empty object gives an empty Dict, not an empty DictValue.
orvex::Dict CustomMap(const Json& object) {
  orvex::Dict dict;
  for (const auto& [key, element] : object.items()) dict[key] = CustomValue(element);
  return dict;
}

// Stops at the first element that fails the test. An empty array passes whatever the test is, so a
// caller that picks a list type from the answer has to rule out empty arrays first, as CustomValue
// does.
template <class Test>
bool AllElements(const Json& array, Test test) {
  for (const Json& element : array)
    if (!test(element)) return false;
  return true;
}

// The order of the tests matters. Whole numbers also count as numbers, so they must be tried
// before the float branch, and the array tests further down rely on scalars and objects having
// returned already.
orvex::DictValue CustomValue(const Json& value) {
  if (value.is_null()) return orvex::DictValue();
  if (value.is_boolean()) return orvex::DictValue(value.get<bool>());
  if (value.is_string()) return orvex::DictValue(value.get<std::string>());
  if (value.is_number_integer()) {
    // Reads the value at 64 bits first, so that the range test below sees the whole number and not
    // one already cut to 32 bits.
    const int64_t number = CheckedWholeNumber(value, "a custom parameter");
    // The narrowest fitting type is chosen, with both limits included: 2147483647 is stored as an
    // int32, 2147483648 as an int64. The parameter's stored type therefore depends on the value
    // sent, not only on its key.
    if (number >= INT32_MIN && number <= INT32_MAX) return orvex::DictValue(static_cast<int32_t>(number));
    return orvex::DictValue(number);
  }
  // Reached only by numbers that are not whole-number JSON values, such as 2.5. They are held in
  // single precision, so 0.1 becomes the nearest float.
  if (value.is_number()) return orvex::DictValue(value.get<float>());
  if (value.is_object()) return orvex::DictValue(CustomMap(value));
  // Without this guard [] would pass the first test, since AllElements is true for no elements,
  // and would become a list of strings. It goes to the JSON fallback at the end instead.
  if (!value.empty()) {
    if (AllElements(value, [](const Json& e) { return e.is_string(); }))
      return orvex::DictValue(value.get<std::vector<std::string>>());
    if (AllElements(value, [](const Json& e) { return e.is_boolean(); }))
      return orvex::DictValue(value.get<std::vector<bool>>());
    // Must come before the general number test, which whole numbers pass too. One element without
    // an Int32Number value moves the entire array on: [1, 2] becomes an int32 list, while [1, 2.5]
    // becomes the float list 1.0, 2.5.
    if (AllElements(value, [](const Json& e) {
          return Int32Number(e).has_value();
        }))
      return orvex::DictValue(value.get<std::vector<int32_t>>());
    if (AllElements(value, [](const Json& e) { return e.is_number(); }))
      return orvex::DictValue(value.get<std::vector<float>>());
  }
  // Takes what no list type fits: an empty array, a mixed one such as [1, "a"], and arrays that
  // hold nulls, objects or further arrays. The explicit Json copy keeps the result independent of
  // the step it came from.
  return orvex::DictValue(Json(value));
}

// Serves the two common steps that bypass Convert. A null or missing value becomes nullopt, while
// "" stays a present but empty string. Nothing is coerced: the number 12 is an error, not the text
// "12".
std::optional<std::string> StepText(const std::string& step, const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ArgError("the value of " + step + " must be a string or null");
  return value.get<std::string>();
}

using Builder = T::BaseTracking;

/// One entry's operation: how to build the builder from "args", and its
/// setters by name. Everything but the setters themselves works on the
/// builders' common base, so the step loop exists once, not once per entry.
class EntryOp {
 public:
  using Make = std::function<std::unique_ptr<Builder>(const OpCall&)>;
  using Setter = std::function<void(Builder&, const Json&)>;

  /// The operation of builder type B, made by `make` from the call.
  template <class B, class F>
  static EntryOp Of(F make) {
    // Wraps the concrete factory so that callers see only a Builder pointer. The factory returns
    // its builder by value, and make_unique moves or copies that into a B on the heap, so B must
    // be constructible from the result. The object is later deleted through the Builder pointer,
    // which requires Builder to have a virtual destructor. Because the lambda is stored in a
    // std::function, the factory must be copyable as well.
    return EntryOp([make](const OpCall& call) -> std::unique_ptr<Builder> { return std::make_unique<B>(make(call)); });
  }

  /// Registers setter `name`; its one value is converted to the parameter's type.
  template <class C, class R, class A>
  EntryOp& Set(const std::string& name, R& (C::*method)(A)) {
    // The cast down to C has no run-time check. It holds because the builder was made as the B
    // given to Of, so a setter may only be registered when its class is that B or one of B's
    // bases. C, R and A are deduced from the member pointer, and the setter's returned reference
    // is ignored. Name and pointer are captured by value since the lambda outlives this call.
    // Registering a name twice replaces the earlier setter.
    setters_[name] = [name, method](Builder& builder, const Json& value) {
      (static_cast<C&>(builder).*method)(Convert<A>(name, value));
    };
    // Returns the same object so that registrations chain and can end in Handler().
    return *this;
  }

  OpHandler Handler() const {
    // Copies the factory and the setter map into the handler. In the table below the EntryOp is a
    // temporary that is gone once the table is built, so capturing this or a reference would
    // dangle.
    return [make = make_, setters = setters_](const OpCall& call) {
      // Each call builds a fresh builder, so parameters set by one operation do not leak into the
      // next. This happens outside the per-step catch: when the factory or an argument accessor
      // throws, the exception leaves the handler and no step runs.
      const std::unique_ptr<Builder> builder = make(call);
      RunSteps(*builder, setters, call);
    };
  }

 private:
  // Private, so an EntryOp starts from Of, where the builder type is fixed before any setter is
  // added.
  explicit EntryOp(Make make) : make_(std::move(make)) {}

  static void RunSteps(Builder& builder, const std::map<std::string, Setter>& setters, const OpCall& call);

  Make make_;
  // Keyed by the step name exactly as it appears on the wire; the lookup is case-sensitive.
  std::map<std::string, Setter> setters_;
};

// Applies the steps in array order to one builder. There is no rollback: what earlier steps added
// stays in place when a later one fails.
void EntryOp::RunSteps(Builder& builder, const std::map<std::string, Setter>& setters, const OpCall& call) {
  // Without steps the builder is made and dropped. Nothing is tracked by default; sending the
  // event takes an explicit ["Track"] step.
  if (call.steps.is_null()) return;
  // Thrown before the loop and its catch, so a malformed "steps" fails the whole operation instead
  // of printing a step error and carrying on.
  if (!call.steps.is_array()) throw ArgError("\"steps\" of " + call.name + " must be an array");
  // Stands in for absent step values. It has to outlive the references bound to it below, and
  // being static it also serves every call without being rebuilt.
  static const Json kNull;
  for (const Json& step : call.steps) {
    try {
      // The order of these checks protects the indexing: step[0] is read only once the step is
      // known to be a non-empty array.
      if (!step.is_array() || step.empty() || !step[0].is_string())
        throw ArgError("a step of " + call.name + " is [\"Name\", value...]");
      const std::string name = step[0].get<std::string>();
      // Binds without copying, as both choices are existing Json objects. For ["Track"] this is
      // null; for ["AddScore", 12, 13] it is 12, and the 13 is ignored.
      const Json& first = step.size() > 1 ? step[1] : kNull;
      // Registered setters win over the common step names below. Tracking.WalletInventoryEvent
      // depends on this: it registers its own AddTransactionId, which is then called through
      // Convert instead of the base builder's method.
      if (auto setter = setters.find(name); setter != setters.end()) {
        setter->second(builder, first);
      } else if (name == "Track") {
        // Does not end the loop. Later steps still run on the same builder, so a setter placed
        // after this one comes too late for this Track call.
        builder.Track();
      } else if (name == "Parameters") {
        // Shows the parameters as they stand at this point, so its place among the steps decides
        // what is printed.
        call.Result(orvex::JsonHelper::DictToJsonObjectValue(builder.parameters));
      } else if (name == "AddCustomParameter") {
        // A missing value is treated like null and becomes an empty DictValue; a missing key
        // becomes nullopt. Both conversions finish before the builder is called, so a bad key or
        // value leaves the builder untouched.
        builder.AddCustomParameter(StepText(name, first), CustomValue(step.size() > 2 ? step[2] : kNull));
      } else if (name == "AddTransactionId") {
        builder.AddTransactionId(StepText(name, first));
      } else {
        throw ArgError("unknown step " + name + " of " + call.name);
      }
    } catch (const std::exception& failure) {
      // Catching inside the loop is what lets the rest run. With [["NoSuchStep"], ["Track"]] on
      // Tracking.LevelUp this prints "unknown step NoSuchStep of Tracking.LevelUp", and the event
      // is then still tracked.
      call.out.Error(failure.what());
    }
  }
}

/// The sixteen level-result setters of the level-complete and level-failed builders.
template <class B, class F>
EntryOp LevelResult(F make) {
  // The setters are looked up on B, so one list serves both builders, and a builder lacking any of
  // them fails to compile. The named local is needed because Set returns a reference; returning op
  // itself avoids copying the setter map.
  EntryOp op = EntryOp::Of<B>(std::move(make));
  op.Set("AddLevelId", &B::AddLevelId)
      .Set("AddDifficulty", &B::AddDifficulty)
      .Set("AddScore", &B::AddScore)
      .Set("AddStars", &B::AddStars)
      .Set("AddSpeed", &B::AddSpeed)
      .Set("AddMoves", &B::AddMoves)
      .Set("AddTurns", &B::AddTurns)
      .Set("AddCustomCreated", &B::AddCustomCreated)
      .Set("AddCreatorId", &B::AddCreatorId)
      .Set("AddObjectUsed", &B::AddObjectUsed)
      .Set("AddAchievement", &B::AddAchievement)
      .Set("AddAvgCombos", &B::AddAvgCombos)
      .Set("AddMovesLeft", &B::AddMovesLeft)
      .Set("AddRating", &B::AddRating)
      .Set("AddTimeLeft", &B::AddTimeLeft)
      .Set("AddIteration", &B::AddIteration);
  return op;
}

// The setters shared by the complete, lost, tie and won match builders, whose entries take no
// arguments. Tracking.GameResult lists the same four names on its own, so a setter added here does
// not reach it.
template <class B, class F>
EntryOp MatchResult(F make) {
  EntryOp op = EntryOp::Of<B>(std::move(make));
  op.Set("AddMatchId", &B::AddMatchId)
      .Set("AddItemId", &B::AddItemId)
      .Set("AddItemType", &B::AddItemType)
      .Set("AddLabel", &B::AddLabel);
  return op;
}

// Built during static initialization, and no other code here refers to it, so the object file must
// really be linked in for these operations to exist. In each entry the type given to Of, the
// factory called and the class of the setters have to belong together. The accessor index is the
// position in "args": for ["3"], c.Text(0) reads "3". Entries without setters still accept Track,
// Parameters, AddCustomParameter and AddTransactionId.
const OpRegistration kTracking({
    {"Tracking.CustomEvent", EntryOp::Of<T::BaseCustomEvent>([](const OpCall& c) { return T::CustomEvent(c.Text(0)); }).Handler()},
    {"Tracking.NotificationSent",
     EntryOp::Of<T::BaseNotificationSent>([](const OpCall& c) { return T::NotificationSent(c.Text(0)); }).Handler()},
    {"Tracking.NotificationReceived",
     EntryOp::Of<T::BaseNotificationReceived>([](const OpCall& c) { return T::NotificationReceived(c.Text(0)); }).Handler()},
    {"Tracking.NotificationOpened",
     EntryOp::Of<T::BaseNotificationOpened>([](const OpCall& c) { return T::NotificationOpened(c.Text(0), c.Bool(1)); })
         .Handler()},
    {"Tracking.NotificationDismissed",
     EntryOp::Of<T::BaseNotificationDismissed>([](const OpCall& c) { return T::NotificationDismissed(c.Text(0)); })
         .Handler()},
    {"Tracking.MilestoneAchieved",
     EntryOp::Of<T::BaseMilestoneAchieved>([](const OpCall& c) { return T::MilestoneAchieved(c.Text(0)); })
         .Set("AddMilestoneDescription", &T::BaseMilestoneAchieved::AddMilestoneDescription)
         .Set("AddScore", &T::BaseMilestoneAchieved::AddScore)
         .Set("AddLocation", &T::BaseMilestoneAchieved::AddLocation)
         .Set("AddIteration", &T::BaseMilestoneAchieved::AddIteration)
         .Handler()},
    {"Tracking.LevelStart",
     EntryOp::Of<T::BaseLevelStart>([](const OpCall& c) { return T::LevelStart(c.Text(0)); })
         .Set("AddLevelId", &T::BaseLevelStart::AddLevelId)
         .Set("AddDifficulty", &T::BaseLevelStart::AddDifficulty)
         .Set("AddCustomCreated", &T::BaseLevelStart::AddCustomCreated)
         .Set("AddCreatorId", &T::BaseLevelStart::AddCreatorId)
         .Set("AddActiveBooster", &T::BaseLevelStart::AddActiveBooster)
         .Set("AddAchievement", &T::BaseLevelStart::AddAchievement)
         .Set("AddIteration", &T::BaseLevelStart::AddIteration)
         .Handler()},
    {"Tracking.LevelComplete",
     LevelResult<T::BaseLevelComplete>([](const OpCall& c) { return T::LevelComplete(c.Text(0)); }).Handler()},
    {"Tracking.LevelFailed",
     LevelResult<T::BaseLevelFailed>([](const OpCall& c) { return T::LevelFailed(c.Text(0)); }).Handler()},
    {"Tracking.LevelUp",
     EntryOp::Of<T::BaseLevelUp>([](const OpCall& c) { return T::LevelUp(c.Text(0), c.Text(1)); })
         .Set("AddSkillId", &T::BaseLevelUp::AddSkillId)
         .Set("AddSourceId", &T::BaseLevelUp::AddSourceId)
         .Set("AddSourceUniqueId", &T::BaseLevelUp::AddSourceUniqueId)
         .Set("AddObjectUniqueId", &T::BaseLevelUp::AddObjectUniqueId)
         .Set("AddObjectUniqueIdType", &T::BaseLevelUp::AddObjectUniqueIdType)
         .Handler()},
    {"Tracking.Equip",
     EntryOp::Of<T::BaseEquip>([](const OpCall& c) { return T::Equip(c.Text(0)); })
         .Set("AddEquippedTo", &T::BaseEquip::AddEquippedTo)
         .Set("AddUnequippedFrom", &T::BaseEquip::AddUnequippedFrom)
         .Handler()},
    {"Tracking.Upgrade",
     EntryOp::Of<T::BaseUpgrade>([](const OpCall& c) { return T::Upgrade(c.Text(0), c.Text(1)); })
         .Set("AddReason", &T::BaseUpgrade::AddReason)
         .Set("AddIteration", &T::BaseUpgrade::AddIteration)
         .Set("AddAchievement", &T::BaseUpgrade::AddAchievement)
         .Set("AddKey", &T::BaseUpgrade::AddKey)
         .Handler()},
    {"Tracking.LevelCreate",
     EntryOp::Of<T::BaseLevelCreate>([](const OpCall& c) { return T::LevelCreate(c.Text(0), c.Text(1), c.Text(2)); })
         .Handler()},
    {"Tracking.LevelDownload",
     EntryOp::Of<T::BaseLevelDownload>([](const OpCall& c) { return T::LevelDownload(c.Text(0), c.Text(1)); })
         .Set("AddRating", &T::BaseLevelDownload::AddRating)
         .Handler()},
    {"Tracking.LevelRate",
     EntryOp::Of<T::BaseLevelRate>([](const OpCall& c) { return T::LevelRate(c.Text(0), c.Text(1)); })
         .Set("AddRating", &T::BaseLevelRate::AddRating)
         .Handler()},
    {"Tracking.EndlessModeStart",
     EntryOp::Of<T::BaseEndlessModeStart>([](const OpCall&) { return T::EndlessModeStart(); }).Handler()},
    {"Tracking.EndlessModeEnd",
     EntryOp::Of<T::BaseEndlessModeEnd>([](const OpCall& c) { return T::EndlessModeEnd(c.Int(0)); }).Handler()},
    {"Tracking.PlayerDies", EntryOp::Of<T::BasePlayerDies>([](const OpCall& c) { return T::PlayerDies(c.Text(0)); }).Handler()},
    {"Tracking.WalletInventoryEvent",
     EntryOp::Of<T::BaseWalletInventoryEvent>(
         [](const OpCall& c) { return T::WalletInventoryEvent(c.Text(0), c.Text(1)); })
         .Set("AddWallet", &T::BaseWalletInventoryEvent::AddWallet)
         .Set("AddInventory", &T::BaseWalletInventoryEvent::AddInventory)
         .Set("AddReasonDetails", &T::BaseWalletInventoryEvent::AddReasonDetails)
         .Set("AddTransactionId", &T::BaseWalletInventoryEvent::AddTransactionId)
         .Handler()},
    {"Tracking.TutorialComplete",
     EntryOp::Of<T::BaseTutorialComplete>([](const OpCall&) { return T::TutorialComplete(); }).Handler()},
    {"Tracking.TutorialSkipped",
     EntryOp::Of<T::BaseTutorialSkipped>([](const OpCall&) { return T::TutorialSkipped(); }).Handler()},
    {"Tracking.Register", EntryOp::Of<T::BaseRegister>([](const OpCall& c) { return T::Register(c.Text(0)); }).Handler()},
    {"Tracking.Share",
     EntryOp::Of<T::BaseShare>([](const OpCall& c) { return T::Share(c.Text(0)); })
         .Set("AddReason", &T::BaseShare::AddReason)
         .Set("AddLocation", &T::BaseShare::AddLocation)
         .Handler()},
    {"Tracking.Invite",
     EntryOp::Of<T::BaseInvite>([](const OpCall& c) { return T::Invite(c.Text(0)); })
         .Set("AddLocation", &T::BaseInvite::AddLocation)
         .Handler()},
    {"Tracking.LevelAppeared",
     EntryOp::Of<T::BaseLevelAppeared>([](const OpCall& c) { return T::LevelAppeared(c.Text(0)); })
         .Set("AddDifficulty", &T::BaseLevelAppeared::AddDifficulty)
         .Handler()},
    {"Tracking.LevelDiscarded",
     EntryOp::Of<T::BaseLevelDiscarded>([](const OpCall& c) { return T::LevelDiscarded(c.Text(0)); })
         .Set("AddDifficulty", &T::BaseLevelDiscarded::AddDifficulty)
         .Handler()},
    {"Tracking.ErrorShown", EntryOp::Of<T::BaseErrorShown>([](const OpCall& c) { return T::ErrorShown(c.Text(0)); }).Handler()},
    {"Tracking.TimeElapLoad",
     EntryOp::Of<T::BaseTimeElapLoad>([](const OpCall& c) { return T::TimeElapLoad(c.Int(0), c.Text(1)); })
         .Set("AddStartPoint", &T::BaseTimeElapLoad::AddStartPoint)
         .Handler()},
    {"Tracking.TimeoutDetected",
     EntryOp::Of<T::BaseTimeoutDetected>([](const OpCall& c) { return T::TimeoutDetected(c.Int(0), c.Text(1)); }).Handler()},
    {"Tracking.ObjectStateChanged",
     EntryOp::Of<T::BaseObjectStateChanged>(
         [](const OpCall& c) { return T::ObjectStateChanged(c.Text(0), c.Text(1), c.Text(2)); })
         .Set("AddChangedProperties", &T::BaseObjectStateChanged::AddChangedProperties)
         .Set("AddOptionConditions", &T::BaseObjectStateChanged::AddOptionConditions)
         .Set("AddSituation", &T::BaseObjectStateChanged::AddSituation)
         .Set("AddAllChoiceResults", &T::BaseObjectStateChanged::AddAllChoiceResults)
         .Set("AddAllSelectedChoices", &T::BaseObjectStateChanged::AddAllSelectedChoices)
         .Set("AddInvolvedParties", &T::BaseObjectStateChanged::AddInvolvedParties)
         .Handler()},
    {"Tracking.UIElementClicked",
     EntryOp::Of<T::BaseUIElementClicked>([](const OpCall& c) { return T::UIElementClicked(c.Text(0)); })
         .Set("AddType", &T::BaseUIElementClicked::AddType)
         .Set("AddScreenName", &T::BaseUIElementClicked::AddScreenName)
         .Set("AddLocation", &T::BaseUIElementClicked::AddLocation)
         .Set("AddGrade", &T::BaseUIElementClicked::AddGrade)
         .Handler()},
    {"Tracking.SendGift",
     EntryOp::Of<T::BaseSendGift>([](const OpCall& c) { return T::SendGift(c.Text(0)); })
         .Set("AddLocation", &T::BaseSendGift::AddLocation)
         .Handler()},
    {"Tracking.LevelTimeOut", EntryOp::Of<T::BaseLevelTimeOut>([](const OpCall&) { return T::LevelTimeOut(); }).Handler()},
    {"Tracking.DialogueChosen",
     EntryOp::Of<T::BaseDialogueChosen>([](const OpCall& c) {
       // Three texts followed by five bools, all by position. The compiler cannot notice two
       // swapped indexes of the same type, so check them against the parameter order of
       // DialogueChosen. C++ leaves the evaluation order of the arguments open, so when several
       // are bad, which one gets reported is not fixed.
       return T::DialogueChosen(c.Text(0), c.Text(1), c.Text(2), c.Bool(3), c.Bool(4), c.Bool(5), c.Bool(6), c.Bool(7));
     })
         .Set("AddTime", &T::BaseDialogueChosen::AddTime)
         .Set("AddIteration", &T::BaseDialogueChosen::AddIteration)
         .Set("AddIterationReason", &T::BaseDialogueChosen::AddIterationReason)
         .Handler()},
    {"Tracking.FriendAdded",
     EntryOp::Of<T::BaseFriendAdded>([](const OpCall& c) { return T::FriendAdded(c.Text(0)); })
         .Set("AddPlatform", &T::BaseFriendAdded::AddPlatform)
         .Handler()},
    {"Tracking.GameObjectInteraction",
     EntryOp::Of<T::BaseGameObjectInteraction>([](const OpCall&) { return T::GameObjectInteraction(); }).Handler()},
    {"Tracking.GameResult",
     EntryOp::Of<T::BaseGameResult>([](const OpCall&) { return T::GameResult(); })
         .Set("AddItemId", &T::BaseGameResult::AddItemId)
         .Set("AddItemType", &T::BaseGameResult::AddItemType)
         .Set("AddLabel", &T::BaseGameResult::AddLabel)
         .Set("AddMatchId", &T::BaseGameResult::AddMatchId)
         .Handler()},
    {"Tracking.ItemCrafted",
     EntryOp::Of<T::BaseItemCrafted>([](const OpCall& c) { return T::ItemCrafted(c.Text(0)); })
         .Set("AddItemType", &T::BaseItemCrafted::AddItemType)
         .Handler()},
    {"Tracking.ItemCreated",
     EntryOp::Of<T::BaseItemCreated>([](const OpCall& c) { return T::ItemCreated(c.Text(0)); })
         .Set("AddItemType", &T::BaseItemCreated::AddItemType)
         .Handler()},
    {"Tracking.ItemUpdated",
     EntryOp::Of<T::BaseItemUpdated>([](const OpCall& c) { return T::ItemUpdated(c.Text(0), c.Text(1)); })
         .Set("AddItemType", &T::BaseItemUpdated::AddItemType)
         .Handler()},
    {"Tracking.DeckUpdated",
     EntryOp::Of<T::BaseDeckUpdated>([](const OpCall& c) { return T::DeckUpdated(c.Text(0), c.Text(1)); })
         .Set("AddItemType", &T::BaseDeckUpdated::AddItemType)
         .Set("AddLabel", &T::BaseDeckUpdated::AddLabel)
         .Handler()},
    {"Tracking.MatchComplete", MatchResult<T::BaseMatchComplete>([](const OpCall&) { return T::MatchComplete(); }).Handler()},
    {"Tracking.MatchLost", MatchResult<T::BaseMatchLost>([](const OpCall&) { return T::MatchLost(); }).Handler()},
    {"Tracking.MatchTie", MatchResult<T::BaseMatchTie>([](const OpCall&) { return T::MatchTie(); }).Handler()},
    {"Tracking.MatchWon", MatchResult<T::BaseMatchWon>([](const OpCall&) { return T::MatchWon(); }).Handler()},
    {"Tracking.PawnMoved",
     EntryOp::Of<T::BasePawnMoved>([](const OpCall& c) { return T::PawnMoved(c.Text(0)); })
         .Set("AddReason", &T::BasePawnMoved::AddReason)
         .Set("AddDelta", &T::BasePawnMoved::AddDelta)
         .Set("AddEnergy", &T::BasePawnMoved::AddEnergy)
         .Set("AddKind", &T::BasePawnMoved::AddKind)
         .Set("AddLocation", &T::BasePawnMoved::AddLocation)
         .Set("AddRarity", &T::BasePawnMoved::AddRarity)
         .Set("AddLabel", &T::BasePawnMoved::AddLabel)
         .Handler()},
    {"Tracking.PlayerLeagueChanged",
     EntryOp::Of<T::BasePlayerLeagueChanged>([](const OpCall&) { return T::PlayerLeagueChanged(); }).Handler()},
    {"Tracking.TimedAction",
     EntryOp::Of<T::BaseTimedAction>([](const OpCall& c) { return T::TimedAction(c.Text(0)); })
         .Set("AddLabel", &T::BaseTimedAction::AddLabel)
         .Set("AddTimedObject", &T::BaseTimedAction::AddTimedObject)
         .Set("AddTimeToFinish", &T::BaseTimedAction::AddTimeToFinish)
         .Set("AddEffectMultiplier", &T::BaseTimedAction::AddEffectMultiplier)
         .Handler()},
    {"Tracking.TransitionToMenu",
     EntryOp::Of<T::BaseTransitionToMenu>([](const OpCall&) { return T::TransitionToMenu(); }).Handler()},
    {"Tracking.TransitionToGame",
     EntryOp::Of<T::BaseTransitionToGame>([](const OpCall& c) { return T::TransitionToGame(c.Text(0)); }).Handler()},
    {"Tracking.PerformanceStats",
     EntryOp::Of<T::BasePerformanceStats>([](const OpCall& c) {
       // The metrics are a mandatory argument here, not a setter: the fifth entry of "args" is
       // read as a whole list of PerformanceMetric records. If it cannot be read, no builder
       // exists and no step runs.
       return T::PerformanceStats(c.Text(0), c.Text(1), c.Long(2), c.Long(3),
                                  c.Record<std::vector<orvex::PerformanceMetric>>(4));
     })
         .Set("AddNextPointInGame", &T::BasePerformanceStats::AddNextPointInGame)
         .Set("AddSubPoints", &T::BasePerformanceStats::AddSubPoints)
         .Handler()},
    {"Tracking.Error",
     EntryOp::Of<T::BaseError>([](const OpCall& c) { return T::Error(c.Text(0), c.Text(1)); })
         .Set("AddErrorCode", &T::BaseError::AddErrorCode)
         .Set("AddMessage", &T::BaseError::AddMessage)
         .Set("AddStackTrace", &T::BaseError::AddStackTrace)
         .Handler()},
});

}  // namespace
}  // namespace wire
