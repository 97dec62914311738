// The panel half of the game scene: the start, in-game, game-over, shop,
// ads, high-score and quit panels with their buttons and labels.
#include <functional>
#include <string>

#include "engine/color.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "debug/debug_panel_builder.h"
#include "game/best_score_label.h"
#include "game/game_controller.h"
#include "game/game_over_panel_controller.h"
#include "game/game_scene_parts.h"
#include "game/high_scores_panel_controller.h"
#include "game/in_game_panel_controller.h"
#include "game/start_panel_balances.h"
#include "shop/shop_panel_builder.h"
#include "shop/skin_select_panel_builder.h"

namespace skyhop::scene_parts {

namespace {

using engine::Color;
using engine::UiFactory;
using engine::UiLayout;

// Text colour for labels on the "ui_panel" cards; MakeLabel falls back to white for labels placed
// elsewhere.
const Color kInk = Color::FromBytes(40, 52, 74);
// An alpha of 0.45 lets the screen behind a dialog show through while still darkening it.
const Color kDim{0.04f, 0.07f, 0.14f, 0.45f};

/// A bold caption on a generated button picture, calling `action` on click.
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           const UiLayout& layout, const char* sprite, std::function<void()> action,
                           float fontSize = 30.0f) {
  engine::Button& button = UiFactory::CreateButton(&parent, name, caption, layout);
  button.sprite = sprite;
  // The caption lives in a child named "Text". If that child is absent, only the styling is
  // skipped and the button still gets its sprite and its click action.
  if (engine::GameObject* text = button.GetGameObject().FindChild("Text")) {
    auto* label = text->GetComponent<engine::TextLabel>();
    label->bold = true;
    label->fontSize = fontSize;
    label->wrap = false;
    engine::RectTransform::Of(*text).anchoredPosition = {0.0f, -3.0f};
  }
  // The action is taken by value and moved into the listener, so it must not be used after this
  // point.
  button.onClick.AddListener(std::move(action));
  return button;
}

/// A button with an icon on its left and a caption.
engine::Button& MakeIconButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                               const char* icon, const UiLayout& layout, const char* sprite,
                               std::function<void()> action) {
  engine::Button& button = MakeButton(parent, name, caption, layout, sprite, std::move(action), 26.0f);
  engine::GameObject& object = button.GetGameObject();
  // This replaces the centred placing MakeButton has just given the caption. The anchors span the
  // whole button, so sizeDelta is subtracted from its size: a 230 x 78 button leaves 160 x 66 for
  // text. With a centred pivot and the shift of 24, the caption runs from 59 to 219, clear of the
  // icon at 16 to 56.
  if (engine::GameObject* text = object.FindChild("Text")) {
    auto& rt = engine::RectTransform::Of(*text);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {-70.0f, -12.0f};
    rt.anchoredPosition = {24.0f, -3.0f};
  }
  engine::Image& image = UiFactory::CreateImage(&object, "Icon", icon, UiLayout::At({0, 0.5f}, {16, -2}, {40, 40}));
  image.preserveAspect = true;
  // The icon lies over the button, so it must let presses through to it.
  image.raycastTarget = false;
  return button;
}

// Bold comes after the colour in the parameters, so a caller that wants plain text has to pass a
// colour too, even if it is white.
engine::TextLabel& MakeLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                             const UiLayout& layout, float fontSize, Color color = Color::White(), bool bold = true) {
  engine::TextLabel& label = UiFactory::CreateLabel(&parent, name, text, layout);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  return label;
}

/// A full-screen rect holding one panel's widgets; inactive when `hidden`.
engine::GameObject& MakeScreen(engine::GameObject& root, const std::string& name, bool hidden) {
  engine::GameObject& screen = UiFactory::CreateRect(&root, name, UiLayout::Fill());
  if (hidden) screen.SetActive(false);
  return screen;
}

