/*
 * Builds the analytics events for milestones, level progress, user-made levels and the endless
 * mode. An entry such as LevelStart constructs a builder; its constructor hands the event name to
 * BaseTracking and adds the mandatory parameters in order. Each optional setter then adds one key
 * to that same builder and returns it, so calls chain until the caller sends the event with
 * Track(). Values are passed on as given, with no range or content checks here, and the builders
 * share no state with one another.
 */
#include "sdk/tracking/level_events.h"

namespace orvex {

namespace {
using T = OrvexTracking;
}  // namespace

// ---- milestone ----------------------------------------------------------------------
T::BaseMilestoneAchieved::BaseMilestoneAchieved(const Text& name) : BaseTracking(std::string("milestoneAchieved")) {
  AddParameter("name", name);
}
T::BaseMilestoneAchieved& T::BaseMilestoneAchieved::AddMilestoneDescription(const Text& milestoneDescription) {
  // The key is the shorter "description"; the other setters here use a key that matches their own
  // name.
  AddParameter("description", milestoneDescription);
  return *this;
}
T::BaseMilestoneAchieved& T::BaseMilestoneAchieved::AddScore(float score) {
  // A float holds every whole number only up to 16,777,216, so a score of 16,777,217 is recorded
  // as 16,777,216.
  AddParameter("score", score);
  // The reference is to the builder the call was made on. In a chain begun on an entry's temporary
  // it is valid only until the end of that full expression, so start from a named builder if
  // parameters are to be added later.
  return *this;
}
T::BaseMilestoneAchieved& T::BaseMilestoneAchieved::AddLocation(const Text& location) {
  AddParameter("location", location);
  return *this;
}
T::BaseMilestoneAchieved& T::BaseMilestoneAchieved::AddIteration(int32_t iteration) {
  AddParameter("iteration", iteration);
  return *this;
}

// ---- level start ----------------------------------------------------------------------
T::BaseLevelStart::BaseLevelStart(const Text& level) : BaseTracking(std::string("levelStart")) {
  AddParameter("level", level);
}
T::BaseLevelStart& T::BaseLevelStart::AddLevelId(const Text& levelId) {
  AddParameter("levelId", levelId);
  return *this;
}
T::BaseLevelStart& T::BaseLevelStart::AddDifficulty(const Text& difficulty) {
  AddParameter("difficulty", difficulty);
  return *this;
}
T::BaseLevelStart& T::BaseLevelStart::AddCustomCreated(bool customCreated) {
  AddParameter("customCreated", customCreated);
  return *this;
}
T::BaseLevelStart& T::BaseLevelStart::AddCreatorId(const Text& creatorId) {
  AddParameter("creatorId", creatorId);
  return *this;
}
T::BaseLevelStart& T::BaseLevelStart::AddActiveBooster(const std::vector<std::string>& activeBooster) {
  // All boosters become one array under a single key. A second call would repeat the key, not
  // extend the array, so gather the whole list first.
  AddListParameter("activeBooster", activeBooster);
  return *this;
}
T::BaseLevelStart& T::BaseLevelStart::AddAchievement(const Text& achievement) {
  AddParameter("achievement", achievement);
  return *this;
}
T::BaseLevelStart& T::BaseLevelStart::AddIteration(int32_t iteration) {
  AddParameter("iteration", iteration);
  return *this;
}

// ---- level up ---------------------------------------------------------------------------
T::BaseLevelUp::BaseLevelUp(const Text& level, const Text& objectId) : BaseTracking(std::string("levelUp")) {
  AddParameter("level", level);
  AddParameter("objectId", objectId);
}
T::BaseLevelUp& T::BaseLevelUp::AddSkillId(const Text& skillId) {
  AddParameter("skillId", skillId);
  return *this;
}
T::BaseLevelUp& T::BaseLevelUp::AddSourceId(const Text& sourceId) {
  AddParameter("sourceId", sourceId);
  return *this;
}
T::BaseLevelUp& T::BaseLevelUp::AddSourceUniqueId(const Text& sourceUniqueId) {
  AddParameter("sourceUniqueId", sourceUniqueId);
  return *this;
}
T::BaseLevelUp& T::BaseLevelUp::AddObjectUniqueId(const Text& objectUniqueId) {
  // Uses a key of its own beside the mandatory "objectId", so the two can be sent together without
  // a duplicate.
  AddParameter("objectUniqueId", objectUniqueId);
  return *this;
}
T::BaseLevelUp& T::BaseLevelUp::AddObjectUniqueIdType(const Text& objectUniqueIdType) {
  AddParameter("objectUniqueIdType", objectUniqueIdType);
  return *this;
}

// ---- user-made levels ------------------------------------------------------------------------
T::BaseLevelCreate::BaseLevelCreate(const Text& levelId, const Text& level, const Text& creatorId)
    : BaseTracking(std::string("levelCreate")) {
  // The id comes before the level here, whereas LevelUp takes the level first. All three arguments
  // are Text, so the compiler accepts a swap: LevelCreate("3", "id7", "u1") would record "id7" as
  // the level.
  AddParameter("levelId", levelId);
  AddParameter("level", level);
  AddParameter("creatorId", creatorId);
}

T::BaseLevelDownload::BaseLevelDownload(const Text& levelId, const Text& creatorId)
    : BaseTracking(std::string("levelDownload")) {
  AddParameter("levelId", levelId);
  AddParameter("creatorId", creatorId);
}
T::BaseLevelDownload& T::BaseLevelDownload::AddRating(float rating) {
  AddParameter("rating", rating);
  return *this;
}

T::BaseLevelRate::BaseLevelRate(const Text& levelId, const Text& creatorId) : BaseTracking(std::string("levelRate")) {
  // The rating is not mandatory: unless AddRating is called, this builder adds no "rating" key.
  AddParameter("levelId", levelId);
  AddParameter("creatorId", creatorId);
}
T::BaseLevelRate& T::BaseLevelRate::AddRating(float rating) {
  // Numeric here and in levelDownload, while the level-complete and level-failed setters take
  // "rating" as text.
  AddParameter("rating", rating);
  return *this;
}

// ---- appearing, discarded, timed-out levels, deaths, endless mode ------------------------------
T::BaseLevelAppeared::BaseLevelAppeared(const Text& level) : BaseTracking(std::string("levelAppeared")) {
  AddParameter("level", level);
}
T::BaseLevelAppeared& T::BaseLevelAppeared::AddDifficulty(const Text& difficulty) {
  AddParameter("difficulty", difficulty);
  return *this;
}

T::BaseLevelDiscarded::BaseLevelDiscarded(const Text& level) : BaseTracking(std::string("levelDiscarded")) {
  AddParameter("level", level);
}
T::BaseLevelDiscarded& T::BaseLevelDiscarded::AddDifficulty(const Text& difficulty) {
  AddParameter("difficulty", difficulty);
  return *this;
}

T::BaseLevelTimeOut::BaseLevelTimeOut() : BaseTracking(std::string("levelTimeOut")) {}

T::BasePlayerDies::BasePlayerDies(const Text& level) : BaseTracking(std::string("playerDies")) {
  AddParameter("level", level);
}

T::BaseEndlessModeStart::BaseEndlessModeStart() : BaseTracking(std::string("endlessModeStart")) {}

T::BaseEndlessModeEnd::BaseEndlessModeEnd(int32_t distance) : BaseTracking(std::string("endlessModeEnd")) {
  // The distance is a whole number: an argument of 12.7f is converted to 12 before it gets here.
  AddParameter("distance", distance);
}

// ---- entries -------------------------------------------------------------------------------------
T::BaseMilestoneAchieved T::MilestoneAchieved(const Text& name) { return BaseMilestoneAchieved(name); }
// The entries are defined here because they return builders by value, which needs the complete
// types; the class itself only forward-declares them.
T::BaseLevelStart T::LevelStart(const Text& level) { return BaseLevelStart(level); }
// This builder's constructor is inline in the header and leaves it to LevelResultSetters to add
// "level"; the same goes for levelFailed below.
T::BaseLevelComplete T::LevelComplete(const Text& level) { return BaseLevelComplete(level); }
T::BaseLevelFailed T::LevelFailed(const Text& level) { return BaseLevelFailed(level); }
T::BaseLevelUp T::LevelUp(const Text& level, const Text& objectId) { return BaseLevelUp(level, objectId); }
T::BaseLevelCreate T::LevelCreate(const Text& levelId, const Text& level, const Text& creatorId) {
  return BaseLevelCreate(levelId, level, creatorId);
}
T::BaseLevelDownload T::LevelDownload(const Text& levelId, const Text& creatorId) {
  return BaseLevelDownload(levelId, creatorId);
}
T::BaseLevelRate T::LevelRate(const Text& levelId, const Text& creatorId) { return BaseLevelRate(levelId, creatorId); }
T::BaseLevelAppeared T::LevelAppeared(const Text& level) { return BaseLevelAppeared(level); }
T::BaseLevelDiscarded T::LevelDiscarded(const Text& level) { return BaseLevelDiscarded(level); }
T::BaseLevelTimeOut T::LevelTimeOut() { return BaseLevelTimeOut(); }
T::BasePlayerDies T::PlayerDies(const Text& level) { return BasePlayerDies(level); }
T::BaseEndlessModeStart T::EndlessModeStart() { return BaseEndlessModeStart(); }
T::BaseEndlessModeEnd T::EndlessModeEnd(int32_t distance) { return BaseEndlessModeEnd(distance); }

}  // namespace orvex
