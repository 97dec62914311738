/*
 * Loads the host's JSON content files from one folder, refuses any whose members have the wrong
 * shape, and answers lookups by id or key. Load takes each entry of the Files table through
 * ReadDocument, which parses the text and runs that file's check; Index then builds maps over the
 * stored documents. The maps hold pointers into documents_, so lookups cost no copy, but replacing
 * or editing a document leaves them stale until Index runs again. Index and the lookups read
 * members without testing them, relying on the checks having passed. A failure while loading
 * throws HostError, so a half-loaded Content is not returned.
 */
#include "host/native_sdk/content.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/data_paths.h"
#include "engine/json_depth.h"
#include "host/native_sdk/host_error.h"

namespace host {

using nlohmann::json;

namespace {

// 64 MiB (67,108,864 bytes), the size limit Load hands to ReadSmallFile for each file.
constexpr std::size_t kMaxContentBytes = 64u << 20;

// Int and Number differ in more than range: 5.0 is a Number but not an Int, because the parser
// stores it as a floating-point value.
enum class Kind { Int, String, Bool, Object, Array, Number, Any };

// The wording completes "must be ..." in the failure messages, so each text carries its own
// article.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Int: return "a whole number (32-bit)";
    case Kind::String: return "a string";
    case Kind::Bool: return "true or false";
    case Kind::Object: return "an object";
    case Kind::Array: return "an array";
    case Kind::Number: return "a number";
    case Kind::Any: return "a value";
  }
  return "?";
}

// For Int the value is read as 64 bits and compared with the 32-bit limits: 2147483647 passes and
// 2147483648 does not. The integer test comes first, so a string or a fraction never reaches get.
bool Is(const json& value, Kind kind) {
  switch (kind) {
    case Kind::Int:
      return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
    case Kind::String: return value.is_string();
    case Kind::Bool: return value.is_boolean();
    case Kind::Object: return value.is_object();
    case Kind::Array: return value.is_array();
    case Kind::Number: return value.is_number();
    case Kind::Any: return true;
  }
  return false;
}

/// Checks one file; every failure names the file and the member's path.
class Checker {
 public:
  // `file` serves only as text for the messages; the checker never opens it.
  explicit Checker(std::string file) : file_(std::move(file)) {}

  // Never returns, which is why callers may use a required member straight after the check without
  // testing for nullptr.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw HostError("content " + file_ + ": member " + where + " " + what);
  }

  /// The member `key` of the object at `where`, which must be of `kind`.
  /// Optional members that are absent (or null when `nullable`) give nullptr.
  const json* Member(const json& object, const std::string& where, const char* key, Kind kind, bool required = true,
                     bool nullable = false) const {
    // Builds the path by nesting: key "id" at "items"[2] gives "items"[2]."id", and an empty
    // `where` stands for the document's root.
    std::string path = where.empty() ? std::string("\"") + key + "\"" : where + ".\"" + key + "\"";
    auto found = object.find(key);
    // Null counts as absent only for a nullable member. Otherwise it goes on to the kind test, so
    // an optional string written as null is refused instead of skipped.
    if (found == object.end() || (nullable && found->is_null())) {
      // `nullable` outweighs `required`: an absent member that may be null gives nullptr even when
      // `required` is left at true.
      if (required && !nullable) Fail(path, std::string("is missing; it must be ") + KindName(kind));
      return nullptr;
    }
    if (!Is(*found, kind)) Fail(path, std::string("must be ") + KindName(kind));
    return &*found;
  }

  /// The array member `key`, each element checked by `each(element, path)`.
  template <class F>
  void Each(const json& object, const std::string& where, const char* key, F&& each, bool required = true,
            bool nullable = false) const {
    const json* array = Member(object, where, key, Kind::Array, required, nullable);
    // An absent optional array ends here without calling `each`. An empty array passes too, so a
    // caller that needs at least one element has to test for it.
    if (!array) return;
    std::string path = where.empty() ? std::string("\"") + key + "\"" : where + ".\"" + key + "\"";
    for (std::size_t i = 0; i < array->size(); ++i) {
      std::string at = path + "[" + std::to_string(i) + "]";
      // Elements are proved to be objects before `each` sees them, so the callbacks can look up
      // members directly.
      if (!(*array)[i].is_object()) Fail(at, "must be an object");
      each((*array)[i], at);
    }
  }

  // Accepts 0 to 2147483647, as Member applies the 32-bit limit first. `where` must not be empty
  // here, because the path always joins it to the key with a dot.
  void NonNegative(const json& object, const std::string& where, const char* key, bool required = true) const {
    const json* value = Member(object, where, key, Kind::Int, required);
    if (value && value->get<int64_t>() < 0) Fail(where + ".\"" + key + "\"", "must not be negative");
  }

 private:
  std::string file_;
};

