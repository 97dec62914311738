// The shop panel, its templates and the purchase panels, built in code.
#include "shop/shop_panel_builder.h"

#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "game/game_controller.h"
#include "shop/bundle_display_panel_controller.h"
#include "shop/entry_button_controller.h"
#include "shop/shop_panel_controller.h"
#include "shop/tab_button_controller.h"
#include "shop/tab_controller.h"

namespace skyhop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::UiLayout;

// Assembles the shop's object tree in code and wires it to the controllers. BuildShopPanel is the
// entry: it creates the inactive panel, adds the ShopPanelController, and fills the controllers'
// reference fields and button listeners as the widgets are made. The small helpers produce styled
// widgets, and the larger Build functions combine them into dialogs and into the templates that
// ShopPanelController copies per tab. Parts shown on demand are left inactive here. Several
// objects are looked up again by name, here and in the controller, so their names belong to the
// wiring.
const Color kInk = Color::FromBytes(40, 52, 74);
const Color kDim{0.04f, 0.07f, 0.14f, 0.55f};
const Color kCardBack = Color::FromBytes(246, 248, 252);
const Color kOldPrice = Color::FromBytes(200, 205, 215);

// The defaults, white and bold, suit dark pills and coloured buttons; labels on the light cards
// pass kInk instead. Alignment and wrapping stay as the factory sets them until the caller changes
// them through the returned reference.
engine::TextLabel& Label(GameObject& parent, const std::string& name, const std::string& text, const UiLayout& layout,
                         float size, Color color = Color::White(), bool bold = true) {
  engine::TextLabel& label = UiFactory::CreateLabel(&parent, name, text, layout);
  label.fontSize = size;
  label.color = color;
  label.bold = bold;
  return label;
}

/// A button with a bold caption on a generated button picture.
engine::Button& Button(GameObject& parent, const std::string& name, const std::string& caption, const UiLayout& layout,
                       const char* sprite, float fontSize = 26.0f) {
  engine::Button& button = UiFactory::CreateButton(&parent, name, caption, layout);
  button.sprite = sprite;
  // The caption is a child named "Text". It is stretched over the whole button with 10 units free
  // at each side and 4 above and below, then raised by 2.
  if (GameObject* text = button.GetGameObject().FindChild("Text")) {
    auto* label = text->GetComponent<engine::TextLabel>();
    label->bold = true;
    label->fontSize = fontSize;
    label->wrap = false;
    auto& rt = engine::RectTransform::Of(*text);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {-20.0f, -8.0f};
    rt.anchoredPosition = {0.0f, -2.0f};
  }
  return button;
}

/// A button with an icon on its left.
engine::Button& IconButton(GameObject& parent, const std::string& name, const std::string& caption, const char* icon,
                           const UiLayout& layout, const char* sprite) {
  engine::Button& button = Button(parent, name, caption, layout, sprite, 24.0f);
  // Replaces the margins Button has just set, to make room for the icon. On a 250-unit button the
  // caption becomes 180 wide and, centred 24 to the right of the middle, runs from 59 to 239,
  // clear of the icon that ends at 52.
  if (GameObject* text = button.GetGameObject().FindChild("Text")) {
    auto& rt = engine::RectTransform::Of(*text);
    rt.sizeDelta = {-70.0f, -10.0f};
    rt.anchoredPosition = {24.0f, -2.0f};
  }
  engine::Image& image =
      UiFactory::CreateImage(&button.GetGameObject(), "Icon", icon, UiLayout::At({0, 0.5f}, {12, -2}, {40, 40}));
  image.preserveAspect = true;
  // The icon is decoration, so it is left out of press detection and the button under it gets the
  // press.
  image.raycastTarget = false;
  return button;
}

/// A full-screen dimmed backdrop that takes every press, and a card on it.
GameObject& Dialog(GameObject& screen, engine::Vector2 size, engine::Vector2 offset = {0, 0}) {
  // The backdrop is created before the card so that the card lies over it. Its fixed 4000 units
  // reach far past the parent: the bundle display sits in a tab page smaller than the screen,
  // where a layout filling the parent would dim just the page.
  engine::Panel& dim = UiFactory::CreatePanel(&screen, "Backdrop", UiLayout::At({0.5f, 0.5f}, offset, {4000, 4000}));
  dim.color = kDim;
  dim.cornerRadius = 0.0f;
  engine::Panel& card = UiFactory::CreatePanel(&screen, "Card", UiLayout::At({0.5f, 0.5f}, offset, size));
  card.sprite = "ui_panel";
  card.color = Color::White();
  // The caller gets the card to fill, but must show and hide `screen`: the backdrop is the card's
  // sibling, and hiding the card alone would leave it up, taking presses.
  return card.GetGameObject();
}

