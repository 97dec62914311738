/*
 * Lays out the help centre as one card: the address, a row of tag chips, a scrolling list of
 * articles and the browser buttons. Show first sorts the articles by the call's tags, then stacks
 * them from top to bottom, measuring each answer to size its tile. The callbacks stored in the
 * page own copies of what they need, because the options end with Show.
 */
#include "host/native_sdk/screens/help_center_page.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "host/native_sdk/screens/card_page.h"
#include "host/native_sdk/screens/screen_kit.h"

namespace host::screens {

std::vector<HelpArticle> HelpCenterPage::BuiltInArticles() {
  return {
      {"How do I fly the plane?",
       "Tap the screen, click or press space to lift the plane. Fly through the gaps between the pillars: every gap "
       "scores stars, and every tenth tap earns a tapper.",
       {"gameplay", "controls"}},
      {"Where are my stars and diamonds?",
       "Stars and tappers are paid into your wallet when a flight ends. Your balances are shown in the shop and are "
       "kept with your account, so they are still there the next time you play.",
       {"wallet", "purchases", "stars"}},
      {"How does the daily bonus work?",
       "Come back every day to collect the next day of the calendar. One day can be collected each day; the seventh "
       "day holds the biggest reward.",
       {"daily bonus", "rewards"}},
      {"I bought something but did not get it.",
       "Purchases are delivered as soon as they are confirmed. Close and reopen the shop to refresh your balances. If "
       "something is still missing, contact us and tell us what you bought and when.",
       {"purchases", "shop"}},
      {"How do I change my privacy settings?",
       "Open the settings in the game and choose Privacy. You can switch personalised content and personalised ads "
       "on or off at any time.",
       {"privacy", "account"}},
      {"How do I keep my progress on a new device?",
       "Log in with the same account on both devices. When both devices have progress, the game asks which one to "
       "keep or whether to merge them.",
       {"account", "login"}},
  };
}

// An article matches when at least one of its tags equals a wanted tag exactly, including case.
// With no wanted tags nothing matches and the order stays as it was.
std::vector<HelpArticle> HelpCenterPage::Ordered(std::vector<HelpArticle> articles, const std::vector<std::string>& tags) {
  auto matches = [&](const HelpArticle& article) {
    for (const std::string& tag : article.tags) {
      if (std::find(tags.begin(), tags.end(), tag) != tags.end()) return true;
    }
    return false;
  };
  // The stable version keeps the given order inside both groups: for articles A, B, C with only C
  // matching, the result is C, A, B.
  std::stable_partition(articles.begin(), articles.end(), matches);
  return articles;
}

engine::GameObject& HelpCenterPage::Show(ScreenLayer& layer, HelpCenterOptions options) {
  const HelpCenterOptions& o = options;
  auto opener = [&o](const std::string& url) -> std::function<void()> {
    // Copies the function and the address, since the click comes after Show has returned. Either
    // one being empty makes the click do nothing.
    return [openUrl = o.openUrl, url] {
      if (!url.empty() && openUrl) openUrl(url);
    };
  };
  const float width = 1000;
  auto page = CardPage::Open(layer,
                             {kScreenName, {width, 660}, "helpCenterTitle",
                              Localized(o.localize, "help_title", "Help centre"), engine::Color::FromBytes(38, 166, 154),
                              "helpCenterCloseButton"},
                             [onClose = std::move(options.onClose)](bool) {
                               // Only onClose was moved out of the options; the other members are
                               // still read through `o` below.
                               if (onClose) onClose();
                             });
  engine::GameObject& card = page->Card();
  ScreenKit::Text(card, "helpCenterAddress", o.url, TopLeft({40, 98}, {width - 80, 30}), 18, colors::kMuted, false,
                  engine::TextAlignment::MiddleLeft);
  float x = 40;
  for (std::size_t i = 0; i < o.tags.size() && i < 6; ++i) {
    // The width is estimated from the byte count: "gameplay" gives 24 + 88 = 112, and 16 bytes or
    // more give the full 200.
    const float chip = std::min(200.0f, 24 + 11.0f * float(o.tags[i].size()));
    // Chips stay on one row that ends at 960. Four of the widest fit, the last ending at 870; the
    // first chip that would pass the edge ends the row, even if a later one is shorter.
    if (x + chip > width - 40) break;
    engine::GameObject& tag =
        ScreenKit::Tile(card, "helpTag" + std::to_string(i), TopLeft({x, 134}, {chip, 34}), colors::kTrack).GetGameObject();
    ScreenKit::Text(tag, "Text", o.tags[i], engine::UiLayout::Fill(4), 18, colors::kTitle, true);
    x += chip + 10;
  }

  const std::vector<HelpArticle> articles = Ordered(o.articles, o.tags);
  engine::ScrollView& list = ScreenKit::Scroll(card, "helpArticles", Band(180, 370, 40), 0);
  engine::GameObject& content = *list.Content();
  // Leaves 8 on both sides of a tile, matching its x of 8 below.
  const float inner = list.GetRectTransform().Size().x - 16;
  float y = 0;
  for (std::size_t i = 0; i < articles.size(); ++i) {
    const float answerHeight = ScreenKit::TextHeight(articles[i].answer, inner - 32, 20) + 6;
    // The answer starts at 54 and ends 16 above the tile's bottom. An answerHeight of 56 gives a
    // tile of 126, and the next one starts 138 further down.
    const float height = 16 + 34 + 6 + answerHeight + 14;
    engine::GameObject& article =
        ScreenKit::Tile(content, "helpArticle" + std::to_string(i), TopLeft({8, y}, {inner, height})).GetGameObject();
    ScreenKit::Text(article, "helpQuestion", articles[i].question, TopLeft({16, 14}, {inner - 32, 34}), 23,
                    colors::kTitle, true, engine::TextAlignment::MiddleLeft);
    ScreenKit::Text(article, "helpAnswer", articles[i].answer, TopLeft({16, 54}, {inner - 32, answerHeight}), 20,
                    colors::kBody, false, engine::TextAlignment::UpperLeft);
    y += height + 12;
  }
  // The total is known only after all tiles are placed; it includes the gap of 12 after the last
  // one.
  list.SetContentSize({list.GetRectTransform().Size().x, y});

  std::vector<ButtonSpec> buttons;
  // Without a contact address the row holds just the browser button.
  if (!o.contactUrl.empty()) {
    buttons.push_back({"helpCenterContactButton", Localized(o.localize, "help_contact", "Contact us"),
                       ButtonRole::Secondary, opener(o.contactUrl)});
  }
  buttons.push_back({"helpCenterOpenButton", Localized(o.localize, "help_open", "Open in browser"), ButtonRole::Neutral,
                     opener(o.url)});
  ScreenKit::ButtonRow(card, buttons, 26, 62, 300);
  return page->Screen();
}

}  // namespace host::screens