// The shared shape of rewards, prices and bundle items: an id with a type, plus an amount when
// `withAmount` is set. Whether the id exists in the catalogue is not looked up, so readers must
// expect a lookup to give nullptr.
void CheckEntityList(const Checker& c, const json& parent, const std::string& where, const char* key, bool withAmount,
                     bool required = true) {
  c.Each(parent, where, key, [&](const json& e, const std::string& at) {
    c.Member(e, at, "id", Kind::Int);
    c.Member(e, at, "type", Kind::String);
    if (withAmount) c.NonNegative(e, at, "amount");
  }, required);
}

// Index reads "currencies", "items" and "bundles" and the id of each entry without testing, so
// those must stay required here. Repeated ids pass; Index settles them.
void CheckCatalogue(const Checker& c, const json& doc) {
  c.Each(doc, "", "currencies", [&](const json& e, const std::string& at) {
    c.Member(e, at, "id", Kind::Int);
    c.Member(e, at, "name", Kind::String);
    c.NonNegative(e, at, "initialValue", false);
    c.NonNegative(e, at, "limit", false);
  });
  c.Each(doc, "", "items", [&](const json& e, const std::string& at) {
    c.Member(e, at, "id", Kind::Int);
    c.Member(e, at, "name", Kind::String);
    c.NonNegative(e, at, "initialValue", false);
    c.NonNegative(e, at, "limit", false);
    c.Member(e, at, "isGacha", Kind::Bool, false);
    c.Member(e, at, "isUnique", Kind::Bool, false);
    c.Member(e, at, "properties", Kind::Object, false);
    // "content" may be absent or null, but once it is an array each entry needs all five members,
    // including weight and position.
    c.Each(e, at, "content", [&](const json& g, const std::string& gat) {
      c.Member(g, gat, "id", Kind::Int);
      c.Member(g, gat, "type", Kind::String);
      c.NonNegative(g, gat, "amount");
      c.NonNegative(g, gat, "weight");
      c.Member(g, gat, "position", Kind::Int);
    }, false, true);
  });
  c.Each(doc, "", "bundles", [&](const json& e, const std::string& at) {
    c.Member(e, at, "id", Kind::Int);
    c.Member(e, at, "name", Kind::String);
    c.Each(e, at, "prices", [&](const json& p, const std::string& pat) {
      c.Member(p, pat, "currencyId", Kind::Int);
      c.NonNegative(p, pat, "value");
    });
    CheckEntityList(c, e, at, "items", true);
    c.Member(e, at, "properties", Kind::Object, false);
  });
  c.Each(doc, "", "shop", [&](const json& t, const std::string& at) {
    c.Member(t, at, "name", Kind::String);
    c.Member(t, at, "properties", Kind::Object, false);
    c.Each(t, at, "entries", [&](const json& e, const std::string& eat) {
      c.Member(e, eat, "id", Kind::Int);
      c.Member(e, eat, "type", Kind::String);
      c.Member(e, eat, "label", Kind::String, false);
    });
  });
}

