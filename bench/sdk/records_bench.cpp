// Reading a catalogue-sized document (about 5 MB: thousands of nested records
// with property maps and arrays) into records, against parsing the same text
// with simdjson's DOM alone and with nlohmann's ordered_json, and against the
// same document with every object's keys shuffled.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/ratio.h"
#include "sdk/core/json_helper.h"

namespace {

using Json = nlohmann::ordered_json;
using orvex::OrderedMap;

struct BenchPrice {
  int32_t currencyId = 0;
  int64_t amount = 0;
  std::optional<std::string> label;
  ORVEX_RECORD(BenchPrice, currencyId, amount, label)
};

struct BenchItem {
  int32_t id = 0;
  std::string name;
  std::optional<std::string> description;
  bool isConsumable = false;
  float weight = 0;
  double rarity = 0;
  uint32_t maxAmount = 0;
  std::vector<BenchPrice> prices;
  std::optional<BenchPrice> discount;
  OrderedMap<Json> properties;
  std::vector<std::string> tags;
  std::vector<int32_t> unlocks;
  ORVEX_RECORD(BenchItem, id, name, description, isConsumable, weight, rarity, maxAmount, prices, discount,
               properties, tags, unlocks)
};

struct BenchContent {
  int32_t itemId = 0;
  int32_t amount = 0;
  ORVEX_RECORD(BenchContent, itemId, amount)
};

struct BenchBundle {
  int32_t id = 0;
  std::string name;
  std::vector<BenchContent> contents;
  std::vector<BenchPrice> prices;
  OrderedMap<Json> properties;
  ORVEX_RECORD(BenchBundle, id, name, contents, prices, properties)
};

struct BenchCatalogue {
  int32_t version = 0;
  std::vector<std::shared_ptr<BenchItem>> items;
  std::vector<BenchBundle> bundles;
  OrderedMap<Json> meta;
  ORVEX_RECORD(BenchCatalogue, version, items, bundles, meta)
};

std::string Word(std::mt19937& rng, int minLength, int maxLength) {
  std::uniform_int_distribution<int> length(minLength, maxLength);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string word(static_cast<std::size_t>(length(rng)), 'a');
  for (char& c : word) c = static_cast<char>(letter(rng));
  return word;
}

Json Properties(std::mt19937& rng) {
  Json properties = Json::object();
  const int count = std::uniform_int_distribution<int>(3, 8)(rng);
  for (int i = 0; i < count; ++i) {
    const std::string key = "prop_" + Word(rng, 3, 10);
    switch (rng() % 5) {
      case 0: properties[key] = Word(rng, 4, 24); break;
      case 1: properties[key] = static_cast<int64_t>(rng() % 100000); break;
      case 2: properties[key] = std::uniform_real_distribution<double>(0, 100)(rng); break;
      case 3: properties[key] = (rng() % 2) == 0; break;
      default: properties[key] = Json{{"x", rng() % 100}, {"y", Word(rng, 2, 6)}, {"list", {1, 2, 3}}}; break;
    }
  }
  return properties;
}

Json Price(std::mt19937& rng) {
  Json price = {{"currencyId", 25 + rng() % 4}, {"amount", rng() % 5000}};
  price["label"] = (rng() % 3) == 0 ? Json(nullptr) : Json(Word(rng, 3, 12));
  return price;
}

Json Catalogue(std::mt19937& rng, std::size_t targetBytes) {
  Json catalogue = {{"version", 12}, {"items", Json::array()}, {"bundles", Json::array()}};
  std::size_t bytes = 0;
  int32_t id = 100000;
  while (bytes < targetBytes) {
    Json item = {{"id", id++},
                 {"name", Word(rng, 5, 20)},
                 {"description", Word(rng, 20, 80)},
                 {"isConsumable", (rng() % 2) == 0},
                 {"weight", std::uniform_real_distribution<float>(0, 10)(rng)},
                 {"rarity", std::uniform_real_distribution<double>(0, 1)(rng)},
                 {"maxAmount", rng() % 1000}};
    item["prices"] = Json::array({Price(rng), Price(rng)});
    item["discount"] = (rng() % 4) == 0 ? Price(rng) : Json(nullptr);
    item["properties"] = Properties(rng);
    item["tags"] = Json::array({Word(rng, 3, 8), Word(rng, 3, 8), Word(rng, 3, 8)});
    item["unlocks"] = Json::array({rng() % 1000, rng() % 1000});
    item["serverOnly"] = {{"audit", Word(rng, 10, 30)}, {"rev", rng() % 50}};  // a member records skip
    bytes += item.dump().size();
    catalogue["items"].push_back(std::move(item));
    if (id % 10 == 0) {
      Json bundle = {{"id", id++}, {"name", Word(rng, 5, 20)}};
      bundle["contents"] = Json::array();
      for (int i = 0; i < 4; ++i) bundle["contents"].push_back({{"itemId", 100000 + rng() % 1000}, {"amount", 1 + rng() % 10}});
      bundle["prices"] = Json::array({Price(rng)});
      bundle["properties"] = Properties(rng);
      bytes += bundle.dump().size();
      catalogue["bundles"].push_back(std::move(bundle));
    }
  }
  catalogue["meta"] = Properties(rng);
  return catalogue;
}

/// The same value with every object's members in a random order.
Json Shuffled(const Json& value, std::mt19937& rng) {
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& e : value) out.push_back(Shuffled(e, rng));
    return out;
  }
  if (!value.is_object()) return value;
  std::vector<std::pair<std::string, Json>> members;
  for (const auto& [k, v] : value.items()) members.emplace_back(k, Shuffled(v, rng));
  for (std::size_t i = members.size(); i > 1; --i) std::swap(members[i - 1], members[rng() % i]);
  Json out = Json::object();
  for (auto& [k, v] : members) out[k] = std::move(v);
  return out;
}

