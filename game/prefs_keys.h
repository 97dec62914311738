#pragma once
// The stored preferences the game reads and writes, with their defaults.

namespace skyhop::prefs {

inline constexpr const char* kHighScore = "HighScore";          // int, 0
inline constexpr const char* kBackground = "Background";        // int, 0
inline constexpr const char* kSkin = "Skin";                    // int, 0
inline constexpr const char* kSkinUniqueId = "SkinUniqueId";    // string, ""
inline constexpr const char* kSpeed = "Speed";                  // float, 1.0
inline constexpr const char* kAudioState = "audioState";        // int, 1
inline constexpr const char* kCurrentLocale = "currentLocale";  // string, "en_US"
inline constexpr const char* kFacebookConnected = "facebook_connected";  // int, 0
inline constexpr const char* kPlatformConnected = "platform_connected";  // int, 0

/// The SDK's US-English locale, the default of "currentLocale".
inline constexpr const char* kDefaultLocale = "en_US";

}  // namespace skyhop::prefs
