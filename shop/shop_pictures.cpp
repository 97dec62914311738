// ShopPictures: card pictures and fetching bundle pictures into the store.
#include "shop/shop_pictures.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <vector>

#include "engine/app.h"
#include "engine/art/art_names.h"
#include "engine/component.h"
#include "engine/image_store.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/web/url_text.h"
#include "engine/web/web_request.h"
#include "sdk/game_data/bundle.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/orvex_game_data_helper.h"

namespace skyhop {

namespace {

bool IsWebAddress(const std::string& text) {
  return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

/// The game's own picture of catalogue entity `id` of a bundle, or "".
std::string ArtOf(int32_t id, bool currency, const engine::ImageStore& store) {
  // Currency ids and item ids are looked up apart, so an item numbered 25 never gets the star.
  if (currency) {
    if (id == 25) return "icon_star";
    if (id == 28) return "icon_diamond";
    return "";
  }
  switch (id) {
    case 49: return engine::art::ArtNames::PlaneFrame(1, 0);
    case 52: return engine::art::ArtNames::PlaneFrame(2, 0);
    // Pictures that may not be in the store yet are checked first. Without its frame the skin
    // shows a star, while a missing background gives "" so that CardPicture goes on to the next
    // entity.
    case 100291: return store.Has(engine::art::ArtNames::PlaneFrame(3, 0)) ? engine::art::ArtNames::PlaneFrame(3, 0)
                                                                          : "icon_star";
    case 100401: return store.Has(engine::art::ArtNames::kRuinsBackground) ? engine::art::ArtNames::kRuinsBackground : "";
    case 100402: return store.Has(engine::art::ArtNames::kTownBackground) ? engine::art::ArtNames::kTownBackground : "";
    case 100088: return "icon_chest";
    case 100077: return "icon_tapper";
    case 100847:
    case 100848:
    case 100849: return "icon_gift";
    default: return "";
  }
}

struct Pending {
  std::mutex mutex;
  // Keyed by app as well as name, so one app's fetch never blocks the same name in another.
  std::set<std::pair<const void*, std::string>> names;
};

Pending& PendingFetches() {
  static Pending pending;
  return pending;
}

/// Ends a pending fetch however its routine ends (finished or cancelled).
struct PendingGuard {
  // Only compared as a key, never dereferenced.
  const void* app;
  std::string name;
  ~PendingGuard() {
    std::lock_guard<std::mutex> lock(PendingFetches().mutex);
    PendingFetches().names.erase({app, name});
  }
};

// The strings are taken by value because the coroutine outlives the call to Fetch, and references
// would dangle after the first co_await.
engine::Routine FetchRoutine(engine::App* app, std::string pathOrAddress, std::string name) {
  PendingGuard guard{app, name};
  std::vector<uint8_t> bytes;
  if (IsWebAddress(pathOrAddress)) {
    engine::WebRequest request = engine::WebRequest::Get(pathOrAddress);
    co_await request;
    if (request.Result() == engine::WebResult::Success) bytes = request.Data();
  } else {
    std::string path = pathOrAddress.rfind("file://", 0) == 0 ? pathOrAddress.substr(7) : pathOrAddress;
    std::ifstream file(path, std::ios::binary);
    if (file) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file needs no waiting, so this pause moves the store write to a later frame, as with a web
    // request.
    co_await engine::NextFrame{};
  }
  // A failed request, an unreadable file and an empty file all arrive here with no bytes.
  if (bytes.empty()) {
    engine::Log::Warning("Shop: no picture at " + engine::UrlText::Redacted(pathOrAddress));
  } else {
    app->GetImages().AddEncoded(name, bytes);
  }
}

}  // namespace

std::string ShopPictures::BundlePictureName(int32_t bundleId) { return "shop_bundle_" + std::to_string(bundleId); }

std::string ShopPictures::CardPicture(const orvex::Bundle& bundle, const orvex::OrvexGameDataHelper& gameData) {
  const engine::ImageStore& store = engine::App::Current().GetImages();
  std::string own = BundlePictureName(bundle.Id());
  if (store.Has(own)) return own;
  (void)gameData;
  // The first entity with art decides: a bundle of background 100401, not yet stored, and currency
  // 28 shows "icon_diamond".
  for (const orvex::BundleEntity& entity : bundle.Entities()) {
    std::string art = ArtOf(entity.Id(), entity.Type() == orvex::GameDataType::CURRENCY, store);
    if (!art.empty()) return art;
  }
  return kFallback;
}

void ShopPictures::Fetch(engine::Component& owner, const std::string& pathOrAddress, const std::string& name) {
  engine::App& app = owner.GetApp();
  if (app.GetImages().Has(name)) return;
  {
    std::lock_guard<std::mutex> lock(PendingFetches().mutex);
    // Testing and marking happen in one insert under the lock, so two calls cannot both start a
    // read. The lock ends before StartRoutine because PendingGuard takes the same non-recursive
    // mutex.
    if (!PendingFetches().names.insert({&app, name}).second) return;
  }
  owner.StartRoutine(FetchRoutine(&app, pathOrAddress, name));
}

}  // namespace skyhop