/// A red corner badge saying "SALE" (the badge and its text on one object:
/// shops copy it for every entry).
GameObject& SaleBadge(GameObject& parent, const UiLayout& layout) {
  engine::Panel& badge = UiFactory::CreatePanel(&parent, "saleImage", layout);
  badge.color = BundleDisplayPanelController::kPromotionRed;
  badge.cornerRadius = 10.0f;
  badge.raycastTarget = false;
  auto& text = badge.GetGameObject().AddComponent<engine::TextLabel>();
  text.text = "SALE";
  text.fontSize = 18;
  text.bold = true;
  text.wrap = false;
  // Starts hidden, so a copy of the template shows no badge until its object is activated.
  badge.GetGameObject().SetActive(false);
  return badge.GetGameObject();
}

/// A balance pill: icon and amount.
engine::TextLabel& Balance(GameObject& parent, const std::string& name, const char* icon, const UiLayout& layout) {
  // The pill is named after its label: "starsAmountText" gives "starsAmountTextPill".
  // BuildShopPanel finds the pills by that name to attach the perk badges, so the suffix must stay
  // the same in both places.
  engine::Panel& pill = UiFactory::CreatePanel(&parent, name + "Pill", layout);
  pill.sprite = "ui_panel_dark";
  pill.raycastTarget = false;
  engine::Image& image =
      UiFactory::CreateImage(&pill.GetGameObject(), "Icon", icon, UiLayout::At({0, 0.5f}, {10, 0}, {40, 40}));
  image.preserveAspect = true;
  image.raycastTarget = false;
  // The text area is the pill less 66 units, moved 26 to the right. In a pill 164 wide that is 98
  // units, from 59 to 157, which starts after the icon's right edge at 50.
  engine::TextLabel& label =
      Label(pill.GetGameObject(), name, "0", UiLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {26, 0}, {-66, -8}}, 30);
  label.alignment = engine::TextAlignment::MiddleLeft;
  label.wrap = false;
  return label;
}

/// A perk badge on a balance pill.
engine::Image& PerkBadge(GameObject& pill, const std::string& name) {
  engine::Image& image = UiFactory::CreateImage(&pill, name, "icon_gift", UiLayout::At({1, 0}, {10, -10}, {30, 30}));
  image.preserveAspect = true;
  image.raycastTarget = false;
  // CreateShop shows the badge when the inventory holds the matching perk item, and ResetShop
  // hides it again.
  image.GetGameObject().SetActive(false);
  return image;
}

/// A price: currency icon, price, and the old price struck through beside it.
void PriceRow(GameObject& parent, const std::string& name, const char* icon, float y, engine::Ref<engine::TextLabel>& price,
              engine::Ref<engine::TextLabel>& oldPrice) {
  // The row takes the label's name plus "Row"; BuildBundleDisplay uses "diamondCostTextRow" to
  // find and move the second row.
  GameObject& row = UiFactory::CreateRect(&parent, name + "Row", UiLayout::At({0, 0}, {360, y}, {250, 52}));
  engine::Panel& tag = UiFactory::CreatePanel(&row, "PriceTag", UiLayout::Fill());
  tag.sprite = "ui_panel_dark";
  tag.raycastTarget = false;
  engine::Image& image = UiFactory::CreateImage(&row, "Icon", icon, UiLayout::At({0, 0.5f}, {8, 0}, {40, 40}));
  image.preserveAspect = true;
  image.raycastTarget = false;
  engine::TextLabel& value = Label(row, name, "0", UiLayout::At({0, 0.5f}, {56, 0}, {100, 46}), 30);
  value.alignment = engine::TextAlignment::MiddleLeft;
  value.wrap = false;
  // Both references are results: the caller passes the controller's own fields, and they are
  // pointed at the new labels here.
  price = value;
  // Only "starsCostText" selects the stars name; any other name gives "diamondOldCostText", so a
  // third currency would need a case of its own.
  engine::TextLabel& old = Label(row, name == "starsCostText" ? "starsOldCostText" : "diamondOldCostText", "",
                                 UiLayout::At({0, 0.5f}, {160, 0}, {80, 40}), 24, kOldPrice, false);
  old.wrap = false;
  // The strike line is a child of the old price, stretched to the label's width less 8 units and 3
  // units high. It therefore moves, shows and hides together with the text it crosses out.
  engine::Image& strike = UiFactory::CreateImage(&old.GetGameObject(), "Strike", "",
                                                 UiLayout{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-8, 3}});
  strike.color = kOldPrice;
  strike.raycastTarget = false;
  // Hidden at first, so a price without a discount stands alone with no strike line beside it.
  old.GetGameObject().SetActive(false);
  oldPrice = old;
}

