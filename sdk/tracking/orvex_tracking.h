#pragma once
// The analytics event builders: include this header to use `OrvexTracking`.
//
//   orvex::OrvexTracking::LevelComplete("3").AddScore(12).Track();

#include "sdk/tracking/base_tracking.h"
#include "sdk/tracking/duplicate_key_error.h"
#include "sdk/tracking/gameplay_events.h"
#include "sdk/tracking/level_events.h"
#include "sdk/tracking/notification_events.h"
#include "sdk/tracking/null_key_error.h"
#include "sdk/tracking/orvex_tracking_entries.h"
#include "sdk/tracking/player_events.h"
#include "sdk/tracking/session_events.h"
#include "sdk/tracking/wallet_inventory_event.h"
