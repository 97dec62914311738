/*
 * Builds two consent dialogs, one wide and one tall, as trees of named UI objects whose texts are
 * left to be filled in later. Landscape and Portrait differ only in the template name and the
 * Metrics they hand to Build, which returns a template the scene already has or creates the root,
 * the backdrop and three screens. Buttons are placed from the bottom edge up and the scrolling
 * texts take the height that remains, so a change to a row must also be made in the text height
 * formula above it. The object names are a contract with PrivacyPolicyHelper and must change on
 * both sides together.
 */
#include "sdk/privacy/privacy_policy_templates.h"

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "sdk/privacy/consent_widgets.h"
#include "sdk/privacy/partner_container_view.h"
#include "sdk/privacy/privacy_policy_helper.h"

namespace orvex {
namespace {

using engine::UiLayout;
using engine::Vector2;
using namespace consent_widgets;

/// Sizes of one orientation's dialog and its rows.
struct Metrics {
  Vector2 dialog;
  // Kept free on all four sides, so the inner width is dialog.x minus twice this: 1000 in
  // landscape, 552 in portrait.
  float padding;
  float buttonHeight;
  /// Buttons of the main screen in two rows (accept full width on top).
  bool stackedButtons;
};

// The inner width of 1000 holds the main screen's three buttons in one row (260, 300 and 300
// wide). Portrait has only 552, hence its stacked rows.
constexpr Metrics kLandscape{{1060, 660}, 30, 64, false};
constexpr Metrics kPortrait{{600, 700}, 24, 60, true};

/// A layout in the dialog's coordinates: top-left corner and size.
UiLayout Box(float x, float y, float width, float height) {
  // Anchors and pivot are all zero, so the offset counts from the parent's top-left corner and y
  // grows downwards: a larger y is lower on the dialog.
  return UiLayout{{0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height}};
}

/// A screen: a dialog filling the backdrop's centre, inactive.
engine::GameObject& Screen(engine::GameObject& backdrop, const char* name, const Metrics& m) {
  engine::GameObject& screen = Dialog(&backdrop, name, m.dialog).GetGameObject();
  screen.SetActive(false);
  return screen;
}

/// An ATT variant panel holding one scroll area over `height`.
engine::GameObject& VariantPanel(engine::GameObject& screen, const char* name, const char* scrollName,
                                 const Metrics& m, float height) {
  engine::GameObject& panel =
      engine::UiFactory::CreateRect(&screen, name, Box(m.padding, m.padding, m.dialog.x - 2 * m.padding, height));
  // The scroll area must stay the panel's first child, because ContentOf looks for it at Child(0).
  ScrollArea(&panel, scrollName, UiLayout::Fill());
  return panel;
}

// The object that takes a variant panel's rows. Pass only panels made by VariantPanel: the
// ScrollView on the first child is used without a null check.
engine::GameObject* ContentOf(engine::GameObject& panel) {
  return panel.Child(0).GetComponent<engine::ScrollView>()->Content();
}

void BuildMainScreen(engine::GameObject& backdrop, const Metrics& m) {
  engine::GameObject& screen = Screen(backdrop, "MainScreen", m);
  const float inner = m.dialog.x - 2 * m.padding;
  const float buttonsHeight = m.stackedButtons ? 2 * m.buttonHeight + 12 : m.buttonHeight;
  // The 20 is the gap between texts and buttons. Landscape gives 660 - 60 - 64 - 20 = 516, so the
  // texts end at 546 and the buttons start at 566. Portrait gives 700 - 48 - 132 - 20 = 500, so
  // the texts end at 524 and the upper button row starts at 544.
  const float textHeight = m.dialog.y - 2 * m.padding - buttonsHeight - 20;

  engine::GameObject& accepted = VariantPanel(screen, "ATTAcceptMainPanel", "MainDescriptionScroll", m, textHeight);
  Paragraph(ContentOf(accepted), "MainDescription");

  // Covers the same rectangle as the accept variant, so the two are alternatives to be shown one
  // at a time; the buttons below belong to the screen and serve both.
  engine::GameObject& rejected = VariantPanel(screen, "ATTRejectMainPanel", "MainScroll", m, textHeight);
  engine::GameObject* content = ContentOf(rejected);
  Paragraph(content, "MainTopText", true);
  for (const char* name : {"MainProvideGame", "MainUnderstandHow", "MainPersonalizedContent", "MainAcceptConcent",
                           "MainNote", "MainPrivacyPolicy"}) {
    Paragraph(content, name);
  }

  // Top edge of the lowest button row, one padding above the dialog's bottom: 566 in landscape,
  // 616 in portrait.
  const float y = m.dialog.y - m.padding - m.buttonHeight;
  if (m.stackedButtons) {
    // Two equal buttons with 12 between them: (552 - 12) / 2 = 270. The same 12 separates the two
    // rows and is already counted in buttonsHeight.
    const float half = (inner - 12) / 2;
    ActionButton(&screen, "MainSettingsButton", Box(m.padding, y, half, m.buttonHeight), ButtonStyle::Link);
    ActionButton(&screen, "MainRejectButton", Box(m.padding + half + 12, y, half, m.buttonHeight),
                 ButtonStyle::Secondary);
    ActionButton(&screen, "MainAcceptButton", Box(m.padding, y - m.buttonHeight - 12, inner, m.buttonHeight),
                 ButtonStyle::Primary);
  } else {
    const float wide = 300;
    ActionButton(&screen, "MainSettingsButton", Box(m.padding, y, 260, m.buttonHeight), ButtonStyle::Link);
    // Placed from the right edge: two widths and a gap of 16 put reject at 1060 - 30 - 600 - 16 =
    // 414, ending at 714, and accept follows from 730 to 1030. The link on the left ends at 290.
    ActionButton(&screen, "MainRejectButton", Box(m.dialog.x - m.padding - 2 * wide - 16, y, wide, m.buttonHeight),
                 ButtonStyle::Secondary);
    ActionButton(&screen, "MainAcceptButton", Box(m.dialog.x - m.padding - wide, y, wide, m.buttonHeight),
                 ButtonStyle::Primary);
  }
}

/// The partner row: a link-styled button with the partner's name and address.
void BuildPartnerRow(engine::GameObject* content) {
  engine::Button& row = engine::UiFactory::CreateButton(content, "partnerRowTemplate", "", Box(0, 0, 2000, 62));
  row.color = engine::Color{0.93f, 0.95f, 0.98f, 1.0f};
  row.cornerRadius = 12.0f;
  engine::GameObject& object = row.GetGameObject();
  PartnerContainerView& view = object.AddComponent<PartnerContainerView>();
  // The title's layout spans the upper 55% of the row and the address's the rest. Both fractions
  // of 0.55 must change together or the two lines overlap or drift apart.
  view.titleLabel = &Line(&object, "titleLabel", UiLayout{{0, 0}, {1, 0.55f}, {0.5f, 0.5f}, {0, 2}, {-28, -4}},
                          kBodySize, true);
  view.titleLabel->alignment = engine::TextAlignment::MiddleLeft;
  view.urlLabel = &Line(&object, "urlLabel", UiLayout{{0, 0.55f}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {-28, -2}}, 18,
                        false);
  view.urlLabel->alignment = engine::TextAlignment::MiddleLeft;
  view.urlLabel->color = kLinkInk;
  // Left inactive because it is a pattern for partner rows and not a row to be shown itself.
  object.SetActive(false);
}

void BuildSettingsScreen(engine::GameObject& backdrop, const Metrics& m) {
  engine::GameObject& screen = Screen(backdrop, "SettingsScreen", m);
  const float inner = m.dialog.x - 2 * m.padding;
  const float toggleHeight = 52;
  const float togglesHeight = m.stackedButtons ? 2 * toggleHeight + 8 : toggleHeight;
  const float buttonsHeight = m.stackedButtons ? 2 * m.buttonHeight + 12 : m.buttonHeight;
  // The 36 is split into 14 above the switches and 22 below them. Landscape: 660 - 60 - 64 - 52 -
  // 36 = 448, with switches from 492 to 544 and buttons at 566. Portrait: 700 - 48 - 132 - 112 -
  // 36 = 372, with switches from 410 to 522 and the upper button row at 544.
  const float textHeight = m.dialog.y - 2 * m.padding - buttonsHeight - togglesHeight - 36;

  engine::GameObject& accepted = VariantPanel(screen, "ATTAcceptSettingsPanel", "SettingsScroll", m, textHeight);
  engine::GameObject* content = ContentOf(accepted);
  Paragraph(content, "SettingsTitle", true);
  for (const char* name : {"SettingsDescription", "SettingsRememberText", "SettingsUnderstandText",
                           "SettingsSocialMediaText"}) {
    Paragraph(content, name);
  }
  ActionButton(content, "SettingsLearnMoreButton", Box(0, 0, 320, 48), ButtonStyle::Link);
  BuildPartnerRow(content);

  engine::GameObject& rejected = VariantPanel(screen, "ATTRejectSettingsPanel", "SettingsRejectScroll", m, textHeight);
  // The pointer is reused: from here on, rows go into the reject variant.
  content = ContentOf(rejected);
  for (const char* title : {"SettingsCoreFunctionalitiesTitle", "SettingsAnalyticsTitle",
                            "SettingsPersonalisedContentTitle"}) {
    engine::TextLabel& heading = Paragraph(content, title, true);
    heading.fontSize = kBodySize + 2;
    // Title and body objects are paired by name: SettingsAnalyticsTitle loses its last five
    // characters and becomes SettingsAnalytics. A heading added to this list must therefore end in
    // "Title".
    std::string body = title;
    body.resize(body.size() - 5);  // "...Title" -> the paragraph below it
    Paragraph(content, body);
  }
  Paragraph(content, "SettingsNoteConsent");
  Paragraph(content, "SettingsPersonalData");

  // The two consent switches stay in view below the texts.
  const float toggleY = m.padding + textHeight + 14;
  const float toggleWidth = m.stackedButtons ? inner : (inner - 24) / 2;
  // Stacked, the second switch sits 8 below the first. Side by side, each is (1000 - 24) / 2 = 488
  // wide and the second starts at 30 + 488 + 24 = 542, ending on the right padding line at 1030.
  const Vector2 second = m.stackedButtons ? Vector2{m.padding, toggleY + toggleHeight + 8}
                                          : Vector2{m.padding + toggleWidth + 24, toggleY};
  for (auto [name, at] : {std::pair{"SettingsContentToggle", Vector2{m.padding, toggleY}},
                          std::pair{"SettingsAdsToggle", second}}) {
    engine::Toggle& toggle = engine::UiFactory::CreateToggle(&screen, name, " ", false,
                                                             Box(at.x, at.y, toggleWidth, toggleHeight));
    // The caption is used without a null check, so the toggle must come with a label below it. The
    // single space it was created with is cleared, leaving the text empty until one is set.
    auto* caption = toggle.GetGameObject().GetComponentInChildren<engine::TextLabel>(true);
    caption->text.clear();
    caption->color = kInk;
    caption->fontSize = kBodySize;
    caption->alignment = engine::TextAlignment::MiddleLeft;
  }

  const float y = m.dialog.y - m.padding - m.buttonHeight;
  if (m.stackedButtons) {
    const float half = (inner - 12) / 2;
    ActionButton(&screen, "SettingsPrivacyPolicyButton", Box(m.padding, y, half, m.buttonHeight), ButtonStyle::Link);
    ActionButton(&screen, "SettingsRejectButton", Box(m.padding + half + 12, y, half, m.buttonHeight),
                 ButtonStyle::Secondary);
    ActionButton(&screen, "SettingsContinueButton", Box(m.padding, y - m.buttonHeight - 12, inner, m.buttonHeight),
                 ButtonStyle::Primary);
  } else {
    const float wide = 280;
    ActionButton(&screen, "SettingsPrivacyPolicyButton", Box(m.padding, y, 300, m.buttonHeight), ButtonStyle::Link);
    ActionButton(&screen, "SettingsRejectButton",
                 Box(m.dialog.x - m.padding - 2 * wide - 16, y, wide, m.buttonHeight), ButtonStyle::Secondary);
    ActionButton(&screen, "SettingsContinueButton", Box(m.dialog.x - m.padding - wide, y, wide, m.buttonHeight),
                 ButtonStyle::Primary);
  }
}

void BuildInfoScreen(engine::GameObject& backdrop, const Metrics& m) {
  // A smaller dialog that keeps the padding and button height of the others: 742 by about 409 in
  // landscape, 420 by 434 in portrait. Everything below must measure from info and not from m.
  const Metrics info{{m.dialog.x * 0.7f, m.dialog.y * 0.62f}, m.padding, m.buttonHeight, m.stackedButtons};
  engine::GameObject& screen = Screen(backdrop, "InfoScreen", info);
  const float inner = info.dialog.x - 2 * info.padding;
  const float textHeight = info.dialog.y - 2 * info.padding - info.buttonHeight - 20;
  engine::ScrollView& scroll =
      ScrollArea(&screen, "InfoScroll", Box(info.padding, info.padding, inner, textHeight));
  Paragraph(scroll.Content(), "InfoDescription").color = kInk;
  // At most 280 wide, and never wider than the space between the paddings. Both orientations reach
  // 280, which centres the button at x = 231 in landscape and x = 70 in portrait.
  const float wide = std::min(inner, 280.0f);
  ActionButton(&screen, "InfoOkButton",
               Box((info.dialog.x - wide) / 2, info.dialog.y - info.padding - info.buttonHeight, wide,
                   info.buttonHeight),
               ButtonStyle::Primary);
}

engine::GameObject& Build(engine::Scene& scene, const char* name, const Metrics& m) {
  // The name is the lookup key, so the tree is built once per scene and name, and later calls
  // return that same object whatever metrics they pass.
  if (engine::GameObject* existing = scene.FindTemplate(name)) return *existing;
  engine::GameObject& root = scene.CreateTemplate(name);
  engine::RectTransform::Of(root).Stretch();
  engine::GameObject& backdrop = Backdrop(&root, "panel").GetGameObject();
  BuildMainScreen(backdrop, m);
  BuildSettingsScreen(backdrop, m);
  BuildInfoScreen(backdrop, m);
  // The three screens were also made inactive, so showing one takes two steps: activating the
  // backdrop and activating the screen.
  backdrop.SetActive(false);
  // Added last, when the objects it binds by name all exist.
  root.AddComponent<PrivacyPolicyHelper>();
  return root;
}

}  // namespace

// Returns the shared template itself and not a fresh copy, so a change made through this reference
// is still there on the next call.
engine::GameObject& PrivacyPolicyTemplates::Landscape(engine::Scene& scene) {
  return Build(scene, LandscapeName, kLandscape);
}

engine::GameObject& PrivacyPolicyTemplates::Portrait(engine::Scene& scene) {
  return Build(scene, PortraitName, kPortrait);
}

}  // namespace orvex
