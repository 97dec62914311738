// Loading the game-data catalogue (10,000 items with a few properties each,
// 1,000 bundles, 20 shop tabs) with UpdateOrvexGameData, against simdjson's
// DOM parse and nlohmann's parse of the same text; the same document with
// every object's keys shuffled; and indexed GetItem(id) against a linear scan
// of the same list.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/common/ratio.h"
#include "sdk/game_data/orvex_game_data_helper.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kItems = 10000;
constexpr int kBundles = 1000;
constexpr int kTabs = 20;
constexpr int kCurrencies = 12;

// One entry of a gacha item's content list. Each inner pair starts with a string, so nlohmann
// builds an object from the list, and ordered_json keeps the keys in the order written here.
Json Content(int id, const char* type, int amount, int position) {
  return Json{{"id", id}, {"type", type}, {"amount", amount}, {"weight", 10 + position},
              {"position", position}, {"imageUrl", "https://cdn.example/c/" + std::to_string(id) + ".png"}};
}

// Builds the same document on every call, with nothing random in it, so the in-order and shuffled
// texts differ only in key order. Ids lie in separate ranges: currencies from 20, items from
// 100000, bundles from 500000.
Json MakeCatalogue() {
  Json doc = Json::object();
  Json currencies = Json::array();
  for (int i = 0; i < kCurrencies; ++i) {
    currencies.push_back({{"id", 20 + i}, {"name", "currency_" + std::to_string(i)}, {"initialValue", 100},
                          {"type", i % 3}, {"imageUrl", "https://cdn.example/cur/" + std::to_string(i) + ".png"},
                          {"displayName", "Currency " + std::to_string(i)},
                          {"displayDescription", "Generated currency"}, {"limit", 999999}});
  }
  Json items = Json::array();
  for (int i = 0; i < kItems; ++i) {
    // Every 50th item is a gacha, 200 in all; the others carry an empty content array.
    const bool gacha = i % 50 == 0;
    Json content = Json::array();
    // A gacha lists itself and the next three items: i = 50 gives ids 100050 to 100053. The modulo
    // keeps the ids inside the catalogue if the counts change.
    if (gacha)
      for (int c = 0; c < 4; ++c) content.push_back(Content(100000 + (i + c) % kItems, "ITEM", 1, c));
    items.push_back({{"id", 100000 + i},
                     {"name", "item_" + std::to_string(i)},
                     {"initialValue", 0},
                     {"type", i % 7},
                     {"reportingName", "Item " + std::to_string(i)},
                     {"imageUrl", "https://cdn.example/items/" + std::to_string(i) + ".png"},
                     {"displayName", "Item number " + std::to_string(i)},
                     {"displayDescription", "A generated catalogue item for the benchmark"},
                     {"isGacha", gacha},
                     {"content", content},
                     {"properties", {{"speed", 1.0 + i % 10 * 0.25}, {"value", i % 100}, {"rarity", "common"}}},
                     {"limit", 1000},
                     {"isUnique", i % 97 == 0},
                     {"allowDuplicates", false},
                     {"shouldReroll", false},
                     {"duplicateReward", nullptr}});
  }
  Json bundles = Json::array();
  for (int i = 0; i < kBundles; ++i) {
    // The references resolve within the document: currencies 20 and 21 exist, item 100000 + i
    // exists because there are fewer bundles than items, and 100000 is itself a gacha.
    bundles.push_back({{"id", 500000 + i},
                       {"name", "bundle_" + std::to_string(i)},
                       {"prices", Json::array({{{"currencyId", 20}, {"value", 100 + i}},
                                               {{"currencyId", 21}, {"value", 5}}})},
                       {"items", Json::array({{{"id", 100000 + i}, {"type", "ITEM"}, {"amount", 1}},
                                              {{"id", 20}, {"type", "CURRENCY"}, {"amount", 50}},
                                              {{"id", 100000}, {"type", "GACHA"}, {"amount", 1}}})},
                       {"imageUrl", "https://cdn.example/bundles/" + std::to_string(i) + ".png"},
                       {"displayName", "Bundle " + std::to_string(i)},
                       {"displayDescription", "A generated bundle"},
                       {"properties", {{"badge", "new"}, {"order", i}}}});
  }
  Json shop = Json::array();
  for (int t = 0; t < kTabs; ++t) {
    Json entries = Json::array();
    // 20 tabs of 50 entries cover the 1,000 bundles exactly once; tab 3, entry 7 refers to bundle
    // 500157.
    for (int e = 0; e < 50; ++e)
      entries.push_back({{"id", 500000 + (t * 50 + e) % kBundles}, {"type", "BUNDLE"},
                         {"label", "Entry " + std::to_string(e)}, {"position", e},
                         {"imageEntries", Json::array({{{"name", "icon"}, {"imageUrl", "https://cdn.example/i.png"}}})},
                         {"properties", {{"highlight", e % 5 == 0}}}});
    shop.push_back({{"name", "Tab " + std::to_string(t)},
                    {"imageEntries", Json::array({{{"name", "tab"}, {"imageUrl", "https://cdn.example/t.png"}}})},
                    {"entries", entries},
                    {"properties", {{"order", t}}}});
  }
  doc["currencies"] = currencies;
  doc["items"] = items;
  doc["bundles"] = bundles;
  doc["shop"] = shop;
  return doc;
}

