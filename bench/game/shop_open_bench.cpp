// Opening the shop over a large catalogue: 50 tabs of 40 bundle entries each
// (2,000 entries), every tab button, tab page and entry card copied from its
// template, the balances, the perk badges and the previous opening's objects
// destroyed at the end of the frame. The figure is the opening's cost as a
// share of one 60 Hz display frame (16.7 ms): at most 1, so opening the shop
// never drops a frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/native_sides.h"
#include "bench/common/ratio.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "game/game_controller.h"
#include "game/game_scene.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "shop/shop_panel_controller.h"

namespace {

constexpr int kTabs = 50;
constexpr int kEntriesPerTab = 40;

/// 2,000 bundles of one item each, priced in stars and diamonds, in 50 tabs.
std::string LargeCatalogue() {
  using Json = nlohmann::ordered_json;
  Json items = Json::array();
  Json bundles = Json::array();
  Json tabs = Json::array();
  for (int t = 0; t < kTabs; ++t) {
    Json entries = Json::array();
    for (int e = 0; e < kEntriesPerTab; ++e) {
      const int id = 200000 + t * kEntriesPerTab + e;
      items.push_back({{"id", id}, {"name", "Item " + std::to_string(id)}, {"properties", {{"speed", "1.1"}}}});
      bundles.push_back({{"id", id},
                         {"name", "Bundle " + std::to_string(id)},
                         {"prices", Json::array({Json{{"currencyId", 25}, {"value", 100 + e}},
                                                 Json{{"currencyId", 28}, {"value", 2}}})},
                         {"items", Json::array({Json{{"id", id}, {"type", "ITEM"}, {"amount", 1}}})},
                         {"properties", Json::object()}});
      entries.push_back({{"id", id},
                         {"type", "BUNDLE"},
                         {"label", "Entry " + std::to_string(id)},
                         {"properties", e % 3 == 0 ? Json{{"color", "#3399FF"}} : Json::object()}});
    }
    tabs.push_back({{"name", "Tab " + std::to_string(t)},
                    {"properties", {{"color", "goldenrod"}}},
                    {"entries", std::move(entries)}});
  }
  Json catalogue{{"currencies", Json::array({Json{{"id", 25}, {"name", "Stars"}}, Json{{"id", 28}, {"name", "Diamonds"}}})},
                 {"items", std::move(items)},
                 {"bundles", std::move(bundles)},
                 {"shop", std::move(tabs)}};
  return catalogue.dump();
}

void BM_OpenShop(benchmark::State& state) {
  orvex::testing::ResetOrvexForTests();
  auto native = app::InstallSilentNativeSide();
  engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
  options.seed = 7;
  auto app = std::make_unique<engine::HeadlessApp>(options);
  skyhop::GameScene::Install(*app);
  app->RunFrame();
  skyhop::GameController& game = *skyhop::GameScene::Controller(app->GetScene());
  orvex::Orvex::Instance().GameData().UpdateOrvexGameData(LargeCatalogue());
  engine::GameObject& shop = *game.shopPanel.Get();
  std::size_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    shop.SetActive(false);
    app->RunFrame();
    state.ResumeTiming();
    // Opening runs when the panel is shown; the previous opening's tabs go
    // at the end of this frame.
    shop.SetActive(true);
    app->RunFrame();
  }
  for (const auto& tab : game.shopPanelController->shopTabs) {
    if (const engine::GameObject* page = tab.Get()) {
      if (const engine::GameObject* list = page->FindChild("EntryList/Content")) entries += list->ChildCount();
    }
  }
  state.counters["tabs"] = static_cast<double>(game.shopPanelController->shopTabs.size());
  state.counters["entries"] = static_cast<double>(entries);
  app.reset();
  orvex::testing::ResetOrvexForTests();
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMillisecond);

const bool kDeclared = [] {
  bench::DeclareRatioToTime("opening the shop (50 tabs, 2000 entries) vs 60 Hz frame", "BM_OpenShop", 16.7e6, 1.0);
  return true;
}();

}  // namespace
