/*
 * Fetches downloadable art and hands it to the game controller as the gold plane's animation or as
 * a background picture. Both download routines take the same path: a request is started and put on
 * a shared running list, awaited frame by frame, and its bundle checked before the game's fields
 * are set and the skins refreshed. The address joins the loaded list last, so a download that ends
 * early leaves its address open to another try. The running list both blocks a second fetch of the
 * same address and feeds the joint progress.
 */
#include "game/asset_bundle_controller.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/bundles/bundle_request.h"
#include "engine/log.h"
#include "engine/web/url_text.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "sdk/live_ops/asset_bundle.h"

namespace skyhop {

std::vector<std::string> AssetBundleController::assetBundleList;

namespace {

constexpr const char* kGoldPlaneAnimation = "PlayerGold";
constexpr const char* kRuinsPicture = "colored_ruins";
constexpr const char* kTownPicture = "colored_town";
constexpr int kGoldSkinSlot = 3;
constexpr std::size_t kRuinsBackground = 3;
constexpr std::size_t kTownBackground = 4;

/// Requests running now, for the download bar.
std::vector<engine::BundleRequest>& Running() {
  static std::vector<engine::BundleRequest> running;
  return running;
}

bool IsLoaded(const std::string& url) {
  const auto& list = AssetBundleController::assetBundleList;
  return std::find(list.begin(), list.end(), url) != list.end();
}

bool IsRunning(const std::string& url) {
  const auto& running = Running();
  return std::any_of(running.begin(), running.end(), [&](const engine::BundleRequest& r) { return r.Url() == url; });
}

// Matches by address, so a second call for the same finished request simply finds nothing to
// erase.
void Forget(const engine::BundleRequest& request) {
  auto& running = Running();
  running.erase(std::remove_if(running.begin(), running.end(),
                               [&](const engine::BundleRequest& r) { return r.Url() == request.Url(); }),
                running.end());
}

/// Starts the request of `config` unless its address is loaded or already
/// being fetched; nothing when it should not run.
std::optional<engine::BundleRequest> Begin(const orvex::AssetBundle& config) {
  const std::string url = config.Url().value_or("");
  if (url.empty() || IsLoaded(url) || IsRunning(url)) return std::nullopt;
  engine::BundleRequest request = engine::BundleRequest::Get(url, config.Hash(), 0);
  // Listed before the caller first waits, so another routine started meanwhile sees the address as
  // running. The list, Await and the caller each hold their own copy and rely on the copies
  // standing for one download.
  Running().push_back(request);
  return request;
}

/// Takes a request off the running list when the routine that waits for it
/// ends, however it ends (also when its owner is destroyed mid-download).
struct RunningEntry {
  engine::BundleRequest request;
  ~RunningEntry() { Forget(request); }
};

/// Waits for `request`, updating the download bar every frame.
engine::Routine Await(GameController& gc, engine::BundleRequest request) {
  RunningEntry entry{request};
  while (!request.IsDone()) {
    gc.ShowAssetBundleDownloadProgress();
    co_await engine::NextFrame{};
  }
  // Done here and not left to the entry's destructor, so that the last refresh of the bar no
  // longer counts this download.
  Forget(request);
  gc.ShowAssetBundleDownloadProgress();
}

std::string NameOf(const orvex::AssetBundle& config) { return config.Name().value_or(""); }

}  // namespace

engine::Routine AssetBundleController::DownloadGoldenPlaneBundle(
    GameController& gc, std::shared_ptr<const orvex::AssetBundle> assetBundleConfig) {
  if (!assetBundleConfig || !assetBundleConfig->Url() || IsLoaded(*assetBundleConfig->Url())) {
    co_await engine::NextFrame{};
    co_return;
  }
  std::optional<engine::BundleRequest> request = Begin(*assetBundleConfig);
  // Empty when the address is blank or another routine is already fetching it; that routine then
  // applies the result.
  if (!request) co_return;
  co_await Await(gc, *request);
  std::shared_ptr<engine::Bundle> bundle = request->GetBundle();
  if (!bundle) co_return;  // logged by the request; asked for again at the next announcement
  std::optional<engine::SpriteAnimationClip> clip = bundle->Animation(kGoldPlaneAnimation);
  // The empty check is needed because all_of is true for no frames. Each frame name must also be a
  // picture in this same bundle.
  const bool complete = clip && !clip->frames.empty() &&
                        std::all_of(clip->frames.begin(), clip->frames.end(),
                                    [&](const std::string& frame) { return bundle->Picture(frame) != nullptr; });
  if (!complete) {
    engine::Log::Warning("Asset bundle \"" + NameOf(*assetBundleConfig) + "\" has no complete animation set \"" +
                         kGoldPlaneAnimation + "\"; the gold plane stays unavailable");
    co_return;
  }
  bundle->LoadAllAssets(gc.GetApp());
  gc.goldPlaneController = clip;
  // The slot has to change before UpdateSkins, which makes the plane set up its skin again.
  if (PlayerController* plane = gc.player.Get()) plane->playerSkinAnimators[kGoldSkinSlot] = clip;
  gc.UpdateSkins();
  assetBundleList.push_back(*assetBundleConfig->Url());
}

engine::Routine AssetBundleController::DownloadBackgroundBundle(
    GameController& gc, std::shared_ptr<const orvex::AssetBundle> assetBundleConfig) {
  if (!assetBundleConfig) co_return;
  if (!assetBundleConfig->Url() || IsLoaded(*assetBundleConfig->Url())) {
    co_await engine::NextFrame{};
    co_return;
  }
  std::optional<engine::BundleRequest> request = Begin(*assetBundleConfig);
  if (!request) co_return;
  co_await Await(gc, *request);
  std::shared_ptr<engine::Bundle> bundle = request->GetBundle();
  if (!bundle) co_return;
  const std::string name = NameOf(*assetBundleConfig);
  // Case-sensitive search in which "ruin" wins, so a name holding both words counts as ruins. A
  // name with neither still gets its assets loaded and its address remembered, but no background
  // changes.
  const bool ruin = name.find("ruin") != std::string::npos;
  const bool town = !ruin && name.find("town") != std::string::npos;
  const char* picture = ruin ? kRuinsPicture : town ? kTownPicture : nullptr;
  if (picture != nullptr && bundle->Picture(picture) == nullptr) {
    engine::Log::Warning("Asset bundle \"" + name + "\" has no picture \"" + picture + "\"; the background stays unavailable");
    co_return;
  }
  bundle->LoadAllAssets(gc.GetApp());
  if (ruin || town) {
    std::string& field = ruin ? gc.backgroundRuin : gc.backgroundTown;
    field = picture;
    const std::size_t position = ruin ? kRuinsBackground : kTownBackground;
    // Town arriving first grows a list of 3 to 5 and leaves position 3 empty; the skin code shows
    // the first backdrop for such an empty entry.
    if (gc.backgroundSprites.size() <= position) gc.backgroundSprites.resize(position + 1);
    gc.backgroundSprites[position] = picture;
  }
  gc.UpdateSkins();
  assetBundleList.push_back(*assetBundleConfig->Url());
}

std::optional<float> AssetBundleController::DownloadProgress() {
  const auto& running = Running();
  // Returning here also keeps the division below from meeting zero. The result is a plain mean,
  // not weighted by size: 0.2 and 0.6 give 0.4.
  if (running.empty()) return std::nullopt;
  float sum = 0.0f;
  for (const engine::BundleRequest& request : running) sum += request.Progress();
  return sum / static_cast<float>(running.size());
}

void AssetBundleController::Reset() {
  assetBundleList.clear();
  Running().clear();
}

}  // namespace skyhop
