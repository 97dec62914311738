/*
 * Builds and runs a small one-button flying scene: a plane held at a fixed x while pillar pairs
 * and backdrop strips move left past it. Install sets up art and physics, then registers and loads
 * the scene; its builder creates the world first and the UI second. From then on the components
 * drive everything from their per-frame updates and from trigger callbacks. Parts find one another
 * by object name, child name, tag or component type, so the strings used while building must match
 * those used in the lookups.
 */
#include "engine/sdl/demo_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "engine/app.h"
#include "engine/art/art_generator.h"
#include "engine/art/art_names.h"
#include "engine/art/background_art.h"
#include "engine/art_library.h"
#include "engine/art/obstacle_art.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/sprite_animation.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"

namespace engine {
namespace {

constexpr float kPlaneX = -4.0f;
constexpr float kGap = 3.4f;            // world units between the pillar caps
// At kObstacleSpeed a new pair reaches the plane about every 6.5 / 3.0 = 2.17 seconds.
constexpr float kPairSpacing = 6.5f;
constexpr float kObstacleSpeed = 3.0f;  // world units per second
constexpr float kBackgroundSpeed = 1.2f;
// Also sets the recycling distance, so the obstacles object must have exactly this many pair
// children for the spacing to stay even.
constexpr int kPairs = 3;

// Keeps a backdrop strip scrolling: offset from the running time, so strips
// never drift apart.
class DemoScroller : public Component {
 public:
  DemoScroller(float start, float width) : start_(start), width_(width) {}
  void Update() override {
    // The wrap length equals the distance between the two strips, and both show the same sprite,
    // so the jump back does not show. With a width of 10, at 9 seconds the product is 10.8 and the
    // offset 0.8: the strips stand at -0.8 and 9.2.
    const float offset = std::fmod(float(GetApp().GetClock().Time()) * kBackgroundSpeed, width_);
    GetTransform().SetPosition({start_ - offset, 0.0f});
  }

 private:
  float start_;
  float width_;
};

// Moves the pillar pairs left and recycles them on the right with a new gap height.
class DemoObstacles : public Component {
 public:
  // Returns the height of the leftmost pair that is not yet more than 0.8 behind x, or 0 when
  // there is none. For x = -4 the limit is -4.8, so of pairs at -5, 1.5 and 8 the one at 1.5 is
  // chosen. The margin keeps the autopilot on a gap until the plane has left it.
  float NextGapCentre(float x) const {
    float best = 0, bestX = 1e9f;
    const GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
      const GameObject* pair = &self.Child(i);
      const float px = pair->GetTransform().Position().x;
      if (px > x - 0.8f && px < bestX) {
        bestX = px;
        best = pair->GetTransform().Position().y;
      }
    }
    return best;
  }
  void Update() override {
    const float dt = float(GetApp().GetClock().DeltaTime());
    GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
      GameObject* pair = &self.Child(i);
      Transform& t = pair->GetTransform();
      Vector2 p = t.Position();
      p.x -= kObstacleSpeed * dt;
      if (p.x < -11.0f) {
        // Adding the full row length, 19.5, instead of setting a fixed x keeps any overshoot, and
        // with it the spacing: a pair at -11.1 goes to 8.4, which is 6.5 right of the last one at
        // 1.9.
        p.x += kPairSpacing * kPairs;
        p.y = std::uniform_real_distribution<float>(-2.0f, 2.0f)(random_);
        // DemoPlane switches the gap off when it scores; without this a recycled pair could not
        // score again.
        if (GameObject* gap = pair->FindChild("Gap")) gap->SetActive(true);
      }
      t.SetPosition(p);
    }
  }

 private:
  // The fixed seed repeats the same series of gap heights on each run with the same standard
  // library.
  std::mt19937 random_{20261223};
};

