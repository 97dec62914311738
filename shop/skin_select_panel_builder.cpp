/*
 * Builds the screen where the player picks a plane skin or a background, and leaves it hidden.
 * Build lays out the card, then makes one button per row of the two tables below; each button gets
 * a controller component that holds its catalogue data and references to its labels and pictures.
 * A press goes from the button to that controller, which knows the panel controller shared by them
 * all. The game controller and the panel controller are linked to each other on the way, so the
 * start panel and the background picture names must already be set on the game controller. Last,
 * the start panel gets a button that opens the screen and a component that hides this button while
 * the shop is shown.
 */
#include "shop/skin_select_panel_builder.h"

#include <array>
#include <string>

#include "engine/app.h"
#include "engine/art/art_names.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "game/game_controller.h"
#include "shop/background_button_controller.h"
#include "shop/lock_icon_art.h"
#include "shop/plane_skin_button_controller.h"
#include "shop/skin_select_panel_controller.h"

namespace skyhop {

namespace {

using engine::Color;
using engine::UiFactory;
using engine::UiLayout;

const Color kInk = Color::FromBytes(40, 52, 74);
const Color kMuted = Color::FromBytes(92, 104, 128);
// Slightly more than half opaque, so the game stays visible behind the card.
const Color kDim{0.04f, 0.07f, 0.14f, 0.55f};
const Color kSelected = Color::FromBytes(255, 214, 92);
const Color kUnselected = Color::FromBytes(236, 242, 250);

// One row per skin, and the row's index is the skin's position. BuildSkinButton copies itemId,
// uniqueId and free into the button's controller; the free skin has item id 0 and no unique id.
struct SkinData {
  const char* name;
  int itemId;
  const char* uniqueId;
  bool free;
};
// Skin positions 0 to 3 ("Skin" values).
constexpr std::array<SkinData, 4> kSkins{{{"CLASSIC", 0, "", true},
                                          {"BLUE", 49, "BlueSkin-49", false},
                                          {"GREEN", 52, "GreenSkin-52", false},
                                          {"GOLD", 100291, "GoldSkin-100291", false}}};

// As for the skins, the index is the position. The three free backgrounds share item id 0, so only
// the position tells them apart.
struct BackgroundData {
  const char* name;
  int itemId;
  bool free;
};
// Background positions 0 to 4 ("Background" values); 3 and 4 arrive by download.
constexpr std::array<BackgroundData, 5> kBackgrounds{
    {{"DAY", 0, true}, {"SUNSET", 0, true}, {"NIGHT", 0, true}, {"RUINS", 100401, false}, {"TOWN", 100402, false}}};

// Returns the label so that callers can keep it in a controller or change it further, as Build
// does with the alignment of its captions. Wrapping is off, so a long text stays on one line.
engine::TextLabel& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                         const UiLayout& layout, float size, Color color, bool bold = true) {
  engine::TextLabel& label = UiFactory::CreateLabel(&parent, name, text, layout);
  label.fontSize = size;
  label.color = color;
  label.bold = bold;
  label.wrap = false;
  return label;
}

/// A bold caption on a generated button picture.
engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                              const UiLayout& layout, const char* sprite, float fontSize) {
  engine::Button& button = UiFactory::CreateButton(&parent, name, caption, layout);
  button.sprite = sprite;
  // The caption is a child object made by the factory and is found by name; if there is none, the
  // button keeps the factory's text style.
  if (engine::GameObject* text = button.GetGameObject().FindChild("Text")) {
    auto* label = text->GetComponent<engine::TextLabel>();
    label->bold = true;
    label->fontSize = fontSize;
    label->wrap = false;
    engine::RectTransform::Of(*text).anchoredPosition = {0.0f, -3.0f};
  }
  return button;
}

/// The card of a button: a tinted picture behind everything else.
engine::Image& Card(engine::GameObject& button) {
  // Filling the button would put this picture in the way of presses, so it takes no raycasts. The
  // returned image is kept by the controller next to the selected and unselected colours.
  engine::Image& card = UiFactory::CreateImage(&button, "backgroundImage", "ui_panel", UiLayout::Fill());
  card.raycastTarget = false;
  card.color = kUnselected;
  return card;
}

