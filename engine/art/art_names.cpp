/*
 * Builds plane frame names and the looping clip that lists them, so both share one spelling.
 */
#include "engine/art/art_names.h"

#include "engine/art/plane_art.h"

namespace engine::art {

std::string ArtNames::PlaneFrame(int skin, int frame) {
  // A skin outside 0..3 becomes 0, so skin 7 with frame 2 gives "plane_default_2"; frame is not
  // checked.
  const int s = skin < 0 || skin >= int(kSkins.size()) ? 0 : skin;
  return std::string("plane_") + kSkins[s] + "_" + std::to_string(frame);
}

SpriteAnimationClip ArtNames::PlaneClip(int skin) {
  SpriteAnimationClip clip;
  const int s = skin < 0 || skin >= int(kSkins.size()) ? 0 : skin;
  clip.name = std::string("plane_") + kSkins[s];
  for (int f = 0; f < PlaneArt::kFrames; ++f) clip.frames.push_back(PlaneFrame(s, f));
  clip.framesPerSecond = 12.0f;
  clip.loop = true;
  return clip;
}

}  // namespace engine::art