// Handles the player's input, the autopilot, scoring and crashes. Start must have run before the
// other methods, because they use body_ without a null check; sound_ and obstacles_ may be null.
class DemoPlane : public Component {
 public:
  void Start() override {
    body_ = GetComponent<Rigidbody2D>();
    sound_ = GetComponent<AudioSource>();
    obstacles_ = GetGameObject().GetScene().FindObjectOfType<DemoObstacles>();
  }
  void Update() override {
    App& app = GetApp();
    const Input& input = app.GetInput();
    const bool overUi = app.GetEventSystem().IsPointerOverWidget(input.PointerPosition());
    // A left mouse press over a widget belongs to the UI, so pressing Restart does not also lift
    // the plane.
    const bool tapped = input.Tap() && !(input.GetMouseButtonDown(0) && overUi);
    const double now = app.GetClock().Time();
    if (tapped) {
      lastTap_ = now;
      Lift();
    } else if (now - lastTap_ > 3.0 && obstacles_) {
      // Autopilot: stay a little below the centre of the next gap.
      const float target = obstacles_->NextGapCentre(kPlaneX) - 0.35f;
      // The velocity test stops a lift from being repeated on the following frames while the plane
      // is already climbing towards the target. A gap centre of 1.6 gives a target of 1.25.
      if (GetTransform().Position().y < target && body_->Velocity().y < 0.5f) Lift();
    }
    // Tilt with the climb; the body itself never rotates.
    const float vy = body_->Velocity().y;
    // The tilt reaches its upper limit of 28 at a climb of 5.6 and its lower limit of -40 at a
    // fall of 8.
    GetTransform().SetRotation(std::clamp(vy * 5.0f, -40.0f, 28.0f));
    const float y = GetTransform().Position().y;
    if (y < -5.8f || y > 5.8f) Reset();
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.CompareTag("ScoreChecker")) {
      ++score_;
      // Switching the gap off makes one passage count once; DemoObstacles switches it on again
      // when the pair is recycled.
      other.GetGameObject().SetActive(false);
      if (sound_) sound_->PlayOneShot(audio::AudioClips::kScore);
    } else if (other.CompareTag("Obsticle")) {
      score_ = 0;
      // Clearing the velocity first makes the bounce equally strong however fast the plane was
      // falling. The pillars are triggers, so nothing but this impulse answers the hit.
      body_->SetVelocity({0.0f, 0.0f});
      body_->AddForce({0.0f, 4.0f}, ForceMode2D::Impulse);
      if (sound_) sound_->PlayOneShot(audio::AudioClips::kCrash);
    }
    ShowScore();
  }
  // Used by the Restart button and when the plane leaves the vertical range. The pillars,
  // switched-off gaps and lastTap_ keep their state, so the autopilot's waiting time is not
  // restarted.
  void Reset() {
    GetTransform().SetPosition({kPlaneX, 0.0f});
    body_->SetVelocity({0.0f, 0.0f});
    score_ = 0;
    ShowScore();
  }

 private:
  void Lift() {
    // Cancel most of the fall so every tap feels the same, then lift.
    Vector2 v = body_->Velocity();
    // With a body mass of 1, a fall of -4 becomes -1 and the impulse turns it into 4.2. A climb of
    // 3 would become 8.2 and is cut to 6.5 below, so quick taps cannot add up without limit.
    if (v.y < 0) body_->SetVelocity({0.0f, v.y * 0.25f});
    body_->AddForce({0.0f, 5.2f}, ForceMode2D::Impulse);
    if (body_->Velocity().y > 6.5f) body_->SetVelocity({0.0f, 6.5f});
    if (sound_) sound_->PlayOneShot(audio::AudioClips::kTap, 0.6f);
  }
  void ShowScore() {
    // Looked up by name on each call, so no pointer to the label is kept; when the label is absent
    // or inactive the score still counts but is not shown.
    if (GameObject* text = GetGameObject().GetScene().Find("scoreText")) {
      if (auto* label = text->GetComponent<TextLabel>()) label->text = std::to_string(score_);
    }
  }

  Rigidbody2D* body_ = nullptr;
  AudioSource* sound_ = nullptr;
  DemoObstacles* obstacles_ = nullptr;
  // Far enough in the past that the autopilot flies from the first update, before any tap.
  double lastTap_ = -100.0;
  int score_ = 0;
};