/// The bundle display of one tab page.
BundleDisplayPanelController& BuildBundleDisplay(GameObject& page, ShopPanelController& shop) {
  GameObject& panel = UiFactory::CreateRect(&page, "bundleDisplayPanel", UiLayout::Fill());
  auto& display = panel.AddComponent<BundleDisplayPanelController>();
  display.shopPanelController = shop;
  display.gachaImage = "icon_chest";
  display.titleColor = kInk;
  // The tab page's centre lies 34 units below the centre of the shop card, because the page leaves
  // room for the title and tab row above it. The offset of -30 lifts this card back to 4 units
  // below the shop card's centre.
  GameObject& card = Dialog(panel, {920, 540}, {0, -30});

  engine::Panel& frame = UiFactory::CreatePanel(&card, "PictureFrame", UiLayout::At({0, 0}, {30, 40}, {310, 310}));
  frame.sprite = "ui_panel_dark";
  frame.raycastTarget = false;
  engine::Image& picture = UiFactory::CreateImage(&frame.GetGameObject(), "bundleImage", "", UiLayout::Fill(14));
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  display.bundleImage = picture;
  engine::Image& sticker = UiFactory::CreateImage(&card, "stickerImage", "", UiLayout::At({0, 0}, {14, 24}, {90, 90}));
  sticker.preserveAspect = true;
  sticker.raycastTarget = false;
  sticker.GetGameObject().SetActive(false);
  display.stickerImage = sticker;
  engine::Image& promo = UiFactory::CreateImage(&card, "promoImage", "", UiLayout::At({0, 0}, {30, 366}, {310, 110}));
  promo.preserveAspect = true;
  promo.raycastTarget = false;
  promo.GetGameObject().SetActive(false);
  display.promoImage = promo;

  // The text column starts at x 360, which is 20 units after the picture frame ends (30 + 310 =
  // 340).
  engine::TextLabel& title = Label(card, "bundleTitleText", "", UiLayout::At({0, 0}, {360, 30}, {500, 56}), 40, kInk);
  title.alignment = engine::TextAlignment::MiddleLeft;
  title.wrap = false;
  display.bundleTitleText = title;
  engine::TextLabel& description =
      Label(card, "bundleDescriptionText", "", UiLayout::At({0, 0}, {360, 88}, {520, 40}), 24, kInk, false);
  description.alignment = engine::TextAlignment::MiddleLeft;
  display.bundleDescriptionText = description;
  engine::TextLabel& contents =
      Label(card, "listOfItemsInBundle", "", UiLayout::At({0, 0}, {360, 134}, {520, 220}), 22, kInk, false);
  contents.alignment = engine::TextAlignment::UpperLeft;
  display.listOfItemsInBundle = contents;
  PriceRow(card, "starsCostText", "icon_star", 364, display.starsCostText, display.starsOldCostText);
  PriceRow(card, "diamondCostText", "icon_diamond", 424, display.diamondCostText, display.diamondOldCostText);
  // PriceRow puts each row at x 360, so the diamond row is moved up beside the stars row. That one
  // is 250 wide and ends at 610, which leaves a gap of 20; the height of 424 passed above is
  // overwritten by this.
  engine::RectTransform::Of(*card.FindChild("diamondCostTextRow")).anchoredPosition = {630, 364};

  engine::Button& buy = Button(card, "buyButton", "BUY", UiLayout::At({1, 1}, {-30, -30}, {230, 80}), "ui_button_green", 36);
  buy.onClick.AddListener(&display, &BundleDisplayPanelController::BuyBundle);
  display.buyButton = buy;
  // On the 920-unit card the buy button covers 660 to 890 and this one 410 to 640, so the two fit
  // side by side when the promotion button is shown.
  engine::Button& promotion = Button(card, "promotionScreenButton", "PROMOTION", UiLayout::At({1, 1}, {-280, -34}, {230, 72}),
                                     "ui_button_purple", 26);
  promotion.onClick.AddListener(&display, &BundleDisplayPanelController::ShowPromotionScreen);
  promotion.GetGameObject().SetActive(false);
  display.promotionScreenButton = promotion;
  engine::Button& close = Button(card, "CloseBundleDisplay", "", UiLayout::At({1, 0}, {20, -20}, {66, 66}), "ui_button_red");
  close.onClick.AddListener(&display, &BundleDisplayPanelController::ClosePanel);
  engine::Image& x = UiFactory::CreateImage(&close.GetGameObject(), "Icon", "icon_close", UiLayout::Fill(14));
  x.raycastTarget = false;
  // The whole display is hidden, backdrop included; it is this object that has to be activated to
  // show the bundle.
  panel.SetActive(false);
  return display;
}