/// The lock over a button: a dim veil with the padlock; presses go through
/// to the button below.
engine::Image& Lock(engine::GameObject& button, float iconSize) {
  // The icon is a child of the veil, so showing or hiding the returned veil takes the padlock with
  // it.
  engine::Image& veil = UiFactory::CreateImage(&button, "lockImage", "ui_panel_dark", UiLayout::Fill(4));
  veil.color = Color{1, 1, 1, 0.72f};
  veil.raycastTarget = false;
  engine::Image& icon = UiFactory::CreateImage(&veil.GetGameObject(), "Icon", LockIconArt::kName,
                                               UiLayout::At({0.5f, 0.5f}, {0, -10}, {iconSize, iconSize}));
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  return veil;
}

// Starts empty; the controller that gets the label is given the means to fill it.
engine::TextLabel& StateLine(engine::GameObject& button) {
  engine::TextLabel& state =
      Label(button, "stateText", "", UiLayout::At({0.5f, 1}, {0, -10}, {180, 28}), 18, kMuted);
  return state;
}

// `position` indexes kSkins unchecked, so it must be 0 to 3. It also picks the plane frame and is
// stored in the controller, so table order, picture and position have to agree.
void BuildSkinButton(engine::GameObject& row, SkinSelectPanelController& panel, int position, float x) {
  const SkinData& data = kSkins[static_cast<size_t>(position)];
  engine::Button& button = UiFactory::CreateButton(&row, "skinButton" + std::to_string(position), "",
                                                   UiLayout::At({0, 0.5f}, {x, 0}, {210, 236}));
  // The button's own picture is made invisible; the card added below is what the player sees,
  // while the button still takes the presses.
  button.color = Color::Clear();
  engine::GameObject& object = button.GetGameObject();
  auto& skin = object.AddComponent<PlaneSkinButtonController>();
  skin.skinSelectPanelController = panel;
  skin.position = position;
  skin.itemID = data.itemId;
  skin.uniqueId = data.uniqueId;
  skin.defaultSkin = data.free;
  skin.selectedColor = kSelected;
  skin.unselectedColor = kUnselected;
  // The card is made before the other children and the lock after them, which puts one behind the
  // labels and the other over them.
  skin.backgroundImage = Card(object);
  // The multiplier first: a dump of the button reads it.
  skin.coinMultiplier = Label(object, "coinMultiplier", "", UiLayout::At({0.5f, 1}, {0, -64}, {184, 36}), 28, kInk);
  engine::Image& plane = UiFactory::CreateImage(&object, "planeImage", engine::art::ArtNames::PlaneFrame(position, 0),
                                                UiLayout::At({0.5f, 0}, {0, 44}, {150, 104}));
  plane.preserveAspect = true;
  plane.raycastTarget = false;
  skin.planeImage = plane;
  Label(object, "Name", data.name, UiLayout::At({0.5f, 0}, {0, 12}, {184, 30}), 22, kInk);
  skin.speedText = Label(object, "speedText", "", UiLayout::At({0.5f, 1}, {0, -38}, {184, 26}), 18, kMuted, false);
  skin.stateText = StateLine(object);
  skin.lockImage = Lock(object, 72);
  // The listener captures a Ref by value and tests it at each press, so a press after the
  // controller is gone does nothing. Capturing the local reference `skin` would give no such test.
  engine::Ref<PlaneSkinButtonController> ref(skin);
  button.onClick.AddListener([ref] { if (ref) ref->ButtonClicked(); });
  // Appended in call order. Build counts positions upwards, so the index in skinButtons equals the
  // skin's position.
  panel.skinButtons.emplace_back(skin);
}