// The keys are matched letter for letter, "obsitcleSpawnFrequency" included, so respelling one
// here makes files that use the present key fail to load. The spawn and jump settings must be
// strings; a bare JSON number is refused.
void CheckGameConfig(const Checker& c, const json& doc) {
  c.Member(doc, "", "gameName", Kind::String);
  c.Member(doc, "", "obsitcleSpawnFrequency", Kind::String);
  c.Member(doc, "", "playerJumpForce", Kind::String);
  const json* sdk = c.Member(doc, "", "androidSdkConfig", Kind::Object);
  // Dereferencing `sdk` is sound because a required member that is absent throws inside Member.
  const json* brannock = c.Member(*sdk, "\"androidSdkConfig\"", "brannock", Kind::Object);
  std::string at = "\"androidSdkConfig\".\"brannock\"";
  c.Each(*brannock, at, "privacyPolicies", [&](const json& p, const std::string& pat) {
    c.Member(p, pat, "locale", Kind::String);
    c.Member(p, pat, "main", Kind::Object);
    c.Member(p, pat, "settings", Kind::Object);
    c.Member(p, pat, "info", Kind::Object);
  });
  c.Each(*brannock, at, "ageGates", [&](const json& g, const std::string& gat) {
    for (const char* key : {"locale", "question", "description", "rejectMessage"}) c.Member(g, gat, key, Kind::String);
  });
  if (const json* versions = c.Member(doc, "", "featureVersions", Kind::Object, false)) {
    for (const auto& [key, value] : versions->items()) {
      // Tests only for a whole number, without the 32-bit limit of Kind::Int, so 3000000000 is
      // accepted.
      if (!value.is_number_integer()) c.Fail("\"featureVersions\".\"" + key + "\"", "must be a whole number");
    }
  }
}

// What "values" holds is left open: an object of any members passes, even an empty one.
void CheckRemoteConfig(const Checker& c, const json& doc) {
  c.Member(doc, "", "values", Kind::Object);
  c.Member(doc, "", "instanceId", Kind::String, false);
}

// The two loops come before the default locale test, so a malformed table is reported ahead of a
// default that names no table. A table without texts passes.
void CheckLocalization(const Checker& c, const json& doc) {
  c.Member(doc, "", "defaultLocale", Kind::String);
  const json* tables = c.Member(doc, "", "tables", Kind::Object);
  for (const auto& [locale, table] : tables->items()) {
    std::string at = "\"tables\".\"" + locale + "\"";
    if (!table.is_object()) c.Fail(at, "must be an object of texts");
    for (const auto& [key, text] : table.items()) {
      if (!text.is_string()) c.Fail(at + ".\"" + key + "\"", "must be a string");
    }
  }
  if (!tables->contains(doc["defaultLocale"].get<std::string>())) {
    c.Fail("\"defaultLocale\"", "names a locale that \"tables\" does not hold");
  }
}

// Dates are Number rather than Int, so fractions and times beyond the 32-bit range are accepted.
// The order of start and end is not compared.
void CheckPromotions(const Checker& c, const json& doc) {
  c.Each(doc, "", "promotions", [&](const json& p, const std::string& at) {
    c.Member(p, at, "id", Kind::Int);
    c.Member(p, at, "name", Kind::String);
    c.NonNegative(p, at, "maxPurchase");
    c.Member(p, at, "startDate", Kind::Number);
    c.Member(p, at, "endDate", Kind::Number);
    // Affected entities only point at something, so they carry no amount, unlike the extra
    // entities and price overrides below.
    CheckEntityList(c, p, at, "affectedEntities", false);
    CheckEntityList(c, p, at, "extraEntities", true, false);
    CheckEntityList(c, p, at, "priceOverride", true, false);
  });
}

void CheckDailyBonus(const Checker& c, const json& doc) {
  c.Member(doc, "", "type", Kind::String);
  c.Member(doc, "", "url", Kind::String, false);
  c.Each(doc, "", "days", [&](const json& d, const std::string& at) {
    c.Member(d, at, "day", Kind::Int);
    CheckEntityList(c, d, at, "collectibles", true);
  });
  // Each has already proved that "days" is an array, which makes the const operator[] valid here;
  // on an absent key it would be undefined.
  if (doc["days"].empty()) c.Fail("\"days\"", "must hold at least one day");
}