/// A dimmed backdrop that takes every press, and a card in the middle.
engine::GameObject& MakeDialog(engine::GameObject& screen, engine::Vector2 size) {
  // The backdrop is created before the card, so the card is drawn over it and gets the pointer
  // first. Its square corners leave no undimmed spot at the screen's corners.
  engine::Panel& dim = UiFactory::CreatePanel(&screen, "Backdrop", UiLayout::Fill());
  dim.color = kDim;
  dim.cornerRadius = 0.0f;
  engine::Panel& card = UiFactory::CreatePanel(&screen, "Card", UiLayout::At({0.5f, 0.5f}, {0, 0}, size));
  card.sprite = "ui_panel";
  card.color = Color::White();
  // Callers get the card, not the screen, so the positions of the widgets they add are relative to
  // the card's edges.
  return card.GetGameObject();
}

/// The banner advert's frame: a dim strip along the bottom of the screen,
/// under the ground, shown while a banner is there. It never takes a press.
engine::GameObject& MakeBannerContainer(engine::GameObject& screen, const std::string& name) {
  // The anchors span the full width at the bottom edge and the pivot sits on that edge, so the
  // strip grows upwards by kBannerStripPixels. The world's kGroundTop is derived from the same
  // constant (-5 + 60 / 72, about -4.17), which keeps strip and ground in step when the height
  // changes.
  engine::Panel& strip = UiFactory::CreatePanel(
      &screen, name, UiLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBannerStripPixels}});
  strip.color = Color::FromBytes(18, 42, 30, 215);
  strip.cornerRadius = 0.0f;
  strip.raycastTarget = false;
  strip.GetGameObject().SetActive(false);
  return strip.GetGameObject();
}

/// A small rounded counter (icon and number) that never takes a press.
engine::TextLabel& MakeCounter(engine::GameObject& parent, const std::string& pillName, const std::string& labelName,
                               const char* icon, const UiLayout& layout) {
  engine::Panel& pill = UiFactory::CreatePanel(&parent, pillName, layout);
  pill.sprite = "ui_panel_dark";
  pill.raycastTarget = false;
  engine::Image& image =
      UiFactory::CreateImage(&pill.GetGameObject(), "Icon", icon, UiLayout::At({0, 0.5f}, {14, 0}, {46, 46}));
  image.preserveAspect = true;
  image.raycastTarget = false;
  // The label stretches with the pill, less room for the icon. In a 190 x 70 pill it is 110 wide
  // and centred at 125, so it covers 70 to 180 while the icon covers 14 to 60.
  engine::TextLabel& label = MakeLabel(pill.GetGameObject(), labelName, "0",
                                       UiLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-80, -8}}, 38);
  label.alignment = engine::TextAlignment::MiddleLeft;
  label.wrap = false;
  return label;
}

/// A row of a result card: icon, caption and value.
engine::TextLabel& MakeResultRow(engine::GameObject& card, const std::string& name, const std::string& caption,
                                 const char* icon, float y) {
  // The row takes the name with "Row" added, because the value label inside it carries the plain
  // name. Across the 380 pixels the icon takes 0 to 52, the caption 68 to 258 and the value 260 to
  // 380.
  engine::GameObject& row = UiFactory::CreateRect(&card, name + "Row", UiLayout::At({0.5f, 0}, {0, y}, {380, 64}));
  engine::Image& image = UiFactory::CreateImage(&row, "Icon", icon, UiLayout::At({0, 0.5f}, {0, 0}, {52, 52}));
  image.preserveAspect = true;
  image.raycastTarget = false;
  engine::TextLabel& title =
      MakeLabel(row, "Caption", caption, UiLayout::At({0, 0.5f}, {68, 0}, {190, 56}), 30, kInk);
  title.alignment = engine::TextAlignment::MiddleLeft;
  engine::TextLabel& value = MakeLabel(row, name, "0", UiLayout::At({1, 0.5f}, {0, 0}, {120, 60}), 44, kInk);
  value.alignment = engine::TextAlignment::MiddleRight;
  value.wrap = false;
  return value;
}

