#pragma once
// Payload of "UserDataMergeConflict" and the three merge choices.

#include "sdk/callbacks/merge_conflict_data.h"

namespace orvex {

/// The two sides of a conflict. The constants are the merge types sent back
/// with `MergeUserData`: keep the local side, keep the remote side, or merge.
struct MergeConflict {
  static constexpr const char* Local = "local";
  static constexpr const char* Remote = "remote";
  static constexpr const char* Merge = "merge";

  MergeConflictData localData;
  MergeConflictData remoteData;
  ORVEX_RECORD(MergeConflict, localData, remoteData)
};

}  // namespace orvex
