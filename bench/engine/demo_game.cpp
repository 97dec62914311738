/*
 * Builds a headless scene of a side-scrolling flying game and lets it run for 120 frames before
 * handing it over. Obstacles and backdrop strips move by the app's clock and wrap round, so the
 * scene neither empties nor grows however many frames a caller runs. The plane is held at a fixed
 * x while Pilot pushes it up at intervals and puts it back when it drops too low. Trigger contacts
 * reach Pilot, which tells them apart by tag.
 */
#include "bench/engine/demo_game.h"

#include <cmath>
#include <string>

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

namespace bench {

using namespace engine;

namespace {

constexpr int kObstacles = 10;
constexpr float kSpacing = 2.2f;

// Moves an obstacle pair left and puts it back on the right, like a spawner
// that keeps ten alive.
struct MoveLeft : Component {
  void Update() override {
    Vector2 p = GetTransform().Position();
    p.x -= 3.0f * float(GetApp().GetClock().DeltaTime());
    // Adding the full row length, 2.2 * 10 = 22, instead of setting a fixed x keeps the overshoot
    // and so the even spacing: -11.03 becomes 10.97.
    if (p.x < -11.0f) p.x += kSpacing * kObstacles;
    GetTransform().SetPosition(p);
  }
};

struct Scroll : Component {
  float start = 0;
  void Update() override {
    // One unit per second, restarting every 17.78 units. The strips start 17.78 apart, so at the
    // restart the first takes the place the second had just reached.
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
  // Comparing through std::string compares the text, not the pointers. The tag's spelling must
  // match the one in Pilot::OnTriggerEnter2D, or hits stop counting.
  if (std::string(tag) == "Obsticle") o.AddComponent<SpriteRenderer>().sprite = art::ArtNames::kObstacleTop;
}

}  // namespace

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
    // The pairs start at x from -9 to 10.8, with heights cycling through -1, 0 and 1.
    pair.GetTransform().SetPosition({-9.0f + i * kSpacing, float(i % 3) - 1.0f});
    pair.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    pair.AddComponent<MoveLeft>();
    // Each pillar is 10 high and centred 6.7 from the middle, so its inner edge lies at 1.7. That
    // leaves an opening of 3.4, exactly the height of the "Gap" trigger.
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
  // With x frozen the plane stays at -4 and the obstacles come to it.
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


void Pilot::Update() {
  auto* body = GetComponent<Rigidbody2D>();
  if (++frames % 20 == 0) body->AddForce({0.0f, 5.0f}, ForceMode2D::Impulse);
  if (GetTransform().Position().y < -4.0f) {
    GetTransform().SetPosition({-4.0f, 0.0f});
    // Without clearing the velocity the plane would go on falling at its old speed from the new
    // position.
    body->SetVelocity({0.0f, 0.0f});
  }
}

void Pilot::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag("ScoreChecker")) ++score;
  if (other.CompareTag("Obsticle")) ++hits;
}

}  // namespace bench
