#include "host/ads/ad_overlay.h"

#include <cmath>
#include <utility>

#include "engine/app.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"

namespace host::ads {

void MainQueue::Post(std::function<void(AdOverlay&)> work) {
  std::lock_guard<std::mutex> lock(mutex_);
  work_.push_back(std::move(work));
}

std::vector<std::function<void(AdOverlay&)>> MainQueue::Take() {
  std::vector<std::function<void(AdOverlay&)>> taken;
  std::lock_guard<std::mutex> lock(mutex_);
  // Swapping empties the queue in one step, so the work runs without the mutex held. Work that
  // posts more work does not deadlock; the new item waits for the next Take.
  taken.swap(work_);
  return taken;
}

void AdOverlay::Awake() { engine::DontDestroyOnLoad(GetGameObject()); }

void AdOverlay::Update() {
  // Must come before Take: whatever this hook causes to be posted is then drawn in the same frame.
  if (beforeFrame) beforeFrame();
  for (auto& work : queue_->Take()) work(*this);
  if (fullScreen_ != nullptr) UpdateCountdown();
}

void AdOverlay::OnDestroy() {
  // Only the pointers are dropped here, since the views are children of the object being
  // destroyed.
  fullScreen_ = nullptr;
  countdown_ = nullptr;
  banners_.clear();
}

void AdOverlay::ShowFullScreen(uint64_t id, FullScreen ad) {
  // The advert being replaced gets no onClosed call; its callbacks are discarded with it.
  if (fullScreen_ != nullptr) RemoveFullScreen(fullScreenId_);
  engine::GameObject& root = GetGameObject();
  root.SetAsLastSibling();
  engine::Panel& panel = engine::UiFactory::CreatePanel(&root, FullScreenName, engine::UiLayout::Fill());
  panel.color = engine::Color{0.05f, 0.06f, 0.1f, 0.96f};
  panel.cornerRadius = 0;
  engine::TextLabel& title = engine::UiFactory::CreateLabel(
      &panel.GetGameObject(), TitleName, ad.title, engine::UiLayout::At({0.5f, 0.4f}, {0, 0}, {900, 120}));
  title.fontSize = 56;
  title.bold = true;
  engine::TextLabel& countdown = engine::UiFactory::CreateLabel(&panel.GetGameObject(), CountdownName, "",
                                                                engine::UiLayout::At({0.5f, 0.6f}, {0, 0}, {600, 80}));
  countdown.fontSize = 40;
  engine::Button& close = engine::UiFactory::CreateButton(&panel.GetGameObject(), CloseButtonName, "X",
                                                          engine::UiLayout::At({1, 0}, {-60, 60}, {72, 72}));
  close.color = engine::Color{0.3f, 0.3f, 0.35f, 1};
  close.onClick.AddListener([this] { Close(); });
  fullScreen_ = &panel.GetGameObject();
  countdown_ = &countdown;
  fullScreenId_ = id;
  current_ = std::move(ad);
  remaining_ = current_.countdownSeconds;
  countdownEnded_ = false;
  UpdateCountdown();
}

void AdOverlay::UpdateCountdown() {
  if (!countdownEnded_) {
    remaining_ -= GetApp().GetClock().DeltaTime();
    if (remaining_ <= 0) {
      // Set before the callback so that it runs once per advert. The return matters too: the
      // callback may remove the advert, which clears countdown_.
      countdownEnded_ = true;
      countdown_->text = "You can close the advert now";
      if (current_.onCountdownEnd) current_.onCountdownEnd();
      return;
    }
  }
  // Rounded up, so 4.2 seconds left reads "5" and 0.3 reads "1"; "0" does not appear.
  if (!countdownEnded_) countdown_->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
}

void AdOverlay::Close() {
  if (fullScreen_ == nullptr) return;
  // Taken out first because RemoveFullScreen resets current_. Calling it last lets the callback
  // show another advert.
  std::function<void()> onClosed = std::move(current_.onClosed);
  RemoveFullScreen(fullScreenId_);
  if (onClosed) onClosed();
}

void AdOverlay::RemoveFullScreen(uint64_t id) {
  // The id check keeps a late removal of a replaced advert from taking down its successor.
  if (fullScreen_ == nullptr || id != fullScreenId_) return;
  engine::Destroy(*fullScreen_);
  fullScreen_ = nullptr;
  countdown_ = nullptr;
  current_ = {};
}

void AdOverlay::ShowBanner(uint64_t id, int32_t width, int32_t height, bool top, const std::string& caption) {
  // Showing an id again rebuilds its view, which is also how a hidden banner comes back.
  RemoveBanner(id);
  // A negative width spans the canvas and a negative height becomes 50, so 320 x -1 gives 320 x
  // 50.
  const float w = width < 0 ? engine::kCanvasWidth : static_cast<float>(width);
  const float h = height < 0 ? 50.0f : static_cast<float>(height);
  const engine::Vector2 anchor{0.5f, top ? 0.0f : 1.0f};
  engine::GameObject& root = GetGameObject();
  root.SetAsLastSibling();
  engine::Panel& panel = engine::UiFactory::CreatePanel(&root, BannerName, engine::UiLayout::At(anchor, {0, 0}, {w, h}));
  panel.color = engine::Color{0.98f, 0.85f, 0.25f, 1};
  panel.cornerRadius = 4;
  engine::TextLabel& label =
      engine::UiFactory::CreateLabel(&panel.GetGameObject(), "velmoraBannerText", caption, engine::UiLayout::Fill(4));
  label.color = engine::Color{0.1f, 0.1f, 0.1f, 1};
  label.fontSize = 20;
  banners_[id] = &panel.GetGameObject();
}

void AdOverlay::HideBanner(uint64_t id) {
  auto it = banners_.find(id);
  if (it != banners_.end()) it->second->SetActive(false);
}

void AdOverlay::RemoveBanner(uint64_t id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  engine::Destroy(*it->second);
  banners_.erase(it);
}

}  // namespace host::ads
