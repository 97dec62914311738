#pragma once
// Provider names passed with a social login.

namespace orvex {

struct SocialLoginNetworks {
  static constexpr const char* Facebook = "facebook";
  static constexpr const char* GooglePlayGames = "google_play_games";
  static constexpr const char* GameCenter = "game_center";
  static constexpr const char* VelmoraConnect = "velmora_connect";
};

}  // namespace orvex
