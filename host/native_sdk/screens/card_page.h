#pragma once
// CardPage: the frame the host's pages share (daily bonus, splash, tiered
// event, help centre, promotion): a screen on the layer holding one card
// with a coloured header and the round close button, answered once.
//
// Finish(answer) closes the screen, unless it is gone or the page already
// finished, and then runs the page's onFinish with the answer. The close
// button and the back key finish with false. The page's buttons hold the
// page (Finisher, or a lambda holding the pointer Open returns); the back
// key only looks at it. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/object.h"
#include "engine/vector2.h"
#include "host/native_sdk/screens/screen_kit.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

struct CardPageSpec {
  const char* screenName = "";
  engine::Vector2 cardSize;
  std::string titleName;  // the header's label object
  std::string title;
  engine::Color headerColor = colors::kHeader;
  std::string closeName;  // the close button object
};

class CardPage {
 public:
  using OnFinish = std::function<void(bool answer)>;

  /// Opens the screen and builds its card, header and close button.
  static std::shared_ptr<CardPage> Open(ScreenLayer& layer, const CardPageSpec& spec, OnFinish onFinish);

  engine::GameObject& Screen() const { return *screen_.Get(); }
  engine::GameObject& Card() const { return *card_.Get(); }

  /// Closes the page once and runs onFinish(answer).
  void Finish(bool answer);
  /// A click handler that finishes `page` with `answer`.
  static std::function<void()> Finisher(const std::shared_ptr<CardPage>& page, bool answer);

 private:
  CardPage(ScreenLayer& layer, OnFinish onFinish) : layer_(&layer), onFinish_(std::move(onFinish)) {}

  ScreenLayer* layer_;
  OnFinish onFinish_;
  engine::Ref<engine::GameObject> screen_;
  engine::Ref<engine::GameObject> card_;
  bool finished_ = false;
};

}  // namespace host::screens
