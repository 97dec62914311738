#pragma once
// StartPanelBalances: the player's stars (currency 25) and tappers (item
// 100077) on the start panel, each beside its icon. The numbers are read
// from the SDK's wallet and inventory mirrors when the panel shows and after
// every player-data event (an update, user data arriving, a merge); a
// balance the SDK does not know yet shows "0". Main thread only.

#include "engine/component.h"
#include "engine/object.h"
#include "engine/subscriptions.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace orvex {
struct PlayerDataUpdatedData;
}

namespace skyhop {

class StartPanelBalances : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> starsAmountText;
  engine::Ref<engine::TextLabel> tapperAmountText;

  /// Re-reads both balances.
  void Refresh();
  void OnPlayerDataUpdated(const std::optional<std::string>& reason, const orvex::PlayerDataUpdatedData& updatedData);

  void Awake() override;
  void OnEnable() override;

  /// Adds the two balance pills to `startPanel` with this component on it.
  static StartPanelBalances& Build(engine::GameObject& startPanel);

 private:
  engine::Subscriptions subs_;
};

}  // namespace skyhop
