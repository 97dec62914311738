/*
 * Builds the debug panel as a hidden screen under the given root, then adds a button on the start
 * panel that opens it. The widgets are handed to a DebugPanelController on that screen, and clicks
 * on the paging and event buttons are forwarded to it. Opening and closing only switch the
 * screen's active flag, so the same objects serve for each showing. The controller's fields are
 * filled before configureButtons runs, and the start panel is optional.
 */
#include "debug/debug_panel_builder.h"

#include <string>

#include "debug/debug_button_visibility.h"
#include "debug/debug_panel_controller.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "game/game_controller.h"

namespace skyhop {

namespace {

using engine::Color;
using engine::UiFactory;
using engine::UiLayout;

const Color kInk = Color::FromBytes(40, 52, 74);
const Color kDim{0.04f, 0.07f, 0.14f, 0.55f};

// Either branch leaves the button with a bold, unwrapped label on a child named "Text", so callers
// may pass an empty caption and still get one styled with `fontSize`.
engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                              const UiLayout& layout, const char* sprite, float fontSize) {
  engine::Button& button = UiFactory::CreateButton(&parent, name, caption, layout);
  button.sprite = sprite;
  if (engine::GameObject* text = button.GetGameObject().FindChild("Text")) {
    auto* label = text->GetComponent<engine::TextLabel>();
    label->bold = true;
    label->fontSize = fontSize;
    label->wrap = false;
  } else {
    // A caption that starts empty (paging buttons): the label is still there to fill.
    engine::TextLabel& label = UiFactory::CreateLabel(&button.GetGameObject(), "Text", "", UiLayout::Fill(6));
    label.bold = true;
    label.fontSize = fontSize;
    label.wrap = false;
  }
  return button;
}

}  // namespace

void DebugPanelBuilder::Build(engine::GameObject& root, GameController& gc) {
  engine::GameObject& screen = UiFactory::CreateRect(&root, "debugPanel", UiLayout::Fill());
  screen.SetActive(false);
  engine::Panel& dim = UiFactory::CreatePanel(&screen, "Backdrop", UiLayout::Fill());
  dim.color = kDim;
  dim.cornerRadius = 0.0f;
  engine::Panel& cardPanel = UiFactory::CreatePanel(&screen, "Card", UiLayout::At({0.5f, 0.5f}, {0, -26}, {1120, 616}));
  cardPanel.sprite = "ui_panel";
  cardPanel.color = Color::White();
  engine::GameObject& card = cardPanel.GetGameObject();
  auto& panel = screen.AddComponent<DebugPanelController>();
  // The click listeners copy this reference and test it on each click, so none of them holds a
  // plain pointer to the controller.
  engine::Ref<DebugPanelController> ref(panel);

  engine::TextLabel& title = UiFactory::CreateLabel(&card, "Title", "DEBUG: TRACKING EVENTS",
                                                    UiLayout::At({0.5f, 0}, {0, 18}, {700, 56}));
  title.fontSize = 38;
  title.bold = true;
  title.color = kInk;

  // The paging buttons sit above and below the event list; their "^" is the
  // page-up and page-down mark, a caption beside it says which way.
  engine::Button& up = CaptionButton(card, "eventBtnUp", "", UiLayout::At({0, 0}, {40, 80}, {420, 46}), "ui_button_gray", 28);
  up.onClick.AddListener([ref] { if (ref) ref->eventBtnUpClick(); });
  panel.eventBtnUp = up;
  // Rows are 46 high at a pitch of 54, leaving gaps of 8: k = 0 starts at 134, just below the up
  // button's end at 126, and k = 6 starts at 458 and ends at 504, before the down button at 512.
  // Changing the row count means moving that button too.
  for (int k = 0; k < 7; ++k) {
    engine::Button& button = CaptionButton(card, "eventBtn" + std::to_string(k + 1), "",
                                           UiLayout::At({0, 0}, {40, 134.0f + 54.0f * k}, {420, 46}), "ui_button_blue", 24);
    // The controller receives the zero-based row, so "eventBtn1" passes 0 and "eventBtn7" passes
    // 6.
    button.onClick.AddListener([ref, k] { if (ref) ref->eventBtnClick(k); });
    panel.eventButtons[static_cast<size_t>(k)] = button;
  }
  engine::Button& down =
      CaptionButton(card, "eventBtnDown", "", UiLayout::At({0, 0}, {40, 512}, {420, 46}), "ui_button_gray", 28);
  down.onClick.AddListener([ref] { if (ref) ref->eventBtnDownClick(); });
  panel.eventBtnDown = down;
  for (auto [button, caption] : {std::pair{&up, "previous page"}, std::pair{&down, "next page"}}) {
    engine::TextLabel& hint = UiFactory::CreateLabel(&button->GetGameObject(), "Hint", caption,
                                                     UiLayout::At({1, 0.5f}, {-14, 0}, {170, 40}));
    hint.fontSize = 18;
    hint.alignment = engine::TextAlignment::MiddleRight;
  }
  engine::TextLabel& page = UiFactory::CreateLabel(&card, "pageText", "", UiLayout::At({0, 0}, {40, 564}, {420, 34}));
  page.fontSize = 20;
  page.color = kInk;
  panel.pageText = page;

  // The left column spans 40 to 460 and the console 500 to 1080, which leaves 40 between them and
  // 40 to the edge of the 1120-wide card.
  engine::Panel& console = UiFactory::CreatePanel(&card, "Console", UiLayout::At({0, 0}, {500, 80}, {580, 512}));
  console.sprite = "ui_panel_dark";
  console.raycastTarget = false;
  engine::TextLabel& consoleText =
      UiFactory::CreateLabel(&console.GetGameObject(), "debugConsoleText", "", UiLayout::Fill(16));
  consoleText.fontSize = 18;
  consoleText.alignment = engine::TextAlignment::UpperLeft;
  consoleText.color = Color::FromBytes(190, 255, 200);
  panel.debugConsoleText = consoleText;

  engine::Button& close =
      CaptionButton(card, "CloseDebugPanel", "", UiLayout::At({1, 0}, {-18, 14}, {64, 64}), "ui_button_red", 24);
  engine::Image& icon = UiFactory::CreateImage(&close.GetGameObject(), "Icon", "icon_close", UiLayout::Fill(14));
  // The icon lies over the button, so it is taken out of pointer hits to leave the click to the
  // button.
  icon.raycastTarget = false;
  engine::Ref<engine::GameObject> screenRef(screen);
  close.onClick.AddListener([screenRef] { if (screenRef) screenRef->SetActive(false); });
  // Must follow the assignments above, so that the controller already has its buttons, page text
  // and console text.
  panel.configureButtons();

  // The opener on the start panel, for developers only.
  engine::GameObject* start = gc.startPanel.Get();
  // Without a start panel the debug panel is still complete, but nothing here opens it.
  if (start == nullptr) return;
  engine::Button& opener =
      CaptionButton(*start, "debugButton", "DEBUG", UiLayout::At({0, 1}, {28, -124}, {200, 78}), "ui_button_gray", 26);
  opener.onClick.AddListener([screenRef] { if (screenRef) screenRef->SetActive(true); });
  opener.GetGameObject().SetActive(false);
  // Placed on the start panel rather than on the opener, because the opener is itself inactive
  // whenever developer mode is off.
  auto& visibility = start->AddComponent<DebugButtonVisibility>();
  visibility.debugButton = opener.GetGameObject();
  visibility.gameController = gc;
}

}  // namespace skyhop