/// The entry card template of a tab page (an inactive child of the page).
GameObject& BuildEntryTemplate(GameObject& page) {
  // The size is fixed at 250 by 262, and the children are laid out for that height: the picture
  // from 16 to 156, the label from 162 to 202 and the price tag from 206 to 250. A change of
  // height has to carry them along.
  engine::Button& card = UiFactory::CreateButton(&page, "EntryButtonPressed", "", UiLayout::At({0, 0}, {0, 0}, {250, 262}));
  card.sprite = "ui_panel";
  card.color = kCardBack;
  GameObject& object = card.GetGameObject();
  auto& entry = object.AddComponent<EntryButtonController>();
  // The listener is bound to the controller on the card's own object, so the button and the entry
  // it stands for live and go together.
  card.onClick.AddListener(&entry, &EntryButtonController::EntryButtonPressed);
  engine::Image& picture = UiFactory::CreateImage(&object, "Picture", "", UiLayout::At({0.5f, 0}, {0, 16}, {210, 140}));
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  entry.pictureImage = picture;
  engine::TextLabel& label = Label(object, "buttonLabel", "", UiLayout::At({0.5f, 0}, {0, 162}, {226, 40}), 26, kInk);
  label.wrap = false;
  entry.buttonLabel = label;
  // The price tag and its text on one object.
  engine::Panel& tag = UiFactory::CreatePanel(&object, "priceLabel", UiLayout::At({0.5f, 1}, {0, -12}, {226, 44}));
  tag.sprite = "ui_panel_dark";
  tag.raycastTarget = false;
  auto& price = tag.GetGameObject().AddComponent<engine::TextLabel>();
  price.fontSize = 22;
  price.bold = true;
  price.wrap = false;
  entry.priceLabel = price;
  entry.saleImage = SaleBadge(object, UiLayout::At({1, 0}, {-8, 8}, {74, 30}));
  // The template is a child of the page, outside the list's content, and inactive, so it neither
  // appears as an entry nor takes a place among the entries.
  object.SetActive(false);
  return object;
}

/// The tab page template.
GameObject& BuildTabTemplate(engine::Scene& scene, ShopPanelController& shop) {
  GameObject& page = scene.CreateTemplate("shopTab");
  auto& tab = page.AddComponent<TabController>();
  // The page takes its size from its parent, which is tabsPanel once CreateTab has made the copy.
  engine::RectTransform::Of(page).Stretch();
  engine::TextLabel& title = Label(page, "tabTitle", "", UiLayout::At({0, 0}, {12, 0}, {600, 40}), 28, kInk);
  title.alignment = engine::TextAlignment::MiddleLeft;
  title.wrap = false;
  tab.tabTitle = title;
  // The list is 44 units shorter than the page and moved down by 22, which keeps the strip from 0
  // to 44 free for the title and the close button. In a page 414 high the list runs from 44 to
  // 414.
  engine::ScrollView& list = UiFactory::CreateScrollView(&page, "EntryList", UiLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 22}, {0, -44}},
                                                         {1100, 300});
  // Entries belong under the scroll view's content object, not under the view itself, so that they
  // scroll.
  tab.listOfEntryButtonsParent = list.Content();
  tab.entryButtonTemplate = BuildEntryTemplate(page);
  engine::Button& close = Button(page, "CloseTab", "CLOSE", UiLayout::At({1, 0}, {-8, 2}, {120, 40}), "ui_button_gray", 20);
  close.onClick.AddListener(&tab, &TabController::CloseTab);
  // Built last, so that the bundle's backdrop and card lie over the title, the list and the close
  // button. Each page carries its own display, while all of them refer to the one shop controller
  // passed in.
  tab.bundleDisplayPanel = BuildBundleDisplay(page, shop);
  return page;
}

