/*
 * Holds the partner keys as compile-time strings, so code that writes an external id and code that
 * reads it can share one spelling.
 */
#pragma once
// Names of partner identifiers (the keys of the external-id map).

namespace orvex {

struct ExternalPartners {
  static constexpr const char* GameUserId = "gameUserId";
  // Three separate keys: an id stored under one is not found under the others.
  static constexpr const char* Facebook = "facebook";
  static constexpr const char* FacebookUserId = "facebookUserId";
  static constexpr const char* FacebookAppId = "facebookAppId";
  // This key and "game_center" use underscores, so a key cannot be derived from its constant's
  // name.
  static constexpr const char* GooglePlayGames = "google_play_games";
  static constexpr const char* GameCenter = "game_center";
  static constexpr const char* AdMob = "adMob";
  static constexpr const char* DeltaDNA = "deltaDNA";
  static constexpr const char* Helpshift = "helpshift";
  static constexpr const char* Adjust = "adjust";
  static constexpr const char* Steam = "steam";
  static constexpr const char* AppleSignIn = "appleSignIn";
  static constexpr const char* Firebase = "firebase";
  static constexpr const char* GameAnalytics = "gameAnalytics";
};

}  // namespace orvex