// Reverses or rotates every object's members (a fixed pseudo-random order) so
// no record arrives in declaration order.
void Shuffle(Json& node, std::mt19937& random) {
  // Array elements keep their order, since it is part of the data; only the objects inside them
  // are shuffled.
  if (node.is_array()) {
    for (auto& e : node) Shuffle(e, random);
  } else if (node.is_object()) {
    std::vector<std::pair<std::string, Json>> members;
    // The values are moved out, which leaves `node` hollow until the rebuilt object replaces it at
    // the end.
    for (auto& [k, v] : node.items()) members.emplace_back(k, std::move(v));
    std::shuffle(members.begin(), members.end(), random);
    Json shuffled = Json::object();
    for (auto& [k, v] : members) {
      Shuffle(v, random);
      // ordered_json appends a new key at the end, so the shuffled order survives into the dumped
      // text. A map that sorts its keys would undo the shuffle.
      shuffled[k] = std::move(v);
    }
    node = std::move(shuffled);
  }
}

// Shuffles the members of records only (what = 1), of property maps only (2).
void ShufflePart(Json& node, std::mt19937& random, int what, bool isMap = false) {
  if (node.is_array()) {
    // `isMap` falls back to false here, so objects inside an array count as records, even when the
    // array itself sits in a property map.
    for (auto& e : node) ShufflePart(e, random, what);
  } else if (node.is_object()) {
    std::vector<std::pair<std::string, Json>> members;
    for (auto& [k, v] : node.items()) members.emplace_back(k, std::move(v));
    // Objects of the other kind are still rebuilt, but in their old order.
    if ((what == 1 && !isMap) || (what == 2 && isMap)) std::shuffle(members.begin(), members.end(), random);
    Json shuffled = Json::object();
    for (auto& [k, v] : members) {
      // Only the object directly under a "properties" key is a map; an object nested deeper inside
      // it counts as a record again.
      ShufflePart(v, random, what, k == "properties");
      shuffled[k] = std::move(v);
    }
    node = std::move(shuffled);
  }
}

// Caches one text per value of `what`, which must index the array of three; the callers pass 1 and
// 2. An empty string marks a text not built yet. The first call pays for generating and dumping
// the document, later ones return a reference to the stored text.
const std::string& PartlyShuffledText(int what) {
  static std::string texts[3];
  if (texts[what].empty()) {
    Json doc = MakeCatalogue();
    // The fixed seed gives the same key order on each run of the same build, so results can be
    // compared between runs.
    std::mt19937 random(1234);
    ShufflePart(doc, random, what);
    texts[what] = doc.dump();
  }
  return texts[what];
}