/// The tab button template.
GameObject& BuildTabButtonTemplate(engine::Scene& scene) {
  GameObject& root = scene.CreateTemplate("TabButtonClicked");
  auto& button = root.AddComponent<engine::Button>();
  button.sprite = "ui_panel";
  // This is the colour of a tab that is not open. ShowTab paints the open tab's button white and
  // sets the others back to this value.
  button.color = ShopPanelController::kClosedTabColor;
  auto& tab = root.AddComponent<TabButtonController>();
  button.onClick.AddListener(&tab, &TabButtonController::TabButtonClicked);
  engine::TextLabel& label = Label(root, "buttonLabelText", "", UiLayout::Fill(10), 26);
  label.wrap = false;
  tab.buttonLabelText = label;
  // ShowTab finds this strip by the name "openTabMarker", so the two must agree. It is 6 units
  // high, lies along the button's lower edge and stops 12 units short of each end.
  engine::Image& marker = UiFactory::CreateImage(&root, "openTabMarker", "", UiLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-24, 6}});
  marker.color = Color::FromBytes(255, 140, 26);
  marker.raycastTarget = false;
  marker.GetGameObject().SetActive(false);
  // The positive x and negative y push the badge 4 units past the right edge and 6 above the top,
  // so it overlaps the button's corner.
  tab.saleImage = SaleBadge(root, UiLayout::At({1, 0}, {4, -6}, {64, 26}));
  return root;
}

// Fills the settings card from top to bottom at fixed offsets from its upper edge and leaves it
// hidden; ToggleSettings shows and hides it. The card hangs under the shop panel instead of the
// main card and is created after that card, so it lies over the shop's content.
void BuildSettings(GameObject& panel, ShopPanelController& shop) {
  engine::Panel& settings = UiFactory::CreatePanel(&panel, "settingsPanel", UiLayout::At({1, 0}, {-40, 96}, {460, 506}));
  settings.sprite = "ui_panel";
  settings.color = Color::White();
  GameObject& s = settings.GetGameObject();
  shop.settingsPanel = s;
  Label(s, "Title", "SETTINGS", UiLayout::At({0.5f, 0}, {0, 16}, {400, 50}), 34, kInk);
  Label(s, "LanguageCaption", "Language", UiLayout::At({0.5f, 0}, {0, 62}, {400, 32}), 22, kInk, false);

  struct Language {
    const char* name;
    const char* caption;
    // A pointer to the controller's method lets one loop create and connect the language buttons.
    // A new language needs a row in the table and a higher loop bound.
    void (ShopPanelController::*method)();
  };
  const Language languages[] = {
      {"RequestEnglishLocalization", "English", &ShopPanelController::RequestEnglishLocalization},
      {"RequestFrenchLocalization", "Français", &ShopPanelController::RequestFrenchLocalization},
      {"RequestRussianLocalization", "Русский", &ShopPanelController::RequestRussianLocalization},
      {"RequestChineseLocalization", "中文", &ShopPanelController::RequestChineseLocalization},
  };
  // Places the buttons in two columns of two. For i = 3, x is 105 and y is 100 + 1 * 66 = 166, so
  // the last row ends at 224, above the help button at 236. The integer division i / 2 gives the
  // row.
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? -105.0f : 105.0f;
    const float y = 100.0f + static_cast<float>(i / 2) * 66.0f;
    engine::Button& b = Button(s, languages[i].name, languages[i].caption, UiLayout::At({0.5f, 0}, {x, y}, {200, 58}),
                               "ui_button_blue", 24);
    b.onClick.AddListener(&shop, languages[i].method);
  }
  engine::Button& help = Button(s, "ShowHelpCenter", "HELP CENTRE", UiLayout::At({0.5f, 0}, {0, 236}, {410, 52}),
                                "ui_button_gray", 22);
  help.onClick.AddListener(&shop, &ShopPanelController::ShowHelpCenter);
  engine::Button& privacy = Button(s, "privacyPolicySettingsButton", "PRIVACY SETTINGS",
                                   UiLayout::At({0.5f, 0}, {0, 294}, {410, 52}), "ui_button_gray", 22);
  privacy.onClick.AddListener(&shop, &ShopPanelController::ShowPrivacyPolicySettings);
  // Kept because OnEnable hides this button when the SDK's privacy check returns false.
  shop.privacyPolicySettingsButton = privacy;
  engine::Button& terms = Button(s, "ShowTermsAndConditions", "TERMS OF USE", UiLayout::At({0.5f, 0}, {0, 352}, {410, 52}),
                                 "ui_button_gray", 22);
  terms.onClick.AddListener(&shop, &ShopPanelController::ShowTermsAndConditions);
  engine::TextLabel& ids = Label(s, "brannockIds", "", UiLayout::At({0.5f, 1}, {0, -12}, {420, 70}), 15, kInk, false);
  ids.alignment = engine::TextAlignment::LowerLeft;
  // Left empty here; OnEnable writes the four lines of DeveloperLine into it each time the shop
  // opens. The box starts at 506 - 12 - 70 = 424, below the terms button, which ends at 404.
  shop.brannockIds = ids;
  s.SetActive(false);
}

