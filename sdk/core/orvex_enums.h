#pragma once
// Enumerations of the receiver's designer settings. All are 32-bit integers
// and travel (in settings files and the wire console) by member name.

#include <cstdint>

#include "sdk/core/records.h"

namespace orvex {

/// Native back-end environment selected at start.
enum class EnvironmentEnum : int32_t { Production = 0, Staging = 1 };
/// Which built-in age-gate screen template is shown.
enum class AgeGateOrientationEnum : int32_t { Landscape = 0, Portrait = 1 };
/// Which built-in privacy screen template is shown.
enum class PrivacyPolicyOrientationEnum : int32_t { Landscape = 0, Portrait = 1 };
/// Store the build is published in; its member name is sent with "registerDevice".
enum class enumAndroidStore : int32_t { GooglePlay = 0, Amazon = 1 };
/// Desktop-simulation reward kinds (read by nothing in the Android build).
enum class DailyBonusRewardTypeEnum : int32_t { CURRENCY = 0, ITEM = 1, EXTERNAL = 2 };
enum class RewardFeatureTypeEnum : int32_t { DEEPLINK = 0 };
enum class TokenRewardTypeEnum : int32_t { CURRENCY = 0, ITEM = 1, EXTERNAL = 2 };

}  // namespace orvex

ORVEX_ENUM(orvex::EnvironmentEnum, {"Production", orvex::EnvironmentEnum::Production},
           {"Staging", orvex::EnvironmentEnum::Staging})
ORVEX_ENUM(orvex::AgeGateOrientationEnum, {"Landscape", orvex::AgeGateOrientationEnum::Landscape},
           {"Portrait", orvex::AgeGateOrientationEnum::Portrait})
ORVEX_ENUM(orvex::PrivacyPolicyOrientationEnum,
           {"Landscape", orvex::PrivacyPolicyOrientationEnum::Landscape},
           {"Portrait", orvex::PrivacyPolicyOrientationEnum::Portrait})
ORVEX_ENUM(orvex::enumAndroidStore, {"GooglePlay", orvex::enumAndroidStore::GooglePlay},
           {"Amazon", orvex::enumAndroidStore::Amazon})
ORVEX_ENUM(orvex::DailyBonusRewardTypeEnum, {"CURRENCY", orvex::DailyBonusRewardTypeEnum::CURRENCY},
           {"ITEM", orvex::DailyBonusRewardTypeEnum::ITEM},
           {"EXTERNAL", orvex::DailyBonusRewardTypeEnum::EXTERNAL})
ORVEX_ENUM(orvex::RewardFeatureTypeEnum, {"DEEPLINK", orvex::RewardFeatureTypeEnum::DEEPLINK})
ORVEX_ENUM(orvex::TokenRewardTypeEnum, {"CURRENCY", orvex::TokenRewardTypeEnum::CURRENCY},
           {"ITEM", orvex::TokenRewardTypeEnum::ITEM},
           {"EXTERNAL", orvex::TokenRewardTypeEnum::EXTERNAL})