// A gentle pulse on the hint, so the screen invites a tap.
class DemoPulse : public Component {
 public:
  void Update() override {
    if (auto* rt = GetComponent<RectTransform>()) {
      // Swings between 0.96 and 1.04, one full pulse taking about 1.57 seconds.
      rt->scale = 1.0f + 0.04f * float(std::sin(GetApp().GetClock().Time() * 4.0));
    }
  }
};

void BuildWorld(Scene& scene) {
  App& app = scene.GetApp();
  const float bgWidth = art::BackgroundArt::kBaseWidth / art::ArtGenerator::kReferencePixelsPerUnit;
  for (int i = 0; i < 2; ++i) {
    GameObject& strip = scene.CreateObject("background" + std::to_string(i));
    auto& sprite = strip.AddComponent<SpriteRenderer>();
    sprite.sprite = art::ArtNames::kBuiltInBackgrounds[0];
    sprite.sortingOrder = -100;
    strip.AddComponent<DemoScroller>(i * bgWidth, bgWidth);
  }

  GameObject& obstacles = scene.CreateObject("obstacles");
  obstacles.AddComponent<DemoObstacles>();
  const float pillarHeight = art::ObstacleArt::kBaseHeight / art::ArtGenerator::kReferencePixelsPerUnit;
  const float shaftWidth = art::ObstacleArt::kShaftWidth / art::ArtGenerator::kReferencePixelsPerUnit;
  const std::array<float, kPairs> heights{0.8f, -1.2f, 1.6f};
  for (int i = 0; i < kPairs; ++i) {
    GameObject& pair = scene.CreateObject("pair" + std::to_string(i), &obstacles);
    pair.GetTransform().SetPosition({3.0f + i * kPairSpacing, heights[i]});
    auto& body = pair.AddComponent<Rigidbody2D>();
    // Gravity does not move a kinematic body, so the position set by DemoObstacles is the only
    // thing that moves the pair.
    body.SetBodyType(RigidbodyType2D::Kinematic);
    for (int half = 0; half < 2; ++half) {
      const bool top = half == 0;
      GameObject& pillar = scene.CreateObject(top ? "Top" : "Bottom", &pair);
      pillar.SetTag("Obsticle");
      // Half the gap plus half the pillar puts each pillar's inner end 1.7 from the pair's centre.
      // A pair at height 0.8 therefore leaves -0.9 to 2.5 open.
      pillar.GetTransform().SetLocalPosition({0.0f, (top ? 1 : -1) * (kGap / 2 + pillarHeight / 2)});
      auto& sprite = pillar.AddComponent<SpriteRenderer>();
      sprite.sprite = top ? art::ArtNames::kObstacleTop : art::ArtNames::kObstacleBottom;
      auto& box = pillar.AddComponent<BoxCollider2D>();
      box.size = {shaftWidth, pillarHeight};
      box.isTrigger = true;
    }
    GameObject& gap = scene.CreateObject("Gap", &pair);
    gap.SetTag("ScoreChecker");
    auto& gapBox = gap.AddComponent<BoxCollider2D>();
    // As high as the opening, so the plane cannot fly through without touching it, and thin, so
    // the point comes near the middle of the pillars.
    gapBox.size = {0.3f, kGap};
    gapBox.isTrigger = true;
  }

  GameObject& plane = scene.CreateObject("plane");
  plane.GetTransform().SetPosition({kPlaneX, 0.0f});
  auto& sprite = plane.AddComponent<SpriteRenderer>();
  sprite.sortingOrder = 10;
  plane.AddComponent<SpriteAnimation>(art::ArtNames::PlaneClip(0));
  auto& body = plane.AddComponent<Rigidbody2D>();
  body.SetGravityScale(1.4f);
  // The frozen x keeps the plane at kPlaneX, which the autopilot assumes; the frozen rotation
  // leaves the tilt to DemoPlane.
  body.SetConstraints(RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePositionX);
  plane.AddComponent<CircleCollider2D>().radius = 0.4f;
  plane.AddComponent<AudioSource>();
  plane.AddComponent<DemoPlane>();

  GameObject& music = scene.CreateObject("music");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = audio::AudioClips::kMusic;
  source.loop = true;
  source.volume = 0.5f;
  source.Play();
  (void)app;
}