// Generated on the first call and kept until exit, so the references handed out stay valid and
// later calls cost next to nothing inside a timed loop.
const std::string& CatalogueText() {
  static const std::string text = MakeCatalogue().dump();
  return text;
}

const std::string& ShuffledCatalogueText() {
  static const std::string text = [] {
    Json doc = MakeCatalogue();
    std::mt19937 random(1234);
    Shuffle(doc, random);
    return doc.dump();
  }();
  return text;
}

// Baseline for the reload figure. The text is fetched before the loop, which keeps its generation
// out of the time, and the parser lives outside the loop so that its buffers are reused from one
// iteration to the next.
void BM_CatalogueDomParse(benchmark::State& state) {
  const std::string& text = CatalogueText();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element doc;
    auto error = parser.parse(text).get(doc);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(doc);
  }
  // Makes the report show throughput in bytes per second beside the time.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CatalogueDomParse)->Unit(benchmark::kMillisecond);

void BM_CatalogueNlohmannParse(benchmark::State& state) {
  const std::string& text = CatalogueText();
  // `doc` is destroyed at the end of each pass, so this time covers freeing the tree as well as
  // building it.
  for (auto _ : state) {
    auto doc = Json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_CatalogueNlohmannParse)->Unit(benchmark::kMillisecond);

// Guards against a fast time that comes from an incomplete load. The error marks the run as
// failed, and the reporter in ratio_main.cpp then records no time for it, so its figure prints as
// not measured. Shop is tested before its tabs are read.
void CheckLoaded(benchmark::State& state, const orvex::OrvexGameDataHelper& helper) {
  if (helper.Items.size() != kItems || helper.Bundles.size() != kBundles || !helper.Shop ||
      helper.Shop->Tabs().size() != kTabs)
    state.SkipWithError("catalogue not loaded completely");
}

// A load into a helper without a catalogue (as at start-up); releasing the
// loaded catalogue afterwards is not part of the measurement.
void LoadCatalogue(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto helper = std::make_unique<orvex::OrvexGameDataHelper>();
    helper->UpdateOrvexGameData(text);
    // Timing stops before the check and the release, so only creating the helper and loading into
    // it count.
    state.PauseTiming();
    CheckLoaded(state, *helper);
    helper.reset();
    state.ResumeTiming();
  }
}

void BM_CatalogueLoad(benchmark::State& state) { LoadCatalogue(state, CatalogueText()); }
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

void BM_CatalogueLoadShuffledKeys(benchmark::State& state) { LoadCatalogue(state, ShuffledCatalogueText()); }
BENCHMARK(BM_CatalogueLoadShuffledKeys)->Unit(benchmark::kMillisecond);

// A reload over an equal catalogue: releasing the previous one is included.
void BM_CatalogueReload(benchmark::State& state) {
  orvex::OrvexGameDataHelper helper;
  // Loading once before the loop makes the first timed pass a reload like the rest.
  helper.UpdateOrvexGameData(CatalogueText());
  for (auto _ : state) helper.UpdateOrvexGameData(CatalogueText());
  // Checked once after the loop, where it adds nothing to the measured time.
  CheckLoaded(state, helper);
}
BENCHMARK(BM_CatalogueReload)->Unit(benchmark::kMillisecond);

// simdjson alone on the shuffled text, to tell its share of the shuffled cost.
void BM_CatalogueDomParseShuffledKeys(benchmark::State& state) {
  const std::string& text = ShuffledCatalogueText();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element doc;
    auto error = parser.parse(text).get(doc);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_CatalogueDomParseShuffledKeys)->Unit(benchmark::kMillisecond);

