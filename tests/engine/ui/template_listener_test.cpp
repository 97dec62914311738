// Buttons copied from a template call their own copy: listeners bound to a
// component are re-pointed through the clone mapping; plain callables are
// not copied (they would call the template, or freed memory once it is gone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"

namespace {

using namespace engine;

std::vector<std::string> journal;

// The entry of a shop list: each copy knows its own item.
struct ShopEntry : Cloneable<ShopEntry> {
  std::string item;
  void OnBuy() { journal.push_back("buy " + item); }
  void OnChoose(bool on) { journal.push_back(item + (on ? " on" : " off")); }
};

// Something outside the template that every entry reports to.
struct Shop : Component {
  void Bought(ShopEntry& entry) { journal.push_back("shop sold " + entry.item); }
};

class TemplateListeners : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Log::SetQuiet(true);
    shop = &app.GetScene().CreateObject("shop").AddComponent<Shop>();
    GameObject& tpl = app.GetScene().CreateTemplate("entry");
    entry = &tpl.AddComponent<ShopEntry>();
    entry->item = "template";
    buy = &UiFactory::CreateButton(&tpl, "buy", "BUY", UiLayout::At({0.5f, 0.5f}, {0, 0}, {200, 60}));
    choose = &UiFactory::CreateToggle(&tpl, "choose", "Pick", false, UiLayout::At({0.5f, 0.5f}, {0, 80}, {200, 60}));
  }
  // A copy of the entry for `item`, its widgets renamed and moved so a click
  // by name reaches them.
  GameObject& Copy(const std::string& item, float y) {
    GameObject& copy = app.GetScene().Instantiate(*app.GetScene().FindTemplate("entry"));
    copy.GetComponent<ShopEntry>()->item = item;
    for (const char* part : {"buy", "choose"}) {
      GameObject* widget = copy.FindChild(part);
      widget->SetName(std::string(part) + "-" + item);
      widget->GetComponent<RectTransform>()->anchoredPosition.y += y;
    }
    return copy;
  }

  HeadlessApp app;
  Shop* shop = nullptr;
  ShopEntry* entry = nullptr;
  Button* buy = nullptr;
  Toggle* choose = nullptr;
};

TEST_F(TemplateListeners, BoundListenersCallTheCopyAndOutsideTargetsStay) {
  buy->onClick.AddListener(entry, &ShopEntry::OnBuy);
  buy->onClick.AddListener(entry, [this](ShopEntry& e) { shop->Bought(e); });
  choose->onValueChanged.AddListener(entry, &ShopEntry::OnChoose);
  Copy("skin", -200);
  Copy("bomb", 200);
  ASSERT_TRUE(app.Click("buy-skin"));
  ASSERT_TRUE(app.Click("buy-bomb"));
  ASSERT_TRUE(app.Click("choose-bomb"));
  EXPECT_EQ(journal, (std::vector<std::string>{"buy skin", "shop sold skin", "buy bomb", "shop sold bomb",
                                               "bomb on"}));
  // The template may go: the copies hold nothing of it.
  app.GetScene().DestroyTemplate(*app.GetScene().FindTemplate("entry"));
  journal.clear();
  ASSERT_TRUE(app.Click("buy-skin"));
  EXPECT_EQ(journal, (std::vector<std::string>{"buy skin", "shop sold skin"}));
}

TEST_F(TemplateListeners, ATargetOutsideTheTreeIsKept) {
  buy->onClick.AddListener(shop, [](Shop& s) { journal.push_back(std::string("outside ") + (s.Name())); });
  Copy("skin", 0);
  ASSERT_TRUE(app.Click("buy-skin"));
  EXPECT_EQ(journal, (std::vector<std::string>{"outside shop"}));
  // A destroyed target is skipped.
  Destroy(shop->GetGameObject());
  journal.clear();
  ASSERT_TRUE(app.Click("buy-skin"));
  EXPECT_TRUE(journal.empty());
}

TEST_F(TemplateListeners, PlainListenersAreNotCopiedAndSaySo) {
  buy->onClick.AddListener([] { journal.push_back("template handler"); });
  buy->onClick.AddListener(entry, &ShopEntry::OnBuy);
  LogCapture capture;
  Copy("skin", 0);
  EXPECT_EQ(capture.Count("keeps none of its 1 plain onClick listener"), 1u);
  ASSERT_TRUE(app.Click("buy-skin"));
  EXPECT_EQ(journal, (std::vector<std::string>{"buy skin"}));
  // The original still has both.
  EXPECT_EQ(buy->onClick.ListenerCount(), 2u);
}

// The RectTransform comes with the widget: asking for it (hit-testing,
// drawing) never adds a component, so no Awake runs there.
TEST_F(TemplateListeners, WidgetBringsItsRectTransform) {
  GameObject& bare = app.GetScene().CreateObject("bare");
  Button& button = bare.AddComponent<Button>();
  ASSERT_NE(bare.GetComponent<RectTransform>(), nullptr);
  const std::size_t count = bare.Components().size();
  const Button& constButton = button;
  (void)constButton.GetRectTransform();
  (void)constButton.HitTest({640, 360});
  app.RunFrame();
  EXPECT_EQ(bare.Components().size(), count);
}

}  // namespace
