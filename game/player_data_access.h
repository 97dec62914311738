#pragma once
// The game's way to the SDK's wallet and inventory mirrors. Before the first
// player-data refresh the SDK holds no mirror objects; requests (Add,
// Subtract) do not depend on them, so the game then talks through an empty
// wallet or inventory instead of failing.

#include <cstdint>
#include <optional>

namespace orvex {
class Inventory;
class UniquePlayerItem;
class Wallet;
}  // namespace orvex

namespace skyhop {

/// The current wallet mirror, or an empty one before the first refresh.
const orvex::Wallet& GameWallet();
/// The current inventory mirror, or an empty one before the first refresh.
const orvex::Inventory& GameInventory();
/// The unique item's "starsMultiplier" property as an int: a whole number,
/// or a text holding one. Absent when the property is missing or unreadable.
std::optional<int32_t> StarsMultiplierOf(const orvex::UniquePlayerItem& item);

}  // namespace skyhop
