/*
 * Turns a parsed update payload into the view handed to listeners, by copy or by move depending on
 * whether Build is called on an lvalue or an rvalue. Both overloads fill the same fields, so a new
 * field has to be added to each.
 */
#include "sdk/player_data/player_data_updated_data_pre.h"

#include <utility>

#include "sdk/core/present_texts.h"

namespace orvex {

namespace {

// Turns each record into its mirror object, moving or copying the record as
// the caller's value category allows.
template <class Object, class Records>
std::vector<std::shared_ptr<Object>> BuildAll(Records&& records) {
  std::vector<std::shared_ptr<Object>> built;
  built.reserve(records.size());
  for (auto& r : records) {
    // Records deduces to a reference type for an lvalue list, and as_const then selects the
    // object's copying constructor; for an rvalue list it is a plain type and each record is moved
    // from.
    if constexpr (std::is_lvalue_reference_v<Records>) built.push_back(std::make_shared<Object>(std::as_const(r)));
    else built.push_back(std::make_shared<Object>(std::move(r)));
  }
  return built;
}

}  // namespace

PlayerDataUpdatedData PlayerDataUpdatedDataPre::Build() const& {
  PlayerDataUpdatedData data;
  data.reason = reason;
  data.bundleId = bundleId;
  data.gachaId = gachaId;
  data.gachaPostion = gachaPosition;
  data.perkItems = perkItems;
  data.items = BuildAll<PlayerItem>(items);
  data.uniqueItems = BuildAll<UniquePlayerItem>(uniqueItems);
  data.currencies = BuildAll<PlayerCurrency>(currencies);
  data.claimedContainers = PresentTexts(claimedContainers);
  data.claimedMissions = PresentTexts(claimedMissions);
  return data;
}

// Only the fields read here are consumed; wallet, inventory, transactionId and callbackId can
// still be read afterwards.
PlayerDataUpdatedData PlayerDataUpdatedDataPre::Build() && {
  PlayerDataUpdatedData data;
  data.reason = std::move(reason);
  data.bundleId = bundleId;
  data.gachaId = gachaId;
  data.gachaPostion = gachaPosition;
  data.perkItems = std::move(perkItems);
  data.items = BuildAll<PlayerItem>(std::move(items));
  data.uniqueItems = BuildAll<UniquePlayerItem>(std::move(uniqueItems));
  data.currencies = BuildAll<PlayerCurrency>(std::move(currencies));
  data.claimedContainers = PresentTexts(std::move(claimedContainers));
  data.claimedMissions = PresentTexts(std::move(claimedMissions));
  return data;
}

}  // namespace orvex
