#pragma once
// MissionDataHelper: the client's mirror of the player's mission and
// container progress, its lookups, and the progress and claim requests.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/missions/container_progress.h"
#include "sdk/missions/mission_progress.h"
#include "sdk/missions/mission_status.h"

namespace orvex {

/// Mirror of the progress the native SDK owns. The client sets no status by
/// rules of its own: the game writes status and progress into progress
/// objects and sends them; the native SDK decides and answers with a
/// "MissionDataUpdated" message, which refreshes the mirror.
///
/// The two lists are created with the helper and refilled, never replaced;
/// a refresh builds a half's new entries completely before it swaps them in,
/// so a text that cannot be read leaves that half untouched. Entries handed
/// out earlier stay valid and keep their old values. Main thread only.
class MissionDataHelper {
 public:
  using Status = MissionStatus;
  using ContainerProgressList = std::vector<std::shared_ptr<ContainerProgress>>;
  using MissionProgressList = std::vector<std::shared_ptr<MissionProgress>>;

  MissionDataHelper();

  /// The mirror's container entries (the list object never changes).
  const std::shared_ptr<ContainerProgressList> containerProgressList;
  /// The mirror's mission entries (the list object never changes).
  const std::shared_ptr<MissionProgressList> missionProgressList;

  // ---- lookups ------------------------------------------------------------------
  /// With `NULL_`: the mirror's own list (the same object on every call; it
  /// changes with later refreshes). Otherwise a new list of the entries with
  /// that status, in order.
  std::shared_ptr<const ContainerProgressList> GetUserAllContainerProgress(Status containerStatus) const;
  /// The first entry with exactly this id, or null. An absent id matches only
  /// an entry whose id is absent.
  std::shared_ptr<ContainerProgress> GetContainerProgress(const std::optional<std::string>& containerId) const;
  /// As `GetUserAllContainerProgress`, for missions.
  std::shared_ptr<const MissionProgressList> GetUserAllMissionProgress(Status missionStatus) const;
  /// The first entry with exactly this id, or null.
  std::shared_ptr<MissionProgress> GetMissionProgress(const std::optional<std::string>& missionId) const;

  // ---- requests ---------------------------------------------------------------------
  // Each returns at once; the answer is a "MissionDataUpdated" message (and,
  // for claims, a "PlayerDataUpdated" message carrying the reward). The
  // progress objects travel as JSON arrays of their request form, in list
  // order; null entries in a list are left out. The four trailing strings are
  // sent on unchanged, in the wire order reason, location, reasonDetails,
  // transactionId.

  /// "updateContainerAndMissionProgress".
  void UpdateContainerAndMissionProgress(const ContainerProgressList& containerList,
                                         const MissionProgressList& missionList,
                                         const std::optional<std::string>& reason,
                                         const std::optional<std::string>& reasonDetails,
                                         const std::optional<std::string>& location,
                                         const std::optional<std::string>& transactionId) const;
  /// "updateContainerProgress" with a one-element array.
  void UpdateContainerProgress(const ContainerProgress& containerProgress,
                               const std::optional<std::string>& reason,
                               const std::optional<std::string>& reasonDetails,
                               const std::optional<std::string>& location,
                               const std::optional<std::string>& transactionId) const;
  /// "updateContainerProgress".
  void UpdateContainerProgress(const ContainerProgressList& containerList,
                               const std::optional<std::string>& reason,
                               const std::optional<std::string>& reasonDetails,
                               const std::optional<std::string>& location,
                               const std::optional<std::string>& transactionId) const;
  /// "updateMissionProgress" with a one-element array.
  void UpdateMissionProgress(const MissionProgress& missionProgress,
                             const std::optional<std::string>& reason,
                             const std::optional<std::string>& reasonDetails,
                             const std::optional<std::string>& location,
                             const std::optional<std::string>& transactionId) const;
  /// "updateMissionProgress".
  void UpdateMissionProgress(const MissionProgressList& missionList,
                             const std::optional<std::string>& reason,
                             const std::optional<std::string>& reasonDetails,
                             const std::optional<std::string>& location,
                             const std::optional<std::string>& transactionId) const;
  /// "claimContainersReward" with a one-element array.
  void ClaimContainersReward(const ContainerProgress& containerProgress,
                             const std::optional<std::string>& reason,
                             const std::optional<std::string>& reasonDetails,
                             const std::optional<std::string>& location,
                             const std::optional<std::string>& transactionId) const;
  /// "claimContainersReward".
  void ClaimContainersReward(const ContainerProgressList& containerList,
                             const std::optional<std::string>& reason,
                             const std::optional<std::string>& reasonDetails,
                             const std::optional<std::string>& location,
                             const std::optional<std::string>& transactionId) const;
  /// "claimMissionsReward" with a one-element array.
  void ClaimMissionsReward(const MissionProgress& missionProgress,
                           const std::optional<std::string>& reason,
                           const std::optional<std::string>& reasonDetails,
                           const std::optional<std::string>& location,
                           const std::optional<std::string>& transactionId) const;
  /// "claimMissionsReward".
  void ClaimMissionsReward(const MissionProgressList& missionList,
                           const std::optional<std::string>& reason,
                           const std::optional<std::string>& reasonDetails,
                           const std::optional<std::string>& location,
                           const std::optional<std::string>& transactionId) const;

  // ---- refresh ----------------------------------------------------------------------
  /// Refreshes each half on its own: a half whose text is present and is a
  /// JSON array of progress records (`ContainerProgressData`,
  /// `MissionProgressData`) replaces that list; an absent text or the JSON
  /// literal null leaves it as it is. A text that cannot be read leaves its
  /// list as well (after JsonHelper's one failure line) while the other half
  /// still applies; nothing is thrown. Null elements are skipped.
  void UpdateMissionData(const std::optional<std::string>& containerProgressValues,
                         const std::optional<std::string>& missionProgressValues);

  /// Both halves of a refresh, read and built but not yet installed; an
  /// absent half leaves its list as it is.
  struct Refresh {
    std::optional<ContainerProgressList> containers;
    std::optional<MissionProgressList> missions;
  };
  /// Reads both texts without touching the mirror, for a message that must
  /// be read completely before any of it is installed.
  /// @throws JsonError when a present text cannot be read.
  static Refresh ReadMissionData(const std::optional<std::string>& containerProgressValues,
                                 const std::optional<std::string>& missionProgressValues);
  /// Installs the halves `refresh` carries.
  void Install(Refresh refresh);

  // ---- serialisation ------------------------------------------------------------------
  /// The request text of a container list: a JSON array in list order ("[]"
  /// for an empty list), null entries left out.
  static std::string ContainerProgressJson(const ContainerProgressList& list);
  /// The request text of a mission list.
  static std::string MissionProgressJson(const MissionProgressList& list);
};

}  // namespace orvex
