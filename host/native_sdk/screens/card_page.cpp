/*
 * Opens a screen with a card, header and close button, and sends the ways of ending it through one
 * Finish call that reports a single yes or no.
 */
#include "host/native_sdk/screens/card_page.h"

#include <utility>

#include "engine/game_object.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {

std::shared_ptr<CardPage> CardPage::Open(ScreenLayer& layer, const CardPageSpec& spec, OnFinish onFinish) {
  std::shared_ptr<CardPage> page(new CardPage(layer, std::move(onFinish)));
  // The layer's back key handler gets a weak pointer, so it does not keep the page alive by
  // itself.
  std::weak_ptr<CardPage> weak = page;
  engine::GameObject& screen = layer.Open(spec.screenName, [weak] {
    if (auto p = weak.lock()) p->Finish(false);
  });
  page->screen_ = screen;
  engine::GameObject& card = ScreenKit::Card(screen, spec.cardSize);
  page->card_ = card;
  ScreenKit::Header(card, spec.titleName, spec.title, spec.headerColor);
  ScreenKit::CloseButton(card, spec.closeName, Finisher(page, false));
  return page;
}

void CardPage::Finish(bool answer) {
  engine::GameObject* open = screen_.Get();
  if (finished_ || !open) return;
  // Set before Close and onFinish, so a call to Finish from inside either returns early.
  finished_ = true;
  layer_->Close(*open);
  if (onFinish_) onFinish_(answer);
}

std::function<void()> CardPage::Finisher(const std::shared_ptr<CardPage>& page, bool answer) {
  return [page, answer] { page->Finish(answer); };
}

}  // namespace host::screens