// Builds the one screen here that starts active. It has to run before BuildAssetBundlePanels,
// which hangs its card on gc.startPanel, and before the balances are added at the end of
// BuildPanels.
void BuildStartPanel(engine::GameObject& root, GameController& gc) {
  // Each click action copies this Ref and tests it before calling, so a press does nothing once
  // the Ref is empty. The other builders with buttons follow the same pattern.
  engine::Ref<GameController> c(gc);
  engine::GameObject& panel = MakeScreen(root, "startPanel", false);
  gc.startPanel = panel;

  engine::TextLabel& title =
      MakeLabel(panel, "gameTitleText", "Skyhop Plane", UiLayout::At({0.5f, 0}, {0, 70}, {900, 110}), 84);
  gc.gameTitleText = title;
  engine::TextLabel& hint = MakeLabel(panel, "Hint", "Press PLAY, then tap or press space to fly",
                                      UiLayout::At({0.5f, 0}, {0, 178}, {760, 44}), 28, Color::White(), false);
  (void)hint;
  engine::TextLabel& best = MakeLabel(panel, "BestScore", "", UiLayout::At({0.5f, 0}, {0, 226}, {500, 44}), 30,
                                      Color::FromBytes(255, 226, 110));
  best.GetGameObject().AddComponent<BestScoreLabel>();

  MakeButton(panel, "StartNewGame", "PLAY", UiLayout::At({0.5f, 0.5f}, {0, 40}, {300, 104}), "ui_button_green",
             [c] { if (c) c->StartNewGame(); }, 48);

  // The row's lower edge is 120 pixels above the screen's bottom, well over the 60-pixel banner
  // strip. Its three 230-wide buttons sit at the left, middle and right of 760 pixels, which
  // leaves 35 between neighbours.
  engine::GameObject& row = UiFactory::CreateRect(&panel, "Controls", UiLayout::At({0.5f, 1}, {0, -120}, {760, 84}));
  gc.shopButton = MakeIconButton(row, "shopButton", "SHOP", "icon_shop", UiLayout::At({0, 0.5f}, {0, 0}, {230, 78}),
                                 "ui_button_orange", [c] { if (c) c->ToggleShop(); });
  gc.audioButton = MakeIconButton(row, "audioButton", "MUSIC", "icon_music_on",
                                  UiLayout::At({0.5f, 0.5f}, {0, 0}, {230, 78}), "ui_button_blue",
                                  [c] { if (c) c->ToggleAudio(); });
  gc.highScoreButton = MakeIconButton(row, "highScoreButton", "SCORES", "icon_trophy", UiLayout::At({1, 0.5f}, {0, 0}, {230, 78}),
                 "ui_button_purple", [c] { if (c) c->ToggleHighScores(); });

  // Live-event controls, shown when the SDK announces them.
  engine::Button& daily = MakeIconButton(panel, "dailyBonusButton", "DAILY BONUS", "icon_gift",
                                         UiLayout::At({1, 0}, {-28, 28}, {270, 72}), "ui_button_yellow",
                                         [c] { if (c) c->ShowDailyBonus(); });
  // The button is fully wired before it is hidden, so showing it later takes no more than
  // activating its object. The two event buttons cover 28 to 100 and 112 to 184 from the top, and
  // the account panel starts below them at 200.
  daily.GetGameObject().SetActive(false);
  gc.dailyBonusButton = daily;
  engine::Button& tiered = MakeIconButton(panel, "tieredEventButton", "EVENT", "icon_star",
                                          UiLayout::At({1, 0}, {-28, 112}, {270, 72}), "ui_button_purple",
                                          [c] { if (c) c->OpenTieredEvent(); });
  tiered.GetGameObject().SetActive(false);
  gc.tieredEventButton = tiered;
  // The account panel (game_scene_account.cpp).
  BuildAccountPanel(root, panel, gc);

  gc.interstitialButton = MakeIconButton(panel, "interstitialButton", "WATCH AD", "icon_play",
                                         UiLayout::At({0, 0}, {28, 270}, {270, 72}), "ui_button_blue",
                                         [c] { if (c) c->ShowInterstitial(); });
  // The start and in-game screens each own a strip, since a child of one screen disappears when
  // that screen is hidden.
  gc.bannerContainer = MakeBannerContainer(panel, "bannerContainer");
}

