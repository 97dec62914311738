// The account part of the game scene: the account panel on the start
// panel's right, under the live-event buttons and above the bottom row (the
// social network, the games-platform sign-in and the account service, one
// row each), and the status notice shown after a login or logout. The panel sits on the start
// screen only, clear of the title and of the plane, so nothing of it covers
// a running game.
#include <functional>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "game/account_panel_layout.h"
#include "game/game_controller.h"
#include "game/game_scene_parts.h"

namespace skyhop::scene_parts {

namespace {

using engine::Color;
using engine::UiFactory;
using engine::UiLayout;

constexpr float kPanelWidth = 236.0f;
constexpr float kInset = 12.0f;
constexpr float kRowHeight = 46.0f;
constexpr float kRowStep = 54.0f;
constexpr float kFirstRow = 46.0f;
constexpr float kFullWidth = kPanelWidth - 2 * kInset;
constexpr float kGap = 8.0f;

/// A rect `width` wide in row `row`, `x` from the panel's inner left edge
/// (layouts anchored at {0, 0} place their top-left corner; y grows down).
UiLayout Slot(int row, float x, float width) {
  return UiLayout::At({0, 0}, {kInset + x, kFirstRow + row * kRowStep}, {width, kRowHeight});
}

engine::Button& AccountButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                              const UiLayout& layout, const char* sprite, std::function<void()> action,
                              bool shown) {
  engine::Button& button = UiFactory::CreateButton(&parent, name, caption, layout);
  button.sprite = sprite;
  if (engine::GameObject* text = button.GetGameObject().FindChild("Text")) {
    auto* label = text->GetComponent<engine::TextLabel>();
    label->bold = true;
    label->fontSize = 17.0f;
    label->wrap = false;
    engine::RectTransform::Of(*text).anchoredPosition = {0.0f, -2.0f};
  }
  button.onClick.AddListener(std::move(action));
  button.GetGameObject().SetActive(shown);
  return button;
}

}  // namespace

