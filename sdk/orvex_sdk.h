#pragma once
// Everything game code needs from the SDK, in one include:
//
//   #include "sdk/orvex_sdk.h"
//
//   auto& sdk = orvex::Orvex::Instance();
//   sdk.UserDataCallbacks.OnPlayerDataUpdated.Add(this, &GameController::OnPlayerDataUpdated);
//   orvex::Wallet::Add(25, stars, orvex::PlayerDataUpdateReasons::LevelComplete, "Game Over Screen");
//
// It brings the receiver and SDK object (`Orvex`), the data helpers, every
// callback class with the records its events carry, the player-data, catalogue
// and mission records and enumerations, and the tracking builders. SDK code
// itself includes the single headers it needs; this one is for the game, the
// shop, the debug panel and the tools, whose targets precompile nlohmann's
// header (the expensive part) the way the SDK does.

#include "sdk/core/orvex.h"
#include "sdk/core/orvex_enums.h"
#include "sdk/core/orvex_error_message.h"
#include "sdk/core/orvex_response.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/time_helper.h"

// Callback classes and the records their events carry.
#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/asset_bundles_callbacks.h"
#include "sdk/callbacks/at_tracking_callbacks.h"
#include "sdk/callbacks/config_callbacks.h"
#include "sdk/callbacks/daily_bonus_callbacks.h"
#include "sdk/callbacks/deep_link_callbacks.h"
#include "sdk/callbacks/game_data_callbacks.h"
#include "sdk/callbacks/image_loading_callbacks.h"
#include "sdk/callbacks/initialization_callbacks.h"
#include "sdk/callbacks/localization_callbacks.h"
#include "sdk/callbacks/merge_conflict.h"
#include "sdk/callbacks/missions_callbacks.h"
#include "sdk/callbacks/player_data_new_unique_item_action.h"
#include "sdk/callbacks/player_data_updated_action.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "sdk/callbacks/promotions_callbacks.h"
#include "sdk/callbacks/server_time_callbacks.h"
#include "sdk/callbacks/social_login_callbacks.h"
#include "sdk/callbacks/splash_screen_callbacks.h"
#include "sdk/callbacks/tiered_events_callbacks.h"
#include "sdk/callbacks/user_data_callback_action.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/callbacks/user_data_error_action.h"
#include "sdk/callbacks/velmora_connect_callback.h"

// The data helpers and their objects.
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/game_data/promotions_helper.h"
#include "sdk/live_ops/asset_bundles_helper.h"
#include "sdk/missions/mission_data_helper.h"
#include "sdk/missions/mission_data_updated_data.h"
#include "sdk/missions/missions_configuration_helper.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/player_data_new_unique_item_info.h"
#include "sdk/player_data/player_data_update_reasons.h"
#include "sdk/player_data/player_data_updated_data.h"

// Analytics event builders.
#include "sdk/tracking/orvex_tracking.h"