// Builds the running game's display. Its labels and banner strip go to the InGamePanelController,
// and gc receives that component rather than the panel object the other builders hand over.
void BuildInGamePanel(engine::GameObject& root, GameController& gc) {
  engine::GameObject& panel = MakeScreen(root, "ingamePanel", true);
  auto& controller = panel.AddComponent<InGamePanelController>();
  controller.gameController = gc;
  // The pills are centred 105 pixels either side of the middle and are 190 wide, so they leave a
  // gap of 20 between them.
  controller.currentScoreText =
      MakeCounter(panel, "ScorePill", "currentScoreText", "icon_star", UiLayout::At({0.5f, 0}, {-105, 22}, {190, 70}));
  controller.currentTapperText =
      MakeCounter(panel, "TapperPill", "currentTapperText", "icon_tapper", UiLayout::At({0.5f, 0}, {105, 22}, {190, 70}));
  controller.bannerContainer = MakeBannerContainer(panel, "ingameBannerContainer");
  gc.ingamePanel = controller;
}

// Builds the result card. Its button calls the panel's own controller, not the GameController,
// which is why the action captures a Ref to that component.
void BuildGameOverPanel(engine::GameObject& root, GameController& gc) {
  engine::GameObject& panel = MakeScreen(root, "gameoverPanel", true);
  auto& controller = panel.AddComponent<GameOverPanelController>();
  controller.gameController = gc;
  engine::GameObject& card = MakeDialog(panel, {520, 470});
  MakeLabel(card, "Title", "GAME OVER", UiLayout::At({0.5f, 0}, {0, 34}, {440, 70}), 52,
            Color::FromBytes(232, 76, 61));
  // Down the 470-pixel card, the title ends at 104, the rows cover 126 to 190 and 198 to 262, the
  // best score 276 to 316, and the button 344 to 436. A further row would need a taller card.
  controller.starsScoreText = MakeResultRow(card, "starsScoreText", "Stars", "icon_star", 126);
  controller.tappersScoreText = MakeResultRow(card, "tappersScoreText", "Tappers", "icon_tapper", 198);
  engine::TextLabel& best =
      MakeLabel(card, "BestScore", "", UiLayout::At({0.5f, 0}, {0, 276}, {420, 40}), 26, kInk, false);
  best.GetGameObject().AddComponent<BestScoreLabel>();
  engine::Ref<GameOverPanelController> over(controller);
  MakeButton(card, "Restart", "PLAY AGAIN", UiLayout::At({0.5f, 1}, {0, -34}, {320, 92}), "ui_button_green",
             [over] { if (over) over->Restart(); }, 38);
  // The whole screen is handed over, not the card, so activating it brings the backdrop along.
  gc.gameoverPanel = panel;
}

void BuildShowAdsPanel(engine::GameObject& root, GameController& gc) {
  engine::GameObject& panel = MakeScreen(root, "showAdsPanel", true);
  engine::Panel& bar = UiFactory::CreatePanel(&panel, "Bar", UiLayout::At({0.5f, 0}, {0, 24}, {560, 64}));
  bar.sprite = "ui_panel_dark";
  // The bar is only a message, so presses pass through it to whatever lies below.
  bar.raycastTarget = false;
  MakeLabel(bar.GetGameObject(), "Text", "Adverts keep Skyhop Plane free", UiLayout::Fill(10), 26);
  gc.showAdsPanel = panel;
}

/// What a daily-bonus collection paid ("+20 stars"): a pill over the start
/// panel and the shop the collection opens; it never takes a press.
void BuildRewardNotice(engine::GameObject& root, GameController& gc) {
  // The pill hangs on the root rather than on the start panel, so it can stay visible over the
  // shop, which BuildPanels creates before it.
  engine::Panel& pill =
      UiFactory::CreatePanel(&root, "dailyBonusReward", UiLayout::At({0.5f, 0}, {0, 120}, {420, 84}));
  pill.sprite = "ui_panel_dark";
  pill.raycastTarget = false;
  engine::TextLabel& text = MakeLabel(pill.GetGameObject(), "dailyBonusRewardText", "", UiLayout::Fill(8), 40,
                                      Color::FromBytes(255, 226, 110));
  // The label is a pointer target of its own, so turning the pill's off would not be enough to let
  // presses through.
  text.raycastTarget = false;
  text.wrap = false;
  pill.GetGameObject().SetActive(false);
  // Only the label is handed over. Its parent pill starts inactive, and the text cannot appear
  // until that pill is activated.
  gc.dailyBonusRewardText = text;
}