void CheckTieredEvents(const Checker& c, const json& doc) {
  c.Each(doc, "", "tieredEvents", [&](const json& e, const std::string& at) {
    c.Member(e, at, "id", Kind::Int);
    c.Member(e, at, "name", Kind::String);
    c.Member(e, at, "startDate", Kind::Number);
    // A weekly event needs no end: it restarts every week until one is given.
    const bool weekly = e.contains("schedule") && e["schedule"] == "weekly";
    if (e.contains("schedule") && !weekly) c.Fail(at + ".schedule", "must be \"weekly\" when given");
    // For a weekly event endDate may be left out, but if written it must be a number; null is
    // refused. Any other event must have it.
    if (!weekly || e.contains("endDate")) c.Member(e, at, "endDate", Kind::Number);
    c.Each(e, at, "tiers", [&](const json& t, const std::string& tat) {
      c.Member(t, tat, "id", Kind::Int);
      c.Member(t, tat, "entityId", Kind::Int);
      c.Member(t, tat, "entityType", Kind::String);
      c.NonNegative(t, tat, "entityTierStart");
      c.NonNegative(t, tat, "entityTierEnd");
      CheckEntityList(c, t, tat, "rewards", true);
    });
  });
}

// "type" is required because Index uses it as the key of the splash screen map. An absent wheel is
// accepted.
void CheckSplashScreens(const Checker& c, const json& doc) {
  c.Each(doc, "", "splashScreens", [&](const json& s, const std::string& at) {
    c.Member(s, at, "type", Kind::String);
    c.Member(s, at, "title", Kind::String, false);
    c.Member(s, at, "message", Kind::String, false);
    c.Each(s, at, "wheel", [&](const json& w, const std::string& wat) {
      c.Member(w, wat, "id", Kind::Int);
      c.Member(w, wat, "type", Kind::String);
      c.NonNegative(w, wat, "amount");
      c.NonNegative(w, wat, "weight");
    }, false);
  });
}

// A mission's containerId is checked as a string only, not matched against "containers", so
// Container can give nullptr for it.
void CheckMissions(const Checker& c, const json& doc) {
  c.Each(doc, "", "containers", [&](const json& e, const std::string& at) {
    c.Member(e, at, "containerId", Kind::String);
    CheckEntityList(c, e, at, "rewards", true, false);
  });
  c.Each(doc, "", "missions", [&](const json& e, const std::string& at) {
    c.Member(e, at, "missionId", Kind::String);
    c.Member(e, at, "containerId", Kind::String);
    CheckEntityList(c, e, at, "rewards", true, false);
    c.Each(e, at, "objectives", [&](const json& o, const std::string& oat) {
      c.Member(o, oat, "type", Kind::String);
      c.Member(o, oat, "data", Kind::Object, false);
    }, false);
  });
}

void CheckAssetBundles(const Checker& c, const json& doc) {
  c.Each(doc, "", "assetBundles", [&](const json& b, const std::string& at) {
    c.Member(b, at, "name", Kind::String);
    c.Member(b, at, "url", Kind::String);
    c.Member(b, at, "endDate", Kind::Number);
    c.Member(b, at, "version", Kind::Int, false);
  });
}

// Index builds no map for accounts, so "provider" and "socialId" need not be unique or form a key.
void CheckAccounts(const Checker& c, const json& doc) {
  c.Each(doc, "", "accounts", [&](const json& a, const std::string& at) {
    c.Member(a, at, "provider", Kind::String);
    c.Member(a, at, "socialId", Kind::String);
  });
}

// "token" becomes the lookup key in Index. "expires" is only checked to be a number: an expired
// token still loads.
void CheckRewardTokens(const Checker& c, const json& doc) {
  c.Each(doc, "", "tokens", [&](const json& t, const std::string& at) {
    c.Member(t, at, "token", Kind::String);
    c.Member(t, at, "rewardType", Kind::String);
    c.Member(t, at, "expires", Kind::Number);
    CheckEntityList(c, t, at, "reward", true);
  });
}

using CheckFn = void (*)(const Checker&, const json&);

