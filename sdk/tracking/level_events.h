#pragma once
// Level events: milestones, level start / complete / failed / up, created,
// downloaded and rated levels, appearing and discarded levels, time-outs,
// deaths and the endless mode. Setters add one key each (string values
// unless the comment names another type) and throw DuplicateKeyError when
// the key is already set.

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/tracking/base_tracking.h"

namespace orvex {

/// The sixteen optional setters shared by the level-complete and
/// level-failed events (same keys and types). `Self` is the builder.
template <class Self>
class LevelResultSetters : public OrvexTracking::BaseTracking {
 public:
  using Text = OrvexTracking::Text;
  /// "levelId".
  Self& AddLevelId(const Text& levelId) { return Set("levelId", levelId); }
  /// "difficulty".
  Self& AddDifficulty(const Text& difficulty) { return Set("difficulty", difficulty); }
  /// "score" (float).
  Self& AddScore(float score) { return Set("score", score); }
  /// "stars" (int).
  Self& AddStars(int32_t stars) { return Set("stars", stars); }
  /// "speed" (int).
  Self& AddSpeed(int32_t speed) { return Set("speed", speed); }
  /// "moves" (int).
  Self& AddMoves(int32_t moves) { return Set("moves", moves); }
  /// "turns" (int).
  Self& AddTurns(int32_t turns) { return Set("turns", turns); }
  /// "customCreated" (bool).
  Self& AddCustomCreated(bool customCreated) { return Set("customCreated", customCreated); }
  /// "creatorId".
  Self& AddCreatorId(const Text& creatorId) { return Set("creatorId", creatorId); }
  /// "objectUsed": a JSON array of {"objectId", "objectType", "objectCount", "objectTimings"}.
  Self& AddObjectUsed(const std::vector<LevelCompleteObjectUsed>& objectUsed) {
    this->AddListParameter("objectUsed", objectUsed);
    return static_cast<Self&>(*this);
  }
  /// "achievement".
  Self& AddAchievement(const Text& achievement) { return Set("achievement", achievement); }
  /// "avgCombos" (float).
  Self& AddAvgCombos(float avgCombos) { return Set("avgCombos", avgCombos); }
  /// "movesLeft" (int).
  Self& AddMovesLeft(int32_t movesLeft) { return Set("movesLeft", movesLeft); }
  /// "rating".
  Self& AddRating(const Text& rating) { return Set("rating", rating); }
  /// "timeLeft" (int).
  Self& AddTimeLeft(int32_t timeLeft) { return Set("timeLeft", timeLeft); }
  /// "iteration" (int).
  Self& AddIteration(int32_t iteration) { return Set("iteration", iteration); }

 protected:
  LevelResultSetters(const char* eventName, const Text& level) : BaseTracking(std::string(eventName)) {
    AddParameter("level", level);
  }