struct Documents {
  std::string inOrder;
  std::string shuffled;
};

const Documents& Texts() {
  static const Documents documents = [] {
    std::mt19937 rng(20240611);
    const Json catalogue = Catalogue(rng, 5u << 20);
    return Documents{catalogue.dump(), Shuffled(catalogue, rng).dump()};
  }();
  return documents;
}

void SetBytes(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Reading only: the records of one iteration are freed with the timer
// paused, as the DOM baseline frees nothing either (its parser reuses its
// buffers). BM_RecordsReadAndFree below includes the freeing.
void ReadCatalogue(benchmark::State& state, const std::string& text) {
  // Two untimed reads first, so that every variant starts from a heap in the
  // same steady state rather than from whatever the previous benchmark left.
  for (int warmUp = 0; warmUp < 2; ++warmUp) orvex::JsonHelper::getObjectFromJson<BenchCatalogue>(text);
  for (auto _ : state) {
    auto catalogue = std::make_unique<BenchCatalogue>(orvex::JsonHelper::getObjectFromJson<BenchCatalogue>(text));
    benchmark::DoNotOptimize(catalogue->items.data());
    state.PauseTiming();
    catalogue.reset();
    state.ResumeTiming();
  }
  SetBytes(state, text);
}

void BM_RecordsRead(benchmark::State& state) { ReadCatalogue(state, Texts().inOrder); }
void BM_RecordsReadShuffled(benchmark::State& state) { ReadCatalogue(state, Texts().shuffled); }

void BM_RecordsReadAndFree(benchmark::State& state) {
  const std::string& text = Texts().inOrder;
  for (auto _ : state) {
    auto catalogue = orvex::JsonHelper::getObjectFromJson<BenchCatalogue>(text);
    benchmark::DoNotOptimize(catalogue.items.data());
  }
  SetBytes(state, text);
}

// Copying the catalogue the read makes: the same allocations and string
// copies as building it, without any parsing. Reported next to the read so
// the part of its cost that is building the records can be seen.
void BM_RecordsCopy(benchmark::State& state) {
  const auto source = std::make_unique<BenchCatalogue>(orvex::JsonHelper::getObjectFromJson<BenchCatalogue>(Texts().inOrder));
  for (auto _ : state) {
    auto copy = std::make_unique<BenchCatalogue>(*source);
    for (auto& item : copy->items) item = std::make_shared<BenchItem>(*item);  // the items are shared: copy them too
    benchmark::DoNotOptimize(copy->items.data());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
  SetBytes(state, Texts().inOrder);
}

void ParseDom(benchmark::State& state, const std::string& text) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    // The same call the records reader makes: copy into the padded buffer, parse.
    auto root = parser.parse(text.data(), text.size(), true);
    benchmark::DoNotOptimize(root.error());
  }
  SetBytes(state, text);
}