void BuildHighScorePanel(engine::GameObject& root, GameController& gc) {
  engine::Ref<GameController> c(gc);
  engine::GameObject& panel = MakeScreen(root, "highScorePanel", true);
  auto& controller = panel.AddComponent<HighScoresPanelController>();
  controller.gameController = gc;
  engine::GameObject& card = MakeDialog(panel, {620, 520});
  MakeLabel(card, "Title", "HIGH SCORES", UiLayout::At({0.5f, 0}, {0, 30}, {520, 70}), 50, kInk);
  // The list starts with the text for an empty table. Its box follows the card's size: on 620 x
  // 520 it is 520 x 280 and begins 130 from the top, 30 below the title. Text is aligned to the
  // top, so lines fill downwards.
  engine::TextLabel& list = MakeLabel(card, "highScoreText", HighScoresPanelController::kNoHighScores,
                                      UiLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-100, -240}}, 32, kInk, false);
  list.alignment = engine::TextAlignment::UpperCenter;
  controller.highScoreText = list;
  // CLOSE calls the same toggle as the start panel's SCORES button, so it closes the panel only
  // because the panel is open when it can be pressed.
  MakeButton(card, "ToggleHighScores", "CLOSE", UiLayout::At({0.5f, 1}, {0, -30}, {260, 84}), "ui_button_blue",
             [c] { if (c) c->ToggleHighScores(); }, 34);
  gc.highScorePanel = panel;
}

// Builds the leave-the-game question. The buttons take 40 to 290 and 330 to 560 of the card's 600
// pixels, which keeps 40 between the two opposite answers.
void BuildQuitPanel(engine::GameObject& root, GameController& gc) {
  engine::Ref<GameController> c(gc);
  engine::GameObject& panel = MakeScreen(root, "quitGamePanel", true);
  engine::GameObject& card = MakeDialog(panel, {600, 320});
  MakeLabel(card, "Title", "Leave Skyhop Plane?", UiLayout::At({0.5f, 0}, {0, 50}, {520, 80}), 42, kInk);
  MakeButton(card, "CloseQuitGamePanel", "KEEP FLYING", UiLayout::At({0, 1}, {40, -44}, {250, 88}), "ui_button_green",
             [c] { if (c) c->CloseQuitGamePanel(); }, 30);
  MakeButton(card, "QuitGame", "QUIT", UiLayout::At({1, 1}, {-40, -44}, {230, 88}), "ui_button_red",
             [c] { if (c) c->QuitGame(); }, 32);
  gc.quitGamePanel = panel;
}