// Builds the message that tells the player about a reward. OnUserRewardEarned and ShowReward write
// its text and show it, and the one button leads to RewardScreenClosed, which hides it and may
// close the shop too.
void BuildRewardPanel(GameObject& panel, ShopPanelController& shop) {
  GameObject& screen = UiFactory::CreateRect(&panel, "rewardSucessPanel", UiLayout::Fill());
  GameObject& card = Dialog(screen, {560, 340});
  engine::Image& star = UiFactory::CreateImage(&card, "Icon", "icon_star", UiLayout::At({0.5f, 0}, {0, 26}, {80, 80}));
  star.preserveAspect = true;
  star.raycastTarget = false;
  engine::TextLabel& text = Label(card, "starsRewardedText", "", UiLayout::At({0.5f, 0}, {0, 116}, {500, 100}), 34, kInk);
  shop.starsRewardedText = text;
  engine::Button& collect = Button(card, "RewardScreenClosed", "COLLECT", UiLayout::At({0.5f, 1}, {0, -28}, {260, 80}),
                                   "ui_button_green", 32);
  // The reward panel and both purchase panels have one button each, and that button carries the
  // default-answer tag.
  collect.GetGameObject().SetTag(std::string(engine::kDefaultAnswerTag));
  collect.onClick.AddListener(&shop, &ShopPanelController::RewardScreenClosed);
  // The controller keeps the outer screen, not the card, so switching it also switches the
  // backdrop.
  shop.rewardSucessPanel = screen;
  screen.SetActive(false);
}

// Builds the success and failure messages of a purchase and stores them in the game controller.
// They hang directly under `root`, not under the shop panel, so they can be shown while the shop
// is hidden; being created after the shop, they lie over it when it is open.
void BuildPurchasePanels(GameObject& root, GameController& gc) {
  engine::Ref<GameController> c(gc);
  GameObject& success = UiFactory::CreateRect(&root, "inGamePurchaseSuccessPanel", UiLayout::Fill());
  GameObject& card = Dialog(success, {600, 360});
  engine::Image& check = UiFactory::CreateImage(&card, "Icon", "icon_check", UiLayout::At({0.5f, 0}, {0, 24}, {80, 80}));
  check.preserveAspect = true;
  check.raycastTarget = false;
  gc.purchaceCompleteText = Label(card, "purchaceCompleteText", "", UiLayout::At({0.5f, 0}, {0, 112}, {540, 120}), 36, kInk);
  engine::Button& great = Button(card, "LoadSkinsPanelAfterPurchase", "GREAT!", UiLayout::At({0.5f, 1}, {0, -28}, {260, 80}),
                                 "ui_button_green", 32);
  great.GetGameObject().SetTag(std::string(engine::kDefaultAnswerTag));
  // The listener holds a reference and tests it at each press, so a press does nothing when the
  // controller is gone.
  great.onClick.AddListener([c] { if (c) c->LoadSkinsPanelAfterPurchase(); });
  gc.inGamePurchaseSuccessPanel = success;
  success.SetActive(false);

  GameObject& fail = UiFactory::CreateRect(&root, "inGamePurchaseFailPanel", UiLayout::Fill());
  GameObject& failCard = Dialog(fail, {600, 360});
  gc.purchaceFailText =
      Label(failCard, "purchaceFailText", "", UiLayout::At({0.5f, 0}, {0, 40}, {540, 170}), 34, Color::FromBytes(194, 26, 28));
  engine::Button& ok = Button(failCard, "CloseInGamePurchaseFailPanel", "OK", UiLayout::At({0.5f, 1}, {0, -28}, {220, 80}),
                              "ui_button_blue", 32);
  ok.GetGameObject().SetTag(std::string(engine::kDefaultAnswerTag));
  ok.onClick.AddListener([c] { if (c) c->CloseInGamePurchaseFailPanel(); });
  gc.inGamePurchaseFailPanel = fail;
  fail.SetActive(false);
}

}  // namespace