void BuildUi(Scene& scene) {
  GameObject& hud = UiFactory::CreateRect(nullptr, "hud", UiLayout::Fill());
  Panel& score = UiFactory::CreatePanel(&hud, "scorePanel", UiLayout::At({0, 0}, {24, 24}, {176, 68}));
  score.sprite = "ui_panel_dark";
  UiFactory::CreateImage(&score.GetGameObject(), "scoreIcon", "icon_star", UiLayout::At({0, 0.5f}, {12, 0}, {48, 48}))
      .preserveAspect = true;
  TextLabel& scoreText =
      UiFactory::CreateLabel(&score.GetGameObject(), "scoreText", "0", UiLayout::At({0, 0.5f}, {70, 0}, {96, 56}));
  scoreText.fontSize = 38;
  scoreText.bold = true;
  scoreText.alignment = TextAlignment::MiddleLeft;

  TextLabel& title = UiFactory::CreateLabel(&hud, "title", "Skyhop Plane", UiLayout::At({0.5f, 0}, {0, 28}, {640, 80}));
  title.fontSize = 60;
  title.bold = true;
  TextLabel& hint =
      UiFactory::CreateLabel(&hud, "hint", "Tap, click or press space to fly", UiLayout::At({0.5f, 0}, {0, 104}, {560, 40}));
  hint.fontSize = 26;
  hint.GetGameObject().AddComponent<DemoPulse>();

  Panel& controls = UiFactory::CreatePanel(&hud, "controls", UiLayout::At({1, 1}, {-24, -24}, {420, 96}));
  controls.sprite = "ui_panel";
  Button& restart = UiFactory::CreateButton(&controls.GetGameObject(), "restartButton", "Restart",
                                            UiLayout::At({0, 0.5f}, {16, 0}, {170, 64}));
  restart.color = Color::FromBytes(52, 199, 89);
  if (GameObject* caption = restart.GetGameObject().FindChild("Text")) {
    auto* label = caption->GetComponent<TextLabel>();
    label->bold = true;
    label->fontSize = 28;
  }
  // The plane is looked up at each click, so a plane that is gone makes the click do nothing. The
  // scene is captured by reference and must outlive the button.
  restart.onClick.AddListener([&scene] {
    if (GameObject* plane = scene.Find("plane")) {
      if (auto* pilot = plane->GetComponent<DemoPlane>()) pilot->Reset();
    }
  });
  Toggle& musicToggle = UiFactory::CreateToggle(&controls.GetGameObject(), "musicToggle", "Music", true,
                                                UiLayout::At({1, 0.5f}, {-16, 0}, {200, 64}));
  musicToggle.color = Color::FromBytes(52, 199, 89);
  if (GameObject* caption = musicToggle.GetGameObject().FindChild("Label")) {
    auto* label = caption->GetComponent<TextLabel>();
    label->color = Color::FromBytes(40, 52, 74);
    label->fontSize = 26;
    label->bold = true;
  }
  musicToggle.onValueChanged.AddListener([&scene](bool on) {
    if (GameObject* music = scene.Find("music")) {
      // Only the mute flag changes, so switching the music back on needs no new Play call. The
      // toggle starts on, matching a source that starts unmuted.
      if (auto* source = music->GetComponent<AudioSource>()) source->mute = !on;
    }
  });
}

}  // namespace

void DemoScene::Build(Scene& scene) {
  BuildWorld(scene);
  BuildUi(scene);
}

void DemoScene::Install(App& app) {
  ArtLibrary::Install(app.GetImages());
  PhysicsWorld::Of(app);
  app.GetCamera().background = Color::FromBytes(143, 211, 247);
  // Registered before the load below, which asks for the scene by this name. Art and physics come
  // earlier still, because a load made between frames can run the builder at once.
  app.RegisterScene(kName, [](Scene& scene) { Build(scene); });
  app.LoadScene(kName);
}

}  // namespace engine
