/*
 * Gives SDK objects a JSON form by specializing WireValue for each type. Larger objects are
 * assembled from smaller ones: their members go through ToJson and their vectors through ListOf,
 * which calls ToJson on each element. The conversion goes one way; nothing here reads an object
 * back. C++ requires a specialization to be declared before the first use that would instantiate
 * it, so this header has to come ahead of such uses.
 */
#pragma once
// JSON forms of the SDK objects that are not plain records (mirror objects,
// update notices, textures), for event arguments and operation results.
// Include this header before subscribing to events or printing results that
// carry such objects.

#include <memory>

#include "engine/rgba_image.h"
#include "sdk/live_ops/daily_bonus.h"
#include "sdk/core/orvex.h"
#include "sdk/missions/container_progress.h"
#include "sdk/missions/mission_data_updated_data.h"
#include "sdk/missions/mission_progress.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/player_currency.h"
#include "sdk/player_data/player_data_new_unique_item_info.h"
#include "sdk/player_data/player_data_updated_data.h"
#include "sdk/player_data/player_item.h"
#include "sdk/player_data/unique_player_item.h"
#include "script/wire_operations.h"

namespace wire {

/// The SDK object the console drives.
inline orvex::OrvexAndroidImplementation& Sdk() { return orvex::Orvex::Instance(); }

/// A null JSON value for an absent object, otherwise the object's form.
template <class T>
struct WireValue<std::shared_ptr<T>> {
  static Json Of(const std::shared_ptr<T>& value) {
    // Tested before the dereference below; the returned nullptr turns into a JSON null.
    if (!value) return nullptr;
    // The form follows the pointer's declared type T, so an object of a derived class held through
    // a base pointer is printed in the base's form.
    return WireValue<T>::Of(*value);
  }
};

template <>
struct WireValue<orvex::UniquePlayerItem> {
  // Has the four fields of a plain item plus uniqueId, status and uniqueProperties.
  static Json Of(const orvex::UniquePlayerItem& item) {
    return Json{{"id", item.Id()},           {"name", ToJson(item.Name())},      {"uniqueId", ToJson(item.UniqueId())},
                {"amount", item.Amount()},   {"delta", item.Delta()},            {"status", ToJson(item.Status())},
                {"uniqueProperties", ToJson(item.UniqueProperties())}};
  }
};

template <>
struct WireValue<orvex::PlayerItem> {
  static Json Of(const orvex::PlayerItem& item) {
    return Json{{"id", item.Id()}, {"name", ToJson(item.Name())}, {"amount", item.Amount()}, {"delta", item.Delta()}};
  }
};

template <>
struct WireValue<orvex::PlayerCurrency> {
  static Json Of(const orvex::PlayerCurrency& currency) {
    return Json{{"id", currency.Id()},
                {"name", ToJson(currency.Name())},
                {"currentBalance", currency.CurrentBalance()},
                {"delta", currency.Delta()}};
  }
};

template <class T>
Json ListOf(const std::vector<T>& list) {
  // Starting from an explicit array makes an empty list print as []; a default-constructed Json
  // would stay null. Elements keep their order.
  Json out = Json::array();
  for (const T& element : list) out.push_back(ToJson(element));
  return out;
}

template <>
struct WireValue<orvex::PlayerDataUpdatedData> {
  static Json Of(const orvex::PlayerDataUpdatedData& data) {
    // The keys repeat the member names letter for letter, gachaPostion included, so whoever reads
    // this output has to use the same spelling.
    return Json{{"reason", ToJson(data.reason)},
                {"bundleId", data.bundleId},
                {"gachaId", data.gachaId},
                {"gachaPostion", data.gachaPostion},
                {"perkItems", ToJson(data.perkItems)},
                {"items", ListOf(data.items)},
                {"uniqueItems", ListOf(data.uniqueItems)},
                {"currencies", ListOf(data.currencies)},
                {"claimedContainers", ToJson(data.claimedContainers)},
                {"claimedMissions", ToJson(data.claimedMissions)}};
  }
};

template <>
struct WireValue<orvex::PlayerDataNewUniqueItemInfo> {
  static Json Of(const orvex::PlayerDataNewUniqueItemInfo& info) {
    return Json{{"uniquePlayerItem", ToJson(info.uniquePlayerItem)},
                {"bundleId", info.bundleId},
                {"gachaId", info.gachaId},
                {"tierId", info.tierId},
                {"reason", ToJson(info.reason)}};
  }
};

template <>
struct WireValue<orvex::ContainerProgress> {
  // Printed through the plain record that ToData() returns, so the fields shown are that record's
  // and a change to it changes this output.
  static Json Of(const orvex::ContainerProgress& progress) { return ToJson(progress.ToData()); }
};

template <>
struct WireValue<orvex::MissionProgress> {
  static Json Of(const orvex::MissionProgress& progress) { return ToJson(progress.ToData()); }
};

template <>
struct WireValue<orvex::MissionDataUpdatedData> {
  static Json Of(const orvex::MissionDataUpdatedData& data) {
    return Json{{"reason", ToJson(data.reason)},
                {"containerProgress", ListOf(data.containerProgress)},
                {"missionProgress", ListOf(data.missionProgress)}};
  }
};

template <>
struct WireValue<engine::RgbaImage> {
  // Only the dimensions are printed, not the pixels: two different images of 4 by 4 give the same
  // JSON.
  static Json Of(const engine::RgbaImage& image) { return Json{{"width", image.width}, {"height", image.height}}; }
};

template <>
struct WireValue<orvex::DailyBonus> {
  // Builds the tree from the inside out: collectibles into their day, days into the bonus. A day
  // without collectibles still carries an empty array.
  static Json Of(const orvex::DailyBonus& bonus) {
    Json days = Json::array();
    for (const orvex::DailyBonus::DayConfig& day : bonus.Days) {
      Json collectibles = Json::array();
      for (const orvex::DailyBonus::Collectible& c : day.Collectibles) {
        collectibles.push_back(Json{{"id", c.Id()}, {"type", ToJson(c.Type())}, {"amount", c.Amount()}});
      }
      // The array is moved to avoid a copy. That is fine because it is declared inside the loop,
      // so the next day begins with a new one.
      days.push_back(Json{{"day", day.Day()}, {"status", ToJson(day.Status())}, {"collectibles", std::move(collectibles)}});
    }
    return Json{{"url", ToJson(bonus.Url())}, {"type", ToJson(bonus.Type())}, {"days", std::move(days)}};
  }
};

}  // namespace wire