// The order matters in several places: the panel is inactive before its controller is added, the
// pills exist before their badges look them up, and later siblings cover earlier ones. After this
// returns the shop is complete but hidden, and its tabs are created when OnEnable runs.
void BuildShopPanel(GameObject& root, GameController& gc) {
  engine::Ref<GameController> c(gc);
  engine::Scene& scene = root.GetScene();
  GameObject& panel = UiFactory::CreateRect(&root, "shopPanel", UiLayout::Fill());
  // Done before the controller is added: OnEnable uses the labels, buttons and templates assigned
  // further down, so it must not run on a half-built panel.
  panel.SetActive(false);
  auto& shop = panel.AddComponent<ShopPanelController>();
  shop.gameController = gc;
  gc.shopPanel = panel;
  gc.shopPanelController = &shop;

  engine::Panel& dim = UiFactory::CreatePanel(&panel, "Backdrop", UiLayout::Fill());
  dim.color = kDim;
  dim.cornerRadius = 0.0f;
  engine::Panel& cardPanel = UiFactory::CreatePanel(&panel, "Card", UiLayout::At({0.5f, 0.5f}, {0, 0}, {1240, 690}));
  cardPanel.sprite = "ui_panel";
  cardPanel.color = Color::White();
  GameObject& card = cardPanel.GetGameObject();
  Label(card, "Title", "SHOP", UiLayout::At({0, 0}, {26, 14}, {170, 64}), 48, kInk).alignment =
      engine::TextAlignment::MiddleLeft;

  // Balances with their perk badges.
  struct BalanceSlot {
    const char* name;
    const char* icon;
    // Points at the controller's field for this balance, which the loop fills with the label it
    // has just created.
    engine::Ref<engine::TextLabel>* field;
  };
  const BalanceSlot balances[] = {
      {"starsAmountText", "icon_star", &shop.starsAmountText},
      {"diamonsAmountText", "icon_diamond", &shop.diamonsAmountText},
      {"tapperAmountText", "icon_tapper", &shop.tapperAmountText},
      {"skyhopChestAmountText", "icon_chest", &shop.skyhopChestAmountText},
  };
  // Pills are 164 wide and 176 apart, which leaves gaps of 12. The last one starts at 200 + 3 *
  // 176 = 728 and ends at 892, before the settings button at 960.
  for (int i = 0; i < 4; ++i) {
    engine::TextLabel& label =
        Balance(card, balances[i].name, balances[i].icon, UiLayout::At({0, 0}, {200.0f + i * 176.0f, 20}, {164, 56}));
    *balances[i].field = label;
  }
  // These names must match the table above plus "Pill", since the result is used at once. The
  // tapper pill gets no badge.
  shop.starsPerkImage = PerkBadge(*card.FindChild("starsAmountTextPill"), "starsPerkImage");
  shop.diamondsPerkImage = PerkBadge(*card.FindChild("diamonsAmountTextPill"), "diamondsPerkImage");
  shop.skyhopChestPerkImage = PerkBadge(*card.FindChild("skyhopChestAmountTextPill"), "skyhopChestPerkImage");

  engine::Button& settings = Button(card, "ToggleSettings", "SETTINGS", UiLayout::At({1, 0}, {-110, 20}, {170, 56}),
                                    "ui_button_gray", 22);
  settings.onClick.AddListener(&shop, &ShopPanelController::ToggleSettings);

  // The tab row scrolls sideways when there are many tabs.
  engine::ScrollView& row =
      UiFactory::CreateScrollView(&card, "tabButtonRow", UiLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 88}, {-40, 76}}, {1200, 76});
  row.horizontal = true;
  row.vertical = false;
  // The tab buttons go into the content object. PlaceTabButton steps from it to its parent to
  // reach the scroll view and widen the content.
  shop.tabButtonPanel = row.Content();

  // Extras along the bottom.
  GameObject& extras = UiFactory::CreateRect(&card, "Extras", UiLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-40, 74}});
  engine::Button& video = IconButton(extras, "getFreeCoinsButton", "FREE STARS", "icon_play",
                                     UiLayout::At({0, 0.5f}, {0, 0}, {250, 70}), "ui_button_green");
  video.onClick.AddListener(&shop, &ShopPanelController::StartRewardedVideo);
  // Stays hidden until a rewarded video is ready: the advert's loaded event or OnAdAvailable shows
  // it.
  video.GetGameObject().SetActive(false);
  shop.getFreeCoinsButton = video;
  engine::Button& chest = IconButton(extras, "OpenSkyhopChest", "OPEN CHEST", "icon_chest",
                                     UiLayout::At({0, 0.5f}, {266, 0}, {250, 70}), "ui_button_yellow");
  chest.onClick.AddListener(&shop, &ShopPanelController::OpenSkyhopChest);
  engine::Button& wheel = IconButton(extras, "skyhopWheelButton", "The Wheel", "icon_star",
                                     UiLayout::At({0, 0.5f}, {532, 0}, {250, 70}), "ui_button_purple");
  wheel.onClick.AddListener(&shop, &ShopPanelController::ShowSkyhopWheel);
  // OnEnable decides by remote configuration whether this button appears, and may replace its
  // caption.
  wheel.GetGameObject().SetActive(false);
  shop.skyhopWheelButton = wheel;
  engine::Button& skins = IconButton(extras, "OpenSkinsPanel", "SKINS", "icon_check",
                                     UiLayout::At({1, 0.5f}, {0, 0}, {250, 70}), "ui_button_blue");
  skins.onClick.AddListener(&shop, &ShopPanelController::OpenSkinsPanel);

  // The hint lies where the tab area goes. The white tabs panel is created after it and covers it
  // once ShowTab makes the panel active, so the hint is seen only while no tab has been opened.
  Label(card, "TabHint", "Pick a tab to see what is on sale", UiLayout::At({0.5f, 0.5f}, {0, 20}, {700, 50}), 28, kInk,
        false);
  // On the card of 690 units this area runs from 172 to 586. It fits below the tab row, which ends
  // at 88 + 76 = 164, and above the extras, which start at 690 - 16 - 74 = 600; changing one of
  // the three means checking the others.
  engine::Panel& tabsBack =
      UiFactory::CreatePanel(&card, "tabsPanel", UiLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 34}, {-40, -276}});
  tabsBack.color = Color::White();
  tabsBack.cornerRadius = 0.0f;
  GameObject& tabs = tabsBack.GetGameObject();
  tabs.SetActive(false);
  shop.tabsPanel = tabs;

  // The templates copied per tab.
  shop.tabButtonTemplate = &BuildTabButtonTemplate(scene);
  shop.tabTemplate = &BuildTabTemplate(scene, shop);

  // Children of the panel itself, where the localization handlers find them.
  // Between the wheel and the skins buttons.
  engine::TextLabel& language = Label(panel, "currentLanguage", "Current language: Unknown",
                                      UiLayout::At({0.5f, 0.5f}, {266, 292}, {160, 64}), 18, kInk, false);
  // The offset is measured from the screen's centre, but it aims at the gap in the extras row of
  // the card. The wheel button ends at 802 and the skins button starts at 970; the middle, 886, is
  // 266 right of the card's centre at 620, and the label's 160 units fill 806 to 966.
  shop.currentLanguage = language;
  BuildSettings(panel, shop);
  engine::Panel& changing =
      UiFactory::CreatePanel(&panel, "changingLanguagePanel", UiLayout::At({0.5f, 0.5f}, {0, 0}, {420, 120}));
  changing.sprite = "ui_panel_dark";
  Label(changing.GetGameObject(), "Text", "Changing language...", UiLayout::Fill(10), 28);
  changing.GetGameObject().SetActive(false);
  // RequestLocalization shows this message before it asks for the new language.
  shop.changingLanguagePanel = changing.GetGameObject();
  BuildRewardPanel(panel, shop);

  // The card's upper right corner is at 620, -345 from the centre, so this 66-unit button
  // straddles it. It is a child of the panel and has to be moved by hand if the card's size
  // changes.
  engine::Button& close = Button(panel, "ToggleShop", "", UiLayout::At({0.5f, 0.5f}, {606, -330}, {66, 66}), "ui_button_red");
  close.onClick.AddListener([c] { if (c) c->ToggleShop(); });
  engine::Image& x = UiFactory::CreateImage(&close.GetGameObject(), "Icon", "icon_close", UiLayout::Fill(14));
  x.raycastTarget = false;

  BuildPurchasePanels(root, gc);
}

}  // namespace skyhop
