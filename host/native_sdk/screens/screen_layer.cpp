/*
 * Keeps the host's screens as children of one root object that outlives scene loads, each with a
 * marker component that holds its back action. The object tree itself is the record of what is
 * open: lookup by name, closing by name and the back key all go through OpenScreens, so there is
 * no second list to keep in step. Each frame runs the queued work first, then moves the root to
 * the end, then handles the back key.
 */
#include "host/native_sdk/screens/screen_layer.h"

#include <utility>

#include "engine/app.h"
#include "engine/art_library.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_factory.h"
#include "host/native_sdk/screens/main_thread_queue.h"

namespace host::screens {
namespace {

// Marks an open screen and keeps its back action.
class OpenScreen : public engine::Component {
 public:
  explicit OpenScreen(std::function<void()> onBack) : onBack(std::move(onBack)) {}
  std::function<void()> onBack;
};

}  // namespace

ScreenLayer& ScreenLayer::Of(engine::App& app) {
  if (auto* layer = app.GetSystem<ScreenLayer>()) return *layer;
  // One image stands for the whole set: the built-in art is installed only when "ui_panel" is
  // absent.
  if (!app.GetImages().Has("ui_panel")) engine::ArtLibrary::Install(app.GetImages());
  return app.AddSystem(std::make_unique<ScreenLayer>(app));
}

ScreenLayer::ScreenLayer(engine::App& app) : app_(app), queue_(std::make_shared<MainThreadQueue>()) {}

// The queue is shared and may outlive the layer in the hands of another thread; once closed, it
// refuses later posts instead of collecting tasks nobody drains.
ScreenLayer::~ScreenLayer() { queue_->Close(); }

engine::GameObject& ScreenLayer::Root() {
  // A root already marked for destruction counts as gone, otherwise a new screen would vanish with
  // it.
  if (engine::GameObject* root = root_.Get(); root && !root->IsDestroyRequested()) return *root;
  engine::GameObject& root = engine::UiFactory::CreateRect(nullptr, kRootName, engine::UiLayout::Fill());
  app_.GetScene().DontDestroyOnLoad(root);
  root_ = root;
  return root;
}

engine::GameObject& ScreenLayer::Open(const std::string& name, std::function<void()> onBack) {
  engine::GameObject& root = Root();
  root.SetAsLastSibling();
  engine::GameObject& screen = engine::UiFactory::CreateRect(&root, name, engine::UiLayout::Fill());
  screen.AddComponent<OpenScreen>(std::move(onBack));
  // The backdrop dims the game and takes every click that misses the screen's widgets.
  engine::Panel& backdrop = engine::UiFactory::CreatePanel(&screen, "backdrop", engine::UiLayout::Fill());
  backdrop.color = {0.03f, 0.05f, 0.12f, 0.62f};
  backdrop.cornerRadius = 0;
  return screen;
}

void ScreenLayer::Close(engine::GameObject& screen) {
  // Destruction waits for the end of the frame, so hiding the screen is what makes OpenScreens
  // skip it from now on.
  screen.SetActive(false);
  app_.GetScene().Destroy(screen);
}

bool ScreenLayer::Close(std::string_view name) {
  engine::GameObject* screen = Find(name);
  if (!screen) return false;
  Close(*screen);
  return true;
}

engine::GameObject* ScreenLayer::Find(std::string_view name) const {
  for (engine::GameObject* screen : OpenScreens()) {
    if (screen->Name() == name) return screen;
  }
  return nullptr;
}

std::vector<engine::GameObject*> ScreenLayer::OpenScreens() const {
  std::vector<engine::GameObject*> open;
  engine::GameObject* root = root_.Get();
  if (!root) return open;
  for (engine::GameObject* child : root->Children()) {
    if (child->ActiveSelf() && !child->IsDestroyRequested() && child->GetComponent<OpenScreen>()) open.push_back(child);
  }
  return open;
}

void ScreenLayer::Step(double) {
  queue_->Drain();
  engine::GameObject* root = root_.Get();
  if (!root || root->IsDestroyRequested()) return;
  if (root->Parent() == nullptr) {
    const auto roots = app_.GetScene().Roots();
    if (!roots.empty() && roots.back() != root) root->SetAsLastSibling();
  }
  if (app_.GetInput().BackPressed()) {
    const auto open = OpenScreens();
    if (!open.empty()) {
      // Only the newest screen is asked. When it has no action the key press ends here and does
      // not reach the screen below.
      if (auto* marker = open.back()->GetComponent<OpenScreen>(); marker && marker->onBack) marker->onBack();
    }
  }
}

void ScreenLayer::Shutdown() { queue_->Close(); }

}  // namespace host::screens