// 10,000 random ids of the loaded catalogue, the same for both lookups.
std::vector<int32_t> RandomItemIds() {
  // A new generator with a fixed seed on each call gives both lookup benchmarks the same ids in
  // the same order.
  std::mt19937 random(42);
  std::vector<int32_t> ids(10000);
  // The modulo maps onto 100000 to 109999, ids that all exist in the catalogue; BM_GetItemById
  // relies on this when it uses the result of GetItem without a null check.
  for (auto& id : ids) id = 100000 + static_cast<int32_t>(random() % kItems);
  return ids;
}

// One helper, loaded on first use and kept for the rest of the process, serves both lookup
// benchmarks. They fetch it before their loops, so the load is not timed.
orvex::OrvexGameDataHelper& LoadedHelper() {
  static orvex::OrvexGameDataHelper* helper = [] {
    auto* h = new orvex::OrvexGameDataHelper();
    h->UpdateOrvexGameData(CatalogueText());
    return h;
  }();
  return *helper;
}

void BM_GetItemById(benchmark::State& state) {
  auto& helper = LoadedHelper();
  const auto ids = RandomItemIds();
  for (auto _ : state) {
    int64_t sum = 0;
    // Summing a field and passing the sum to DoNotOptimize keeps the compiler from dropping the
    // lookups.
    for (int32_t id : ids) sum += helper.GetItem(id)->Limit();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_GetItemById)->Unit(benchmark::kMicrosecond);

void BM_GetItemByLinearScan(benchmark::State& state) {
  auto& helper = LoadedHelper();
  const auto ids = RandomItemIds();
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t id : ids) {
      for (const auto& item : helper.Items) {
        // The scan stops at the match, so a random id costs about half the list on average, some
        // 5,000 comparisons.
        if (item->Id() == id) {
          sum += item->Limit();
          break;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_GetItemByLinearScan)->Unit(benchmark::kMicrosecond);

// The limited figures compare two pieces of work timed back to back in every
// iteration (see bench::MeasurePair), so machine drift between benchmarks
// does not move them.
simdjson::dom::parser& SharedParser() {
  // Reused by every DomParse call, so the paired benchmarks do not pay for new buffers each time.
  // A parse invalidates elements of the previous one, which is why DomParse keeps its `doc` local.
  static simdjson::dom::parser parser;
  return parser;
}

void DomParse(const std::string& text) {
  simdjson::dom::element doc;
  auto error = SharedParser().parse(text).get(doc);
  benchmark::DoNotOptimize(error);
  benchmark::DoNotOptimize(doc);
}

// Runs a pair in which one or both sides leave their result in `loaded`. The untimed step after
// each side checks that catalogue and releases it. After a side that loads nothing, such as
// DomParse, the pointer is null and the check is skipped.
void PairLoads(benchmark::State& state, const std::function<void()>& numerator,
               const std::function<void()>& denominator, std::unique_ptr<orvex::OrvexGameDataHelper>& loaded) {
  bench::MeasurePair(state, numerator, denominator, [&] {
    if (loaded) CheckLoaded(state, *loaded);
    // Without this, the next load's assignment to `loaded` would free the old catalogue inside the
    // timed part.
    loaded.reset();
  });
}

// Only the numerator fills `loaded`. Freeing the catalogue is untimed, and the DOM side frees
// nothing either because its parser keeps the buffers.
void BM_PairCatalogueLoadVsDomParse(benchmark::State& state) {
  std::unique_ptr<orvex::OrvexGameDataHelper> loaded;
  PairLoads(
      state,
      [&] {
        loaded = std::make_unique<orvex::OrvexGameDataHelper>();
        loaded->UpdateOrvexGameData(CatalogueText());
      },
      [] { DomParse(CatalogueText()); }, loaded);
}
BENCHMARK(BM_PairCatalogueLoadVsDomParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PairCatalogueShuffledVsInOrder(benchmark::State& state) {
  std::unique_ptr<orvex::OrvexGameDataHelper> loaded;
  // Both sides go through the same steps and differ only in the text they load, so the ratio shows
  // the cost of key order alone.
  const auto load = [&](const std::string& text) {
    loaded = std::make_unique<orvex::OrvexGameDataHelper>();
    loaded->UpdateOrvexGameData(text);
  };
  PairLoads(
      state, [&] { load(ShuffledCatalogueText()); }, [&] { load(CatalogueText()); }, loaded);
}
BENCHMARK(BM_PairCatalogueShuffledVsInOrder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PairCatalogueRecordsShuffledVsInOrder(benchmark::State& state) {
  std::unique_ptr<orvex::OrvexGameDataHelper> loaded;
  const auto load = [&](const std::string& text) {
    loaded = std::make_unique<orvex::OrvexGameDataHelper>();
    loaded->UpdateOrvexGameData(text);
  };
  // Part 1 shuffles the records and leaves the property maps in order; the benchmark below does
  // the reverse, which tells where a slowdown on shuffled keys comes from.
  PairLoads(
      state, [&] { load(PartlyShuffledText(1)); }, [&] { load(CatalogueText()); }, loaded);
}
BENCHMARK(BM_PairCatalogueRecordsShuffledVsInOrder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PairCatalogueMapsShuffledVsInOrder(benchmark::State& state) {
  std::unique_ptr<orvex::OrvexGameDataHelper> loaded;
  const auto load = [&](const std::string& text) {
    loaded = std::make_unique<orvex::OrvexGameDataHelper>();
    loaded->UpdateOrvexGameData(text);
  };
  PairLoads(
      state, [&] { load(PartlyShuffledText(2)); }, [&] { load(CatalogueText()); }, loaded);
}
BENCHMARK(BM_PairCatalogueMapsShuffledVsInOrder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Shows how much of the shuffled cost is already there in plain parsing. No `between` step is
// needed, as DomParse leaves nothing to release.
void BM_PairCatalogueDomParseShuffledVsInOrder(benchmark::State& state) {
  bench::MeasurePair(
      state, [] { DomParse(ShuffledCatalogueText()); }, [] { DomParse(CatalogueText()); });
}
BENCHMARK(BM_PairCatalogueDomParseShuffledVsInOrder)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A load may take at most three times as long as the bare DOM parse.
static bench::PairedRatio loadVsDom("catalogue load / simdjson DOM parse", "BM_PairCatalogueLoadVsDomParse", 3.0);
// Compares two separate benchmarks, so both names must match the printed ones exactly. They do
// because neither registration sets MinTime or Iterations, which would add a suffix. The limit
// allows a load half the time of the nlohmann parse.
static bench::Ratio loadVsNlohmann("catalogue load / nlohmann parse", "BM_CatalogueLoad",
                                   "BM_CatalogueNlohmannParse", 0.5);
// Declared without a limit, so the ratio is printed but cannot fail the run.
static bench::Ratio reloadVsDom("catalogue reload over an equal one / simdjson DOM parse", "BM_CatalogueReload",
                                "BM_CatalogueDomParse");
static bench::PairedRatio shuffledDom("simdjson DOM parse, shuffled keys / in order",
                                      "BM_PairCatalogueDomParseShuffledVsInOrder");
// Shuffled keys may cost at most 20% more than keys in order.
static bench::PairedRatio shuffled("catalogue load, shuffled keys / in order", "BM_PairCatalogueShuffledVsInOrder",
                                   1.2);
static bench::PairedRatio recordsShuffled("catalogue load, record keys shuffled / in order",
                                          "BM_PairCatalogueRecordsShuffledVsInOrder");
static bench::PairedRatio mapsShuffled("catalogue load, property keys shuffled / in order",
                                       "BM_PairCatalogueMapsShuffledVsInOrder");
// Both benchmarks look up the same 10,000 ids per iteration, so the ratio of their times is also
// the ratio per lookup; 0.02 is the 1/50 in the label.
static bench::Ratio lookups("GetItem(id) / linear scan (at most 1/50)", "BM_GetItemById",
                            "BM_GetItemByLinearScan", 0.02);

}  // namespace