// Works like BuildSkinButton, but takes its picture from the game controller and has no speed or
// multiplier label. `position` must be 0 to 4.
void BuildBackgroundButton(engine::GameObject& row, SkinSelectPanelController& panel, GameController& gc,
                           int position, float x) {
  const BackgroundData& data = kBackgrounds[static_cast<size_t>(position)];
  engine::Button& button = UiFactory::CreateButton(&row, "backgroundButton" + std::to_string(position), "",
                                                   UiLayout::At({0, 0.5f}, {x, 0}, {176, 156}));
  button.color = Color::Clear();
  engine::GameObject& object = button.GetGameObject();
  auto& background = object.AddComponent<BackgroundButtonController>();
  background.skinSelectPanelController = panel;
  background.position = position;
  background.itemID = data.itemId;
  background.defaultSkin = data.free;
  background.selectedColor = kSelected;
  background.unselectedColor = kUnselected;
  background.backgroundImage = Card(object);
  background.stateText = Label(object, "stateText", "", UiLayout::At({0.5f, 1}, {0, -8}, {160, 26}), 17, kMuted);
  // The picture name is copied once, while building. A sprite list shorter than kBackgrounds gives
  // the button no picture name instead of a read past the end.
  const std::string picture = static_cast<size_t>(position) < gc.backgroundSprites.size()
                                  ? gc.backgroundSprites[static_cast<size_t>(position)]
                                  : std::string();
  engine::Image& image =
      UiFactory::CreateImage(&object, "playerImage", picture, UiLayout::At({0.5f, 0}, {0, 10}, {156, 88}));
  image.raycastTarget = false;
  background.playerImage = image;
  Label(object, "Name", data.name, UiLayout::At({0.5f, 1}, {0, -32}, {160, 26}), 19, kInk);
  background.lockImage = Lock(object, 56);
  engine::Ref<BackgroundButtonController> ref(background);
  button.onClick.AddListener([ref] { if (ref) ref->ButtonClicked(); });
  panel.backgroundButtons.emplace_back(background);
}

/// Keeps the start panel's `OpenSkinsPanel` away while the shop is open: the
/// shop lies over the start panel and has its own, which is the one a press
/// (or a script's click by name) should reach.
class StartPanelSkinsButton : public engine::Component {
 public:
  // A child of the start panel, while this component sits on the start panel itself, so hiding the
  // button does not deactivate the object that carries the component.
  engine::Ref<engine::GameObject> button;
  engine::Ref<GameController> gameController;

  // Looks at the shop panel on every update, so the code that opens or closes the shop need not
  // know about this button.
  void Update() override {
    GameController* game = gameController.Get();
    engine::GameObject* object = button.Get();
    // If the game controller or the button is gone, or the button was never found, nothing is
    // changed.
    if (game == nullptr || object == nullptr) return;
    const bool shown = !IsShown(game->shopPanel);
    // SetActive is called only when the state differs, not on every update.
    if (object->ActiveSelf() != shown) object->SetActive(shown);
  }
};

/// `OpenSkinsPanel` under `parent`, unless `parent` has one already.
void AddOpenButton(engine::GameObject* parent, const UiLayout& layout, SkinSelectPanelController& panel) {
  // The check by name keeps a second Build from adding a second button; the existing one then
  // keeps its own listener.
  if (parent == nullptr || parent->FindChild("OpenSkinsPanel") != nullptr) return;
  engine::Button& open = CaptionButton(*parent, "OpenSkinsPanel", "SKINS", layout, "ui_button_green", 26);
  // A small plane on the left, as the other start-panel buttons carry an icon.
  if (engine::GameObject* text = open.GetGameObject().FindChild("Text")) {
    // Replaces the placing done by CaptionButton. With the anchors at opposite corners, sizeDelta
    // is added to the button's size: a 200 by 78 button leaves 124 by 66 for the text, and the
    // shift of 26 makes room for the icon.
    auto& rt = engine::RectTransform::Of(*text);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {-76.0f, -12.0f};
    rt.anchoredPosition = {26.0f, -3.0f};
  }
  engine::Image& icon = UiFactory::CreateImage(&open.GetGameObject(), "Icon", engine::art::ArtNames::PlaneFrame(0, 0),
                                               UiLayout::At({0, 0.5f}, {12, -2}, {58, 42}));
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  engine::Ref<SkinSelectPanelController> ref(panel);
  open.onClick.AddListener([ref] { if (ref) ref->OpenSkinsPanel(); });
}

}  // namespace

