// GameController: the asset-bundle permission flow. When the SDK announces
// bundles, the player is asked once per SDK user (the answer is stored under
// "assetBundlePermissionResult-" + user id) with the download size measured
// by HEAD requests; accepted bundles download through AssetBundleController.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/web/web_request.h"
#include "game/asset_bundle_controller.h"
#include "game/game_controller.h"
#include "sdk/core/orvex.h"
#include "sdk/live_ops/asset_bundle.h"
#include "sdk/live_ops/asset_bundles_helper.h"

namespace skyhop {

namespace {

/// The stored answer per SDK user.
enum class AssetBundlePermissionResults : int32_t { None = 0, Deny = 1, Accept = 2 };

constexpr const char* kPermissionKeyPrefix = "assetBundlePermissionResult-";
constexpr const char* kSizePlaceholder = "{x}";
/// A size request gives up after this long; the flow goes on without it.
constexpr double kSizeRequestTimeoutSeconds = 15.0;

// The key is built anew on each call, so reading and storing the answer both follow the user id
// the SDK reports at that moment. For user id "42" it is "assetBundlePermissionResult-42".
std::string PermissionKey() {
  return kPermissionKeyPrefix + orvex::Orvex::Instance().GetUserId().value_or("");
}

/// "Content-Length" as a whole number of bytes; 0 when it does not read as one.
double ContentLength(const std::optional<std::string>& header) {
  if (!header) return 0.0;
  double value = 0.0;
  const char* begin = header->data();
  const char* end = begin + header->size();
  // from_chars stops at the first character it cannot use, so `at` must equal `end`: "1024 bytes"
  // parses as 1024 but is refused and counts as 0. It also accepts "inf" and "nan", hence the
  // finite check.
  auto [at, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || at != end || !std::isfinite(value) || value < 0) return 0.0;
  return value;
}

}  // namespace

void GameController::OnAssetBundlesAvailable() {
  // The default 0 equals None, so a user without a stored answer is asked. The cast checks no
  // range; a stored 7 would reach the default branch.
  const auto stored =
      static_cast<AssetBundlePermissionResults>(GetApp().GetPrefs().GetInt(PermissionKey(), 0));
  switch (stored) {
    case AssetBundlePermissionResults::Accept: DownloadAssetBundles(); break;
    case AssetBundlePermissionResults::None: RequestAssetBundleSizeAndAskPermission(); break;
    case AssetBundlePermissionResults::Deny: break;
    default: break;  // an unknown stored value asks nothing and downloads nothing
  }
}

void GameController::OnAssetBundlesNotAvailable() { engine::Log::Info("Asset bundles not available!"); }

// A pair counts only when the helper knows both of its bundles, and the iOS pair is tried first.
// With neither pair complete the list stays empty, the measured size stays 0 and
// ShowAssetBundleDownloadSize goes straight to the download.
void GameController::RequestAssetBundleSizeAndAskPermission() {
  orvex::AssetBundlesHelper& helper = orvex::Orvex::Instance().AssetBundles();
  std::vector<std::shared_ptr<const orvex::AssetBundle>> bundles;
  if (helper.HasAssetBundle("goldplane_ios") && helper.HasAssetBundle("ruins_ios")) {
    bundles = {helper.GetAssetBundle("goldplane_ios"), helper.GetAssetBundle("ruins_ios")};
  } else if (helper.HasAssetBundle("goldplane_android") && helper.HasAssetBundle("ruins_android")) {
    bundles = {helper.GetAssetBundle("goldplane_android"), helper.GetAssetBundle("ruins_android")};
  }
  StartRoutine([this, bundles]() { return ShowAssetBundleDownloadSize(bundles); });
}

// The list is taken by value because the coroutine frame must own it across each co_await; a
// reference could dangle once the caller has returned.
engine::Routine GameController::ShowAssetBundleDownloadSize(
    std::vector<std::shared_ptr<const orvex::AssetBundle>> bundles) {
  float size = 0.0f;
  for (const auto& bundle : bundles) {
    if (!bundle || !bundle->Url()) continue;
    engine::WebRequestOptions options;
    options.timeoutSeconds = kSizeRequestTimeoutSeconds;
    engine::WebRequest head = engine::WebRequest::Head(*bundle->Url(), options);
    co_await head;
    // A failed request adds nothing and the loop moves on, so the size shown covers just the
    // bundles that answered.
    if (head.Result() != engine::WebResult::Success) continue;
    // Megabytes are decimal here: 12500000 and 8250000 bytes add 12.5 and 8.25, which the label
    // shows as "20.75".
    size += static_cast<float>(ContentLength(head.GetResponseHeader("Content-Length")) / 1000000.0);
  }
  if (size > 0.0f) {
    if (engine::TextLabel* label = assetBundleDownloadDescriptionLabel.Get()) {
      // The label's text is kept before its first change, since filling in the size removes the
      // placeholder; later questions start again from this template.
      if (!assetBundleDescriptionTemplate_) assetBundleDescriptionTemplate_ = label->text;
      char formatted[32];
      std::snprintf(formatted, sizeof(formatted), "%.2f", size);
      std::string text = *assetBundleDescriptionTemplate_;
      if (const std::size_t at = text.find(kSizePlaceholder); at != std::string::npos) {
        text.replace(at, std::char_traits<char>::length(kSizePlaceholder), formatted);
      }
      label->text = text;
    }
    SetShown(assetBundleDownloadPanel, true);
  } else {
    // No size was learned, so the panel is skipped and no answer is stored; the next announcement
    // measures again.
    DownloadAssetBundles();
  }
}

void GameController::AcceptAssetBundles() {
  // Once this is stored, later announcements for the same user go straight to
  // DownloadAssetBundles.
  GetApp().GetPrefs().SetInt(PermissionKey(), static_cast<int32_t>(AssetBundlePermissionResults::Accept));
  DownloadAssetBundles();
  SetShown(assetBundleDownloadPanel, false);
}

// While the stored Deny stands, OnAssetBundlesAvailable does nothing for this user.
void GameController::DenyAssetBundles() {
  GetApp().GetPrefs().SetInt(PermissionKey(), static_cast<int32_t>(AssetBundlePermissionResults::Deny));
  SetShown(assetBundleDownloadPanel, false);
}

void GameController::DownloadAssetBundles() {
  orvex::AssetBundlesHelper& helper = orvex::Orvex::Instance().AssetBundles();
  std::shared_ptr<const orvex::AssetBundle> gold = helper.GetAssetBundle("goldplane_android");
  StartRoutine([this, gold]() { return AssetBundleController::DownloadGoldenPlaneBundle(*this, gold); });
  // Each background gets its own routine, and the lambda copies the shared pointer so the bundle
  // stays alive after the loop variable is gone.
  for (const auto& background : helper.GetAssetBundlesOfType("background")) {
    StartRoutine([this, background]() { return AssetBundleController::DownloadBackgroundBundle(*this, background); });
  }
}

void GameController::ShowAssetBundleDownloadProgress() {
  const std::optional<float> progress = AssetBundleController::DownloadProgress();
  // Without a progress value the bar is hidden, and the early return leaves fill and text as they
  // were.
  SetShown(assetBundleDownloadProgress, progress.has_value());
  if (!progress) return;
  if (engine::RectTransform* fill = assetBundleDownloadProgressFill.Get()) {
    // The right anchor is the fraction itself, so 0.4 puts it at 40 percent of the parent; the
    // clamp keeps the fill inside the bar.
    fill->anchorMax = {std::clamp(*progress, 0.0f, 1.0f), 1.0f};
  }
  if (engine::GameObject* bar = assetBundleDownloadProgress.Get()) {
    if (engine::GameObject* text = bar->FindChild("ProgressText")) {
      if (auto* label = text->GetComponent<engine::TextLabel>()) {
        // The cast drops the fraction: 0.456 reads as 45%.
        label->text = "Downloading new planes and backgrounds " + std::to_string(static_cast<int>(*progress * 100)) + "%";
      }
    }
  }
}

}  // namespace skyhop