 private:
  Self& Set(const char* key, DictValue value) {
    this->AddParameter(key, std::move(value));
    return static_cast<Self&>(*this);
  }
};

/// "milestoneAchieved": "name".
class OrvexTracking::BaseMilestoneAchieved : public OrvexTracking::BaseTracking {
 public:
  explicit BaseMilestoneAchieved(const Text& name);
  /// "description".
  BaseMilestoneAchieved& AddMilestoneDescription(const Text& milestoneDescription);
  /// "score" (float).
  BaseMilestoneAchieved& AddScore(float score);
  /// "location".
  BaseMilestoneAchieved& AddLocation(const Text& location);
  /// "iteration" (int).
  BaseMilestoneAchieved& AddIteration(int32_t iteration);
};

/// "levelStart": "level".
class OrvexTracking::BaseLevelStart : public OrvexTracking::BaseTracking {
 public:
  explicit BaseLevelStart(const Text& level);
  /// "levelId".
  BaseLevelStart& AddLevelId(const Text& levelId);
  /// "difficulty".
  BaseLevelStart& AddDifficulty(const Text& difficulty);
  /// "customCreated" (bool).
  BaseLevelStart& AddCustomCreated(bool customCreated);
  /// "creatorId".
  BaseLevelStart& AddCreatorId(const Text& creatorId);
  /// "activeBooster": a JSON array of strings.
  BaseLevelStart& AddActiveBooster(const std::vector<std::string>& activeBooster);
  /// "achievement".
  BaseLevelStart& AddAchievement(const Text& achievement);
  /// "iteration" (int).
  BaseLevelStart& AddIteration(int32_t iteration);
};

/// "levelComplete": "level", then the setters of `LevelResultSetters`.
class OrvexTracking::BaseLevelComplete : public LevelResultSetters<OrvexTracking::BaseLevelComplete> {
 public:
  explicit BaseLevelComplete(const Text& level) : LevelResultSetters("levelComplete", level) {}
};

/// "levelFailed": "level", then the setters of `LevelResultSetters`.
class OrvexTracking::BaseLevelFailed : public LevelResultSetters<OrvexTracking::BaseLevelFailed> {
 public:
  explicit BaseLevelFailed(const Text& level) : LevelResultSetters("levelFailed", level) {}
};

/// "levelUp": "level", "objectId".
class OrvexTracking::BaseLevelUp : public OrvexTracking::BaseTracking {
 public:
  BaseLevelUp(const Text& level, const Text& objectId);
  /// "skillId".
  BaseLevelUp& AddSkillId(const Text& skillId);
  /// "sourceId".
  BaseLevelUp& AddSourceId(const Text& sourceId);
  /// "sourceUniqueId".
  BaseLevelUp& AddSourceUniqueId(const Text& sourceUniqueId);
  /// "objectUniqueId".
  BaseLevelUp& AddObjectUniqueId(const Text& objectUniqueId);
  /// "objectUniqueIdType".
  BaseLevelUp& AddObjectUniqueIdType(const Text& objectUniqueIdType);
};

/// "levelCreate": "levelId", "level", "creatorId".
class OrvexTracking::BaseLevelCreate : public OrvexTracking::BaseTracking {
 public:
  BaseLevelCreate(const Text& levelId, const Text& level, const Text& creatorId);
};

/// "levelDownload": "levelId", "creatorId".
class OrvexTracking::BaseLevelDownload : public OrvexTracking::BaseTracking {
 public:
  BaseLevelDownload(const Text& levelId, const Text& creatorId);
  /// "rating" (float).
  BaseLevelDownload& AddRating(float rating);
};

/// "levelRate": "levelId", "creatorId".
class OrvexTracking::BaseLevelRate : public OrvexTracking::BaseTracking {
 public:
  BaseLevelRate(const Text& levelId, const Text& creatorId);
  /// "rating" (float).
  BaseLevelRate& AddRating(float rating);
};

/// "levelAppeared": "level".
class OrvexTracking::BaseLevelAppeared : public OrvexTracking::BaseTracking {
 public:
  explicit BaseLevelAppeared(const Text& level);
  /// "difficulty".
  BaseLevelAppeared& AddDifficulty(const Text& difficulty);
};

/// "levelDiscarded": "level".
class OrvexTracking::BaseLevelDiscarded : public OrvexTracking::BaseTracking {
 public:
  explicit BaseLevelDiscarded(const Text& level);
  /// "difficulty".
  BaseLevelDiscarded& AddDifficulty(const Text& difficulty);
};

/// "levelTimeOut".
class OrvexTracking::BaseLevelTimeOut : public OrvexTracking::BaseTracking {
 public:
  BaseLevelTimeOut();
};

/// "playerDies": "level".
class OrvexTracking::BasePlayerDies : public OrvexTracking::BaseTracking {
 public:
  explicit BasePlayerDies(const Text& level);
};

/// "endlessModeStart".
class OrvexTracking::BaseEndlessModeStart : public OrvexTracking::BaseTracking {
 public:
  BaseEndlessModeStart();
};

/// "endlessModeEnd": "distance" (int).
class OrvexTracking::BaseEndlessModeEnd : public OrvexTracking::BaseTracking {
 public:
  explicit BaseEndlessModeEnd(int32_t distance);
};

}  // namespace orvex
