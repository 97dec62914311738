#pragma once
// AdOverlay: the stand-in adverts, drawn by the engine. One hidden object
// "VelmoraAdsOverlay" (kept across scene loads) owns them:
//
//  - a full-screen advert "velmoraFullScreenAd": a dark panel over the whole
//    canvas with a title ("velmoraAdTitle"), a countdown ("velmoraAdCountdown",
//    whole seconds of game time left) and a close button
//    ("velmoraAdCloseButton");
//  - banners "velmoraBannerAd": a panel of the requested size, centred at the
//    top or the bottom of the canvas (a smart banner spans the width).
//
// Threads: every method runs on the main thread. Other threads hand work to
// the overlay through its MainQueue, which the overlay drains every frame;
// nothing off the main thread touches the scene.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace host::ads {

class AdOverlay;

/// Work for the main thread, queued from any thread, run in order by the
/// overlay at its next frame (dropped when the overlay is gone).
class MainQueue {
 public:
  void Post(std::function<void(AdOverlay&)> work);
  /// Takes the queued work (main thread).
  std::vector<std::function<void(AdOverlay&)>> Take();

 private:
  std::mutex mutex_;
  std::vector<std::function<void(AdOverlay&)>> work_;
};

class AdOverlay : public engine::Component {
 public:
  static constexpr const char* ObjectName = "VelmoraAdsOverlay";
  static constexpr const char* FullScreenName = "velmoraFullScreenAd";
  static constexpr const char* TitleName = "velmoraAdTitle";
  static constexpr const char* CountdownName = "velmoraAdCountdown";
  static constexpr const char* CloseButtonName = "velmoraAdCloseButton";
  static constexpr const char* BannerName = "velmoraBannerAd";

  /// What a full-screen advert shows and whom it tells.
  struct FullScreen {
    std::string title;
    double countdownSeconds = 5.0;
    /// The countdown reached zero (once).
    std::function<void()> onCountdownEnd;
    /// The close button was clicked; the advert is gone by then.
    std::function<void()> onClosed;
  };

  explicit AdOverlay(std::shared_ptr<MainQueue> queue) : queue_(std::move(queue)) {}

  /// Shows `ad` for advert `id` over everything (replacing one still shown).
  void ShowFullScreen(uint64_t id, FullScreen ad);
  /// Removes advert `id`'s full-screen view without telling anyone.
  void RemoveFullScreen(uint64_t id);
  /// Shows (or moves) banner `id`: `width` x `height` reference pixels, at
  /// the top or the bottom; -1 width spans the canvas.
  void ShowBanner(uint64_t id, int32_t width, int32_t height, bool top, const std::string& caption);
  void HideBanner(uint64_t id);
  void RemoveBanner(uint64_t id);

  bool ShowsFullScreen() const { return fullScreen_ != nullptr; }

  /// Runs at the start of every frame, before the queued work (the library
  /// moves its game-time clock here).
  std::function<void()> beforeFrame;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Close();
  void UpdateCountdown();

  std::shared_ptr<MainQueue> queue_;
  engine::GameObject* fullScreen_ = nullptr;
  engine::TextLabel* countdown_ = nullptr;
  uint64_t fullScreenId_ = 0;
  FullScreen current_;
  double remaining_ = 0;
  bool countdownEnded_ = false;
  std::map<uint64_t, engine::GameObject*> banners_;
};

}  // namespace host::ads