void BuildAccountPanel(engine::GameObject& root, engine::GameObject& startPanel, GameController& gc) {
  engine::Ref<GameController> c(gc);
  const float height = kFirstRow + 4 * kRowStep + 6;
  engine::Panel& backing = UiFactory::CreatePanel(
      &startPanel, "accountPanel", UiLayout::At({1, 0}, {-28, 200}, {kPanelWidth, height}));
  backing.sprite = "ui_panel_dark";
  engine::GameObject& panel = backing.GetGameObject();

  engine::TextLabel& title = UiFactory::CreateLabel(&panel, "accountTitle", "ACCOUNT",
                                                    UiLayout::At({0, 0}, {kInset, 6}, {100, 34}));
  title.fontSize = 18;
  title.bold = true;
  title.color = Color::FromBytes(255, 226, 110);
  title.alignment = engine::TextAlignment::MiddleLeft;
  engine::TextLabel& welcome = UiFactory::CreateLabel(&panel, "velmoraWelcomeText", "",
                                                      UiLayout::At({0, 0}, {kInset, kFirstRow}, {kFullWidth, 30}));
  welcome.fontSize = 20;
  welcome.bold = true;
  welcome.color = Color::White();
  welcome.alignment = engine::TextAlignment::MiddleLeft;
  welcome.wrap = false;
  welcome.GetGameObject().SetActive(false);
  gc.velmoraWelcomeText = welcome;

  // The social network: log in, or log out and share.
  const float logoutWidth = 112.0f;
  gc.FBLoginButton = AccountButton(panel, "FBLoginButton", "SOCIAL LOGIN", Slot(0, 0, kFullWidth),
                                   "ui_button_blue", [c] { if (c) c->FacebookLogin(); }, true);
  gc.FBLogoutButton = AccountButton(panel, "FBLogoutButton", "LOG OUT", Slot(0, 0, logoutWidth),
                                    "ui_button_gray", [c] { if (c) c->FacebookLogout(); }, false);
  const float shareWidth = kFullWidth - logoutWidth - kGap;
  gc.FBShareButton = AccountButton(panel, "FBShareButton", "SHARE", Slot(0, logoutWidth + kGap, shareWidth),
                                   "ui_button_blue", [c] { if (c) c->FBShare(); }, false);
  // The games platform (captions set by InitComponents).
  gc.platformLoginButton = AccountButton(panel, "platformLoginButton", "PLAY GAMES LOGIN", Slot(1, 0, kFullWidth),
                                         "ui_button_green", [c] { if (c) c->PlatformSocialLogin(); }, true);
  gc.platformLogoutButton = AccountButton(panel, "platformLogoutButton", "PLAY GAMES LOGOUT", Slot(1, 0, kFullWidth),
                                          "ui_button_gray", [c] { if (c) c->PlatformSocialLogout(); }, false);
  // The maker's account service.
  gc.velmoraConnectButton = AccountButton(panel, "velmoraConnectButton", "VELMORA ACCOUNT", Slot(2, 0, kFullWidth),
                                          "ui_button_purple", [c] { if (c) c->VelmoraAllLogin(); }, true);
  gc.velmoraLogoutButton = AccountButton(panel, "velmoraLogoutButton", "LOG OUT", Slot(2, 0, 90), "ui_button_gray",
                                         [c] { if (c) c->VelmoraConnectLogout(); }, false);
  gc.dashboardButton = AccountButton(panel, "dashboardButton", "MY ACCOUNT", Slot(2, 90 + kGap, kFullWidth - 90 - kGap),
                                     "ui_button_purple", [c] { if (c) c->VelmoraConnectOpenDashboard(); }, false);
  // The account service through a provider (the wake hides the Apple one).
  gc.GoogleLoginButton = AccountButton(panel, "GoogleLoginButton", "WITH GOOGLE", Slot(3, 0, kFullWidth),
                                       "ui_button_orange", [c] { if (c) c->VelmoraGoogleLogin(); }, true);
  gc.AppleLoginButton = AccountButton(panel, "AppleLoginButton", "WITH APPLE", Slot(4, 0, kFullWidth),
                                      "ui_button_gray", [c] { if (c) c->VelmoraAppleLogin(); }, true);

  // Rows stack without gaps where everything of a row is hidden.
  auto& layout = panel.AddComponent<AccountPanelLayout>();
  auto object = [](engine::Button* button) { return engine::Ref<engine::GameObject>(button->GetGameObject()); };
  layout.top = kFirstRow;
  layout.gap = kRowStep - kRowHeight;
  layout.bottomInset = 12;
  layout.rows = {
      {{engine::Ref<engine::GameObject>(welcome.GetGameObject())}, 30},
      {{object(gc.FBLoginButton.Get()), object(gc.FBLogoutButton.Get()), object(gc.FBShareButton.Get())}, kRowHeight},
      {{object(gc.platformLoginButton.Get()), object(gc.platformLogoutButton.Get())}, kRowHeight},
      {{object(gc.velmoraConnectButton.Get()), object(gc.velmoraLogoutButton.Get()), object(gc.dashboardButton.Get())},
       kRowHeight},
      {{object(gc.GoogleLoginButton.Get())}, kRowHeight},
      {{object(gc.AppleLoginButton.Get())}, kRowHeight},
  };

  // The notice after a login or logout, above everything, between PLAY and
  // the row of buttons: the top centre holds the balances.
  engine::Panel& status =
      UiFactory::CreatePanel(&root, "socialLoginStatusPanel", UiLayout::At({0.5f, 0}, {0, 462}, {420, 52}));
  status.sprite = "ui_panel_dark";
  status.raycastTarget = false;
  engine::TextLabel& text = UiFactory::CreateLabel(&status.GetGameObject(), "socialLoginStatusText",
                                                   "Signed in", UiLayout::Fill());
  text.fontSize = 24;
  text.bold = true;
  text.color = Color::White();
  status.GetGameObject().SetActive(false);
  gc.socialLoginStatusPanel = status.GetGameObject();
}

}  // namespace skyhop::scene_parts