// The one list of content files: its names drive FileNames, the lookup in ReadDocument and the
// files Load opens. Adding an entry makes that file compulsory in every content folder, and the
// order decides which bad file is reported first.
const std::vector<std::pair<std::string, CheckFn>>& Files() {
  static const std::vector<std::pair<std::string, CheckFn>> files = {
      {"catalogue", CheckCatalogue},         {"game_config", CheckGameConfig},   {"remote_config", CheckRemoteConfig},
      {"localization", CheckLocalization},   {"promotions", CheckPromotions},    {"daily_bonus", CheckDailyBonus},
      {"tiered_events", CheckTieredEvents},  {"splash_screens", CheckSplashScreens}, {"missions", CheckMissions},
      {"asset_bundles", CheckAssetBundles},  {"accounts", CheckAccounts},        {"reward_tokens", CheckRewardTokens},
  };
  return files;
}

}  // namespace

const std::vector<std::string>& Content::FileNames() {
  // Built on first use from Files, so the two lists cannot drift apart.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& [name, check] : Files()) list.push_back(name);
    return list;
  }();
  return names;
}

// `name` picks the check and must be a name from Files, such as "catalogue"; `file` is only the
// label used in messages. Nothing is stored, so a text can be tested without touching a loaded
// Content.
json Content::ReadDocument(const std::string& name, const std::string& text, const std::string& file) {
  const auto& files = Files();
  const auto found = std::find_if(files.begin(), files.end(), [&](const auto& entry) { return entry.first == name; });
  if (found == files.end()) throw HostError("content " + file + ": not a content file");
  // Every later copy or dump of a value recurses once per level.
  if (!engine::JsonDepthWithin(text)) {
    throw HostError("content " + file + ": nests deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& failure) {
    // Parse errors and numbers out of range ("1e999") alike.
    throw HostError("content " + file + ": not valid JSON (" + failure.what() + ")");
  }
  // Must precede the check, as the checks look up members on `doc` as an object.
  if (!doc.is_object()) throw HostError("content " + file + ": must hold one JSON object");
  found->second(Checker(file), doc);
  return doc;
}

// All or nothing: the first file that cannot be read or fails its check throws, and the documents
// read before it are dropped.
Content Content::Load(const std::filesystem::path& dir) {
  Content content;
  content.folder_ = dir;
  for (const auto& [name, check] : Files()) {
    std::filesystem::path file = dir / (name + ".json");
    // Regular files only: a FIFO would hang the start, a folder would read
    // as an empty text.
    std::string text;
    std::string reason;
    if (!engine::DataPaths::ReadSmallFile(file, kMaxContentBytes, text, reason)) {
      throw HostError("content " + file.string() + ": cannot be read (" + reason + ")");
    }
    content.documents_[name] = ReadDocument(name, text, file.string());
  }
  // Runs only once every document is stored, since it reads five of them and keeps pointers to
  // their entries.
  content.Index();
  return content;
}

// Clears each map before filling it, so it can be run again after a document changes.
void Content::Index() {
  auto byId = [](const json& array, std::map<int64_t, const json*>& index) {
    index.clear();
    // emplace leaves an existing key alone: of two entries with id 7, the lookup finds the first,
    // while the second can still be reached through Document.
    for (const json& entry : array) index.emplace(entry["id"].get<int64_t>(), &entry);  // first one wins
  };
  auto byKey = [](const json& array, const char* key, std::map<std::string, const json*>& index) {
    index.clear();
    for (const json& entry : array) index.emplace(entry[key].get<std::string>(), &entry);
  };
  const json& catalogue = documents_["catalogue"];
  byId(catalogue["currencies"], currencies_);
  byId(catalogue["items"], items_);
  byId(catalogue["bundles"], bundles_);
  byId(documents_["tiered_events"]["tieredEvents"], tiered_);
  byId(documents_["promotions"]["promotions"], promotions_);
  byKey(documents_["missions"]["missions"], "missionId", missions_);
  byKey(documents_["missions"]["containers"], "containerId", containers_);
  byKey(documents_["splash_screens"]["splashScreens"], "type", splash_);
  byKey(documents_["reward_tokens"]["tokens"], "token", tokens_);
}

// An unknown name gives a shared null value instead of throwing, so callers can tell by is_null.
const json& Content::Document(const std::string& name) const {
  static const json null;
  auto found = documents_.find(name);
  return found == documents_.end() ? null : found->second;
}

namespace {
template <class Map, class Key>
const json* Lookup(const Map& map, const Key& key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}
}  // namespace

const json* Content::Currency(int64_t id) const { return Lookup(currencies_, id); }
const json* Content::Item(int64_t id) const { return Lookup(items_, id); }
const json* Content::Bundle(int64_t id) const { return Lookup(bundles_, id); }
const json* Content::Mission(const std::string& id) const { return Lookup(missions_, id); }
const json* Content::Container(const std::string& id) const { return Lookup(containers_, id); }
// Gives the event as stored, with its first startDate; for a weekly event the dates of the current
// run come from Scheduled.
const json* Content::TieredEvent(int64_t id) const { return Lookup(tiered_, id); }

// Returns a copy of a weekly event with startDate and endDate set to the run that holds `now`, and
// any other event unchanged. Weeks turn at Monday 00:00 in the machine's time zone.
json Content::Scheduled(const json& event, int64_t now) {
  if (!event.is_object() || event.value("schedule", std::string()) != "weekly") return event;
  json current = event;
  const double first = event.value("startDate", 0.0);
  // Before the event's first start, the week of that start is used, so the result is the coming
  // first run and not an earlier week.
  const int64_t at = std::max<int64_t>(now, static_cast<int64_t>(first));
  std::time_t time = static_cast<std::time_t>(at);
  std::tm local{};
  localtime_r(&time, &local);
  // Back to Monday 00:00 of this week (tm_wday: 0 is Sunday), then a week on;
  // mktime settles the day overflow and daylight saving.
  local.tm_mday -= (local.tm_wday + 6) % 7;
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_isdst = -1;
  // Copied before mktime fills in `local`: `next` keeps tm_isdst at -1 and so gets its own
  // daylight saving offset. A week in which the clocks change is therefore 167 or 169 hours long,
  // yet still ends at midnight.
  std::tm next = local;
  const int64_t weekStart = static_cast<int64_t>(std::mktime(&local));
  next.tm_mday += 7;
  const int64_t weekEnd = static_cast<int64_t>(std::mktime(&next));
  // Shortens the first run: an event starting on Thursday 00:00 runs four days, to the next
  // Monday, and full weeks after that.
  current["startDate"] = std::max<int64_t>(weekStart, static_cast<int64_t>(first));
  int64_t end = weekEnd;
  if (event.contains("endDate") && event["endDate"].is_number()) {
    // The event's own end cuts the last run short. Once it lies in an earlier week, endDate comes
    // out before startDate, so no time falls inside the run.
    end = std::min<int64_t>(end, static_cast<int64_t>(event["endDate"].get<double>()));
  }
  current["endDate"] = end;
  return current;
}
const json* Content::Promotion(int64_t id) const { return Lookup(promotions_, id); }
const json* Content::SplashScreen(const std::string& type) const { return Lookup(splash_, type); }
const json* Content::RewardToken(const std::string& token) const { return Lookup(tokens_, token); }
// Needs a loaded Content, since "tables" is read without a test. The locale must match exactly;
// there is no fall back to defaultLocale here, so the caller handles nullptr.
const json* Content::LocalizationTable(const std::string& locale) const {
  const json& tables = Document("localization")["tables"];
  auto found = tables.find(locale);
  return found == tables.end() ? nullptr : &*found;
}

// Tries the environment variable, then the folders above the executable, then a fixed fallback.
// Only the second step tests that the content is there; a wrong folder from the others shows up
// when Load fails to read a file.
std::filesystem::path DefaultContentDir() {
  if (const char* env = std::getenv("SKYHOP_CONTENT_DIR"); env && *env) return env;
  std::error_code error;
  // With the error code a failed read does not throw, and the search moves on to the fallback.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // For /opt/game/bin/host this tries /opt/game/bin, /opt/game and /opt. The root is its own
    // parent, so that comparison is what ends the loop, before the root itself is tried.
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path()) {
      if (std::filesystem::exists(dir / "content" / "catalogue.json")) return dir / "content";
    }
  }
#ifdef SKYHOP_SOURCE_DIR
  return std::filesystem::path(SKYHOP_SOURCE_DIR) / "content";
#else
  // Relative, so it depends on the working directory of the process.
  return "content";
#endif
}

}  // namespace host
