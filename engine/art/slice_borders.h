#pragma once
// SliceBorders: the fixed borders of a nine-slice picture (corners keep their
// size, edges and middle stretch).

namespace engine::art {

/// Fixed borders of a nine-slice image, in image pixels at scale 1.
struct SliceBorders {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

}  // namespace engine::art
