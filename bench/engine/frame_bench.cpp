// One simulated frame of a running game, headless: the plane's body with
// gravity and taps, ten obstacle pairs moving left with their pillar and gap
// triggers, a kill zone, two scrolling backdrop strips, an animated plane
// sprite and a few UI widgets. The figure is the frame's cost as a share of
// one 60 Hz display frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/ratio.h"
#include "engine/art/art_names.h"
#include "engine/headless_app.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/sprite_animation.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"

namespace {

using namespace engine;

constexpr int kObstacles = 10;
constexpr float kSpacing = 2.2f;

// Moves an obstacle pair left and puts it back on the right, like a spawner
// that keeps ten alive.
struct MoveLeft : Component {
  void Update() override {
    Vector2 p = GetTransform().Position();
    p.x -= 3.0f * float(GetApp().GetClock().DeltaTime());
    if (p.x < -11.0f) p.x += kSpacing * kObstacles;
    GetTransform().SetPosition(p);
  }
};

// Taps every 20 frames and counts gaps and hits, like the plane.
struct Pilot : Component {
  int frames = 0;
  int score = 0;
  int hits = 0;
  void Update() override {
    auto* body = GetComponent<Rigidbody2D>();
    if (++frames % 20 == 0) body->AddForce({0.0f, 5.0f}, ForceMode2D::Impulse);
    if (GetTransform().Position().y < -4.0f) {
      GetTransform().SetPosition({-4.0f, 0.0f});
      body->SetVelocity({0.0f, 0.0f});
    }
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.CompareTag("ScoreChecker")) ++score;
    if (other.CompareTag("Obsticle")) ++hits;
  }
};

struct Scroll : Component {
  float start = 0;
  void Update() override {
    const float offset = std::fmod(float(GetApp().GetClock().Time()), 17.78f);
    GetTransform().SetPosition({start - offset, 0.0f});
  }
};

void AddTrigger(Scene& scene, GameObject& parent, const char* name, const char* tag, Vector2 at, Vector2 size) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.SetTag(tag);
  o.GetTransform().SetLocalPosition(at);
  auto& box = o.AddComponent<BoxCollider2D>();
  box.size = size;
  box.isTrigger = true;
  if (std::string(tag) == "Obsticle") o.AddComponent<SpriteRenderer>().sprite = art::ArtNames::kObstacleTop;
}

std::unique_ptr<HeadlessApp> MakeRunningGame() {
  auto app = std::make_unique<HeadlessApp>();
  Scene& scene = app->GetScene();
  PhysicsWorld::Of(*app);
  for (int i = 0; i < 2; ++i) {
    GameObject& strip = scene.CreateObject("background" + std::to_string(i));
    strip.AddComponent<SpriteRenderer>().sprite = art::ArtNames::kBuiltInBackgrounds[0];
    strip.AddComponent<Scroll>().start = i * 17.78f;
  }
  GameObject& master = scene.CreateObject("obstacles");
  for (int i = 0; i < kObstacles; ++i) {
    GameObject& pair = scene.CreateObject("obstacle" + std::to_string(i), &master);
    pair.GetTransform().SetPosition({-9.0f + i * kSpacing, float(i % 3) - 1.0f});
    pair.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    pair.AddComponent<MoveLeft>();
    AddTrigger(scene, pair, "Top", "Obsticle", {0, 6.7f}, {1.17f, 10});
    AddTrigger(scene, pair, "Bottom", "Obsticle", {0, -6.7f}, {1.17f, 10});
    AddTrigger(scene, pair, "Gap", "ScoreChecker", {0, 0}, {0.3f, 3.4f});
  }
  GameObject& killZone = scene.CreateObject("killZone");
  killZone.GetTransform().SetPosition({-12.0f, 0.0f});
  auto& zone = killZone.AddComponent<BoxCollider2D>();
  zone.size = {1, 20};
  zone.isTrigger = true;

  GameObject& plane = scene.CreateObject("plane");
  plane.GetTransform().SetPosition({-4.0f, 0.0f});
  plane.AddComponent<SpriteRenderer>();
  plane.AddComponent<SpriteAnimation>(art::ArtNames::PlaneClip(0));
  plane.AddComponent<Rigidbody2D>().SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  plane.AddComponent<CircleCollider2D>().radius = 0.4f;
  plane.AddComponent<Pilot>();

  GameObject& hud = UiFactory::CreateRect(nullptr, "ingamePanel", UiLayout::Fill());
  UiFactory::CreatePanel(&hud, "scorePanel", UiLayout::At({0, 0}, {20, 20}, {200, 70}));
  UiFactory::CreateLabel(&hud, "scoreText", "12", UiLayout::At({0, 0}, {30, 30}, {100, 50}));
  UiFactory::CreateLabel(&hud, "tapperText", "3", UiLayout::At({1, 0}, {-30, 30}, {100, 50}));
  UiFactory::CreateButton(&hud, "shopButton", "SHOP", UiLayout::At({1, 1}, {-20, -20}, {200, 70}));
  UiFactory::CreateButton(&hud, "audioButton", "MUSIC", UiLayout::At({0, 1}, {20, -20}, {200, 70}));
  UiFactory::CreateToggle(&hud, "speedToggle", "Fast", false, UiLayout::At({0.5f, 1}, {0, -20}, {200, 70}));
  // Settle: everything started and the first contacts made.
  app->RunFrames(120);
  return app;
}

void BM_Frame(benchmark::State& state) {
  std::unique_ptr<HeadlessApp> app = MakeRunningGame();
  // A pointer moving over the UI each frame, as a mouse would.
  float x = 0;
  for (auto _ : state) {
    x = x > 1200 ? 0 : x + 7;
    app->PointerMove({x, 650});
    app->RunFrame();
  }
  auto* pilot = app->GetScene().Find("plane")->GetComponent<Pilot>();
  state.counters["gaps"] = pilot->score;
  state.counters["hits"] = pilot->hits;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

static const bool kDeclared = [] {
  bench::DeclareRatioToTime("simulated frame vs 60 Hz frame", "BM_Frame", 16.7e6, 0.02);
  return true;
}();

}  // namespace
