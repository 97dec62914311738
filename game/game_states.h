#pragma once
// The game's states; each shows one of the four top-level panels.

#include <cstdint>

namespace skyhop {

enum class GameStates : int32_t { Start = 0, InGame = 1, GameOver = 2, Shop = 3 };

}  // namespace skyhop
