#pragma once
// ArtNames: the names under which the generated art is stored in the image
// store. Scene code refers to images by these names.
//
//   plane_<skin>_<frame>   skin: default, blue, green, gold; frame 0..3
//   obstacle_top           pillar hanging from above, cap at its bottom end
//   obstacle_bottom        pillar standing below, cap at its top end
//   ground                 the strip along the bottom of the play area
//   background_day, background_sunset, background_night   built-in backdrops
//   background_ruins, background_town                      downloadable backdrops
//   icon_star, icon_diamond, icon_tapper, icon_chest, icon_close, icon_music_on,
//   icon_music_off, icon_trophy, icon_play, icon_shop, icon_gift, icon_check
//   ui_panel, ui_panel_dark                                nine-slice panels
//   ui_button_green, _blue, _orange, _red, _purple, _gray, _yellow   nine-slice buttons
//   ui_toggle_on, ui_toggle_off                            switch images
//
// The gold plane and the ruins and town backdrops are downloadable content:
// ArtGenerator keeps them apart from the built-in set.

#include <array>
#include <string>

#include "engine/sprite_animation.h"

namespace engine::art {

class ArtNames {
 public:
  /// Skin names in skin-position order (0 default, 1 blue, 2 green, 3 gold).
  static constexpr std::array<const char*, 4> kSkins{"default", "blue", "green", "gold"};
  /// Built-in backdrops in the game's background order, then the downloadable ones.
  static constexpr std::array<const char*, 3> kBuiltInBackgrounds{"background_day", "background_sunset",
                                                                   "background_night"};
  static constexpr const char* kRuinsBackground = "background_ruins";
  static constexpr const char* kTownBackground = "background_town";
  static constexpr const char* kObstacleTop = "obstacle_top";
  static constexpr const char* kObstacleBottom = "obstacle_bottom";
  static constexpr const char* kGround = "ground";

  /// "plane_<skin>_<frame>" for skin position `skin` (0..3) and `frame` (0..3).
  static std::string PlaneFrame(int skin, int frame);
  /// The flapping loop of skin position `skin`: its frames at 12 per second.
  static SpriteAnimationClip PlaneClip(int skin);
};

}  // namespace engine::art