// Expects gc.startPanel and gc.backgroundSprites to be filled already, as both are read only
// during this call. Without a start panel the screen is still built, but gets no opening button
// here.
void SkinSelectPanelBuilder::Build(engine::GameObject& root, GameController& gc) {
  // Stores the padlock picture under the name that Lock gives to its icons, before the first of
  // them is made.
  LockIconArt::AddTo(gc.GetApp().GetImages());
  engine::GameObject& screen = UiFactory::CreateRect(&root, "skinPanel", UiLayout::Fill());
  // Switched off before anything is added, so no half-built screen shows; nothing below switches
  // it on again.
  screen.SetActive(false);
  engine::Panel& dim = UiFactory::CreatePanel(&screen, "Backdrop", UiLayout::Fill());
  dim.color = kDim;
  dim.cornerRadius = 0.0f;
  engine::Panel& cardPanel = UiFactory::CreatePanel(&screen, "Card", UiLayout::At({0.5f, 0.5f}, {0, 0}, {1060, 660}));
  cardPanel.sprite = "ui_panel";
  cardPanel.color = Color::White();
  engine::GameObject& card = cardPanel.GetGameObject();

  // The controller must exist before the rows are built, since each button stores a reference to
  // it and adds itself to its lists.
  auto& panel = screen.AddComponent<SkinSelectPanelController>();
  panel.gameController = gc;
  gc.skinPanelController = &panel;

  Label(card, "Title", "PLANES & BACKGROUNDS", UiLayout::At({0.5f, 0}, {0, 22}, {760, 60}), 44, kInk);
  Label(card, "PlanesCaption", "Planes: the multiplier counts every gap", UiLayout::At({0, 0}, {44, 88}, {700, 30}),
        22, kMuted, false)
      .alignment = engine::TextAlignment::MiddleLeft;
  engine::GameObject& skins = UiFactory::CreateRect(&card, "skinButtons", UiLayout::At({0.5f, 0}, {0, 124}, {960, 236}));
  // Four buttons 210 wide at steps of 250 start at 0, 250, 500 and 750, so the last ends at 960,
  // exactly the row's width. A fifth skin needs a smaller step as well as a table row.
  for (int position = 0; position < 4; ++position) BuildSkinButton(skins, panel, position, 250.0f * position);

  Label(card, "BackgroundsCaption", "Backgrounds", UiLayout::At({0, 0}, {44, 378}, {700, 30}), 22, kMuted, false)
      .alignment = engine::TextAlignment::MiddleLeft;
  engine::GameObject& backgrounds =
      UiFactory::CreateRect(&card, "backgroundButtons", UiLayout::At({0.5f, 0}, {0, 414}, {960, 156}));
  // The same sum for five: steps of 196 put the last button at 784, and its width of 176 ends it
  // at 960. The count must match kBackgrounds.
  for (int position = 0; position < 5; ++position) {
    BuildBackgroundButton(backgrounds, panel, gc, position, 196.0f * position);
  }

  // Shared by the close button and the DONE button, which do the same thing: each closes the
  // screen, and neither confirms nor cancels a choice.
  engine::Ref<SkinSelectPanelController> ref(panel);
  engine::Button& close =
      CaptionButton(card, "CloseSkinsPanel", "", UiLayout::At({1, 0}, {-18, 18}, {70, 70}), "ui_button_red", 26);
  engine::Image& icon = UiFactory::CreateImage(&close.GetGameObject(), "Icon", "icon_close", UiLayout::Fill(15));
  icon.raycastTarget = false;
  close.onClick.AddListener([ref] { if (ref) ref->CloseSkinsPanel(); });
  CaptionButton(card, "DoneButton", "DONE", UiLayout::At({0.5f, 1}, {0, -20}, {240, 64}), "ui_button_blue", 28)
      .onClick.AddListener([ref] { if (ref) ref->CloseSkinsPanel(); });

  // The shop has its own (among its extras).
  if (engine::GameObject* start = gc.startPanel.Get()) {
    // AddOpenButton must run before the lookup by name below, which finds the new button or the
    // one that was already there.
    AddOpenButton(start, UiLayout::At({1, 1}, {-28, -124}, {200, 78}), panel);
    auto& follow = start->AddComponent<StartPanelSkinsButton>();
    follow.button = start->FindChild("OpenSkinsPanel");
    follow.gameController = gc;
  }
}

}  // namespace skyhop