void BM_RecordsDocDomParse(benchmark::State& state) { ParseDom(state, Texts().inOrder); }
void BM_RecordsDocDomParseShuffled(benchmark::State& state) { ParseDom(state, Texts().shuffled); }

void BM_RecordsDocNlohmannParse(benchmark::State& state) {
  const std::string& text = Texts().inOrder;
  for (auto _ : state) {
    auto value = Json::parse(text);
    benchmark::DoNotOptimize(value.size());
  }
  SetBytes(state, text);
}

void BM_RecordsWrite(benchmark::State& state) {
  const auto catalogue = orvex::JsonHelper::getObjectFromJson<BenchCatalogue>(Texts().inOrder);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string text = orvex::JsonHelper::getJSONFromObject(catalogue);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_RecordsDocNlohmannDump(benchmark::State& state) {
  const Json value = Json::parse(Texts().inOrder);
  for (auto _ : state) {
    const std::string text = value.dump();
    benchmark::DoNotOptimize(text.data());
  }
}

BENCHMARK(BM_RecordsDocDomParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsDocDomParseShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsReadShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsReadAndFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsDocNlohmannParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsDocNlohmannDump)->Unit(benchmark::kMillisecond);

// The limited figures time both sides inside one benchmark, alternating
// every iteration (see bench::MeasurePair), so machine drift between
// benchmarks does not move them. The records of a read are freed untimed.
using CatalogueSlot = std::unique_ptr<BenchCatalogue>;

CatalogueSlot Read(const std::string& text) {
  return std::make_unique<BenchCatalogue>(orvex::JsonHelper::getObjectFromJson<BenchCatalogue>(text));
}

void BM_PairRecordsReadVsDomParse(benchmark::State& state) {
  simdjson::dom::parser parser;
  CatalogueSlot catalogue;
  bench::MeasurePair(
      state, [&] { catalogue = Read(Texts().inOrder); },
      [&] {
        auto root = parser.parse(Texts().inOrder.data(), Texts().inOrder.size(), true);
        benchmark::DoNotOptimize(root.error());
      },
      [&] { catalogue.reset(); });
}
BENCHMARK(BM_PairRecordsReadVsDomParse)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PairRecordsShuffledVsInOrder(benchmark::State& state) {
  CatalogueSlot catalogue;
  bench::MeasurePair(
      state, [&] { catalogue = Read(Texts().shuffled); }, [&] { catalogue = Read(Texts().inOrder); },
      [&] { catalogue.reset(); });
}
BENCHMARK(BM_PairRecordsShuffledVsInOrder)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Reading records costs the DOM parse plus building the objects: at most 3x.
static bench::PairedRatio readVsDom("records read / simdjson DOM parse of the same text",
                                    "BM_PairRecordsReadVsDomParse", 3.0);
// The same with freeing the records of the previous read (reported only).
static bench::Ratio readFreeVsDom("records read and free / simdjson DOM parse of the same text", "BM_RecordsReadAndFree",
                                  "BM_RecordsDocDomParse");
// Copying the records the read builds (reported only): the floor the
// building part of a read cannot go below without fewer allocations.
static bench::Ratio copyVsDom("records deep copy of the catalogue / simdjson DOM parse of its text", "BM_RecordsCopy",
                              "BM_RecordsDocDomParse");
// Against the ordered JSON model the records reader must be several times faster.
static bench::Ratio readVsNlohmann("records read / nlohmann ordered_json parse", "BM_RecordsRead",
                                   "BM_RecordsDocNlohmannParse", 0.4);
// Member lookup must not depend on the members' order.
static bench::PairedRatio shuffledVsInOrder("records read, shuffled keys / in order",
                                            "BM_PairRecordsShuffledVsInOrder", 1.2);
// The DOM parse alone is slower on the shuffled text (its structure is less
// regular); reported so the figure above can be read against it.
static bench::Ratio domShuffledVsInOrder("records document: simdjson DOM parse, shuffled keys / in order",
                                         "BM_RecordsDocDomParseShuffled", "BM_RecordsDocDomParse");
// Writing records against nlohmann's dump of the same document (reported only).
static bench::Ratio writeVsDump("records write / nlohmann dump", "BM_RecordsWrite", "BM_RecordsDocNlohmannDump");

}  // namespace