/// The asset-bundle permission card, and the small download bar at the top
/// that shows while bundles download. The card asks on the start screen
/// without taking it over: it lies between the title and PLAY, covers no
/// other control, and goes and comes back with the start panel, so a player
/// can start a game first and answer later.
void BuildAssetBundlePanels(engine::GameObject& root, GameController& gc) {
  engine::Ref<GameController> c(gc);
  // Without a start panel the card falls back to the root, where it would no longer be hidden and
  // shown along with the start screen.
  engine::GameObject* start = gc.startPanel.Get();
  engine::GameObject& parent = start != nullptr ? *start : root;
  // The fit is tight. On a 1280 x 720 screen the card covers 310 to 970 across and 182 to 332
  // down: the title ends at 180, PLAY begins at 348, the advert button ends at 298 and the event
  // buttons begin at 982. While shown it lies over the hint and the best score, which are only
  // labels.
  engine::Panel& card = UiFactory::CreatePanel(&parent, "assetBundleDownloadPanel",
                                               UiLayout::At({0.5f, 0}, {0, 182}, {660, 150}));
  card.sprite = "ui_panel";
  card.color = Color::White();
  engine::GameObject& panel = card.GetGameObject();
  panel.SetActive(false);
  // The "{x}" marks the place of the size in megabytes. It is still literal text here, and the
  // controller gets the label below.
  engine::TextLabel& description =
      MakeLabel(panel, "assetBundleDownloadDescriptionLabel",
                "New content: the gold plane and the ruins and town backgrounds ({x} MB). Download?",
                UiLayout::At({0.5f, 0}, {0, 8}, {620, 70}), 24, kInk, false);
  MakeButton(panel, "DenyAssetBundles", "NOT NOW", UiLayout::At({0, 1}, {60, -10}, {240, 60}), "ui_button_gray",
             [c] { if (c) c->DenyAssetBundles(); }, 26);
  // The reference is kept because this button, unlike NOT NOW, also needs a tag.
  engine::Button& accept =
      MakeButton(panel, "AcceptAssetBundles", "DOWNLOAD", UiLayout::At({1, 1}, {-60, -10}, {240, 60}), "ui_button_green",
                 [c] { if (c) c->AcceptAssetBundles(); }, 26);
  // The answer the autopilot gives, as most players would.
  accept.GetGameObject().SetTag(std::string(engine::kDefaultAnswerTag));
  gc.assetBundleDownloadPanel = panel;
  gc.assetBundleDownloadDescriptionLabel = description;

  // The bar hangs on the root, unlike the card, so it can remain visible when the start panel goes
  // away during a download.
  engine::Panel& bar = UiFactory::CreatePanel(&root, "assetBundleDownloadProgress", UiLayout::At({0.5f, 0}, {0, 20}, {560, 52}));
  bar.sprite = "ui_panel_dark";
  bar.raycastTarget = false;
  // Both horizontal anchors and the pivot are at the left edge and the width is 0, so the fill
  // starts empty, spans the bar's height and grows to the right. A width of 280 would cover half
  // of the 560-pixel bar.
  engine::Panel& fill = UiFactory::CreatePanel(&bar.GetGameObject(), "ProgressFill", UiLayout{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
  fill.color = Color::FromBytes(246, 185, 59);
  fill.raycastTarget = false;
  // Created after the fill, so the text stays readable on top of it as the fill widens.
  engine::TextLabel& text = MakeLabel(bar.GetGameObject(), "ProgressText", "", UiLayout::Fill(4), 22);
  text.wrap = false;
  text.raycastTarget = false;
  bar.GetGameObject().SetActive(false);
  gc.assetBundleDownloadProgress = bar.GetGameObject();
  gc.assetBundleDownloadProgressFill = engine::RectTransform::Of(fill.GetGameObject());
}

}  // namespace

// Creates the canvas and runs the builders one after another on the same root. Moving a call
// changes both what covers what and which controller fields are already set for the builders after
// it.
void BuildPanels(engine::Scene& scene, GameController& controller) {
  engine::GameObject& root = scene.CreateObject("Canvas");
  engine::RectTransform::Of(root).Stretch();
  // Drawn in this order: later panels lie on top and take the pointer first.
  BuildInGamePanel(root, controller);
  // Sets controller.startPanel, which the asset-bundle builder and the balances below read.
  BuildStartPanel(root, controller);
  BuildGameOverPanel(root, controller);
  BuildShowAdsPanel(root, controller);
  BuildShopPanel(root, controller);  // shop/shop_panel_builder.cpp
  BuildRewardNotice(root, controller);
  SkinSelectPanelBuilder::Build(root, controller);
  BuildHighScorePanel(root, controller);
  BuildAssetBundlePanels(root, controller);
  DebugPanelBuilder::Build(root, controller);
  // Built last on the root, so the quit question lies over the other panels, whichever of them is
  // open.
  BuildQuitPanel(root, controller);
  // Skipped when the start panel's Ref is empty, because the balances are built on that panel.
  if (engine::GameObject* start = controller.startPanel.Get()) StartPanelBalances::Build(*start);
}

}  // namespace skyhop::scene_parts
