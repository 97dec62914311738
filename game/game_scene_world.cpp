// The world half of the game scene: background, plane, obstacle template,
// spawn point, ground, ceiling, kill zone and music.
#include <string>

#include "engine/art/art_generator.h"
#include "engine/art/art_names.h"
#include "engine/art/background_art.h"
#include "engine/art/ground_art.h"
#include "engine/art/obstacle_art.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene.h"
#include "engine/sprite_animation.h"
#include "engine/sprite_renderer.h"
#include "game/background_scroll.h"
#include "game/destroy_obsticles.h"
#include "game/game_controller.h"
#include "game/game_scene_parts.h"
#include "game/ground_scroll.h"
#include "game/move_left.h"
#include "game/obsticle_controller.h"
#include "game/player_controller.h"

namespace skyhop::scene_parts {

namespace {

using engine::art::ArtGenerator;
using engine::art::ArtNames;

constexpr float kPixelsPerUnit = ArtGenerator::kReferencePixelsPerUnit;
/// The plane's body: a circle a little smaller than the picture, so a
/// near miss counts as a miss.
constexpr float kPlaneRadius = 0.42f;
constexpr float kPlaneMass = 2.5f;
/// The plane falls faster than a stone would: quick, snappy hops.
constexpr float kPlaneGravityScale = 1.6f;
/// The pillars' colliders: the shaft plus a little of the cap.
constexpr float kPillarWidth = 1.2f;
constexpr float kPillarHeight = engine::art::ObstacleArt::kBaseHeight / kPixelsPerUnit;
/// How far the solid floor's top lies under the ground trigger's top, so a
/// plane resting on the floor still overlaps the trigger.
constexpr float kFloorDepth = 0.05f;

void BuildBackground(engine::Scene& scene, GameController& controller) {
  const float width = engine::art::BackgroundArt::kBaseWidth / kPixelsPerUnit;
  engine::GameObject& strips = scene.CreateObject("backgroundSpriteRenderes");
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& strip = scene.CreateObject("Background" + std::to_string(i), &strips);
    strip.GetTransform().SetPosition({i * width, 0.0f});
    auto& sprite = strip.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = ArtNames::kBuiltInBackgrounds[0];
    sprite.sortingOrder = -100;
    auto& scroll = strip.AddComponent<BackgroundScroll>();
    scroll.backgroundWidth = width;
    controller.backgroundSpriteRenderes.emplace_back(sprite);
  }
  // Day, sunset, night; then the ruins and town pictures, which arrive with
  // their asset bundles (empty until then).
  controller.backgroundSprites = {ArtNames::kBuiltInBackgrounds[0], ArtNames::kBuiltInBackgrounds[1],
                                  ArtNames::kBuiltInBackgrounds[2], "", ""};
}

void BuildPlane(engine::Scene& scene, GameController& controller) {
  engine::GameObject& plane = scene.CreateObject("player");
  plane.GetTransform().SetPosition({kPlaneX, 0.0f});
  auto& body = plane.AddComponent<engine::Rigidbody2D>();
  body.SetMass(kPlaneMass);
  body.SetGravityScale(kPlaneGravityScale);
  auto& circle = plane.AddComponent<engine::CircleCollider2D>();
  circle.radius = kPlaneRadius;
  circle.friction = 0.0f;
  plane.AddComponent<engine::AudioSource>();
  engine::GameObject& picture = scene.CreateObject("PlaneSprite", &plane);
  auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
  sprite.sortingOrder = 10;
  picture.AddComponent<engine::SpriteAnimation>(ArtNames::PlaneClip(0));
  auto& pilot = plane.AddComponent<PlayerController>();
  pilot.playerBody = &body;
  pilot.gameController = &controller;
  for (int skin = 0; skin < 3; ++skin) pilot.playerSkinAnimators[static_cast<size_t>(skin)] = ArtNames::PlaneClip(skin);
  controller.player = pilot;
}

void BuildObstacleTemplate(engine::Scene& scene, GameController& controller) {
  engine::GameObject& pair = scene.CreateTemplate("Obsticle");
  auto& body = pair.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  pair.AddComponent<ObsticleController>();
  pair.AddComponent<MoveLeft>();
  // The pillars are made before the gap, so a plane that touches a pillar
  // and the gap in one physics step hears about the pillar first.
  for (int half = 0; half < 2; ++half) {
    const bool top = half == 0;
    engine::GameObject& pillar = scene.CreateObject(top ? "Top" : "Bottom", &pair);
    pillar.SetTag("Obsticle");
    pillar.GetTransform().SetLocalPosition({0.0f, (top ? 1.0f : -1.0f) * (kGapHeight / 2 + kPillarHeight / 2)});
    auto& sprite = pillar.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = top ? ArtNames::kObstacleTop : ArtNames::kObstacleBottom;
    auto& box = pillar.AddComponent<engine::BoxCollider2D>();
    box.size = {kPillarWidth, kPillarHeight};
    box.isTrigger = true;
  }
  engine::GameObject& gap = scene.CreateObject("ScoreChecker", &pair);
  gap.SetTag("ScoreChecker");
  auto& gapBox = gap.AddComponent<engine::BoxCollider2D>();
  gapBox.size = {0.3f, kGapHeight};
  gapBox.isTrigger = true;
  controller.obsticleTemplate = &pair;
}

void BuildBounds(engine::Scene& scene, GameController& controller) {
  engine::GameObject& master = scene.CreateObject("obsticleMaster");
  controller.obsticleMaster = master;
  engine::GameObject& spawn = scene.CreateObject("obsticleSpawnPoint");
  spawn.GetTransform().SetPosition({kSpawnX, 0.0f});
  controller.obsticleSpawnPoint = spawn;

  // The ground ends every game: a trigger tagged like the pillars whose top
  // is the grass line of the strip drawn along the bottom.
  engine::GameObject& ground = scene.CreateObject(PlayerController::kGroundName);
  ground.SetTag("Obsticle");
  ground.GetTransform().SetPosition({0.0f, kGroundTop - 1.0f});
  auto& groundBox = ground.AddComponent<engine::BoxCollider2D>();
  groundBox.size = {60.0f, 2.0f};
  groundBox.isTrigger = true;
  // Under the trigger's top a solid floor, so a crashed plane comes to rest
  // on the grass instead of falling out of the picture.
  engine::GameObject& floor = scene.CreateObject("GroundFloor");
  floor.GetTransform().SetPosition({0.0f, kGroundTop - kFloorDepth - 1.0f});
  auto& floorBox = floor.AddComponent<engine::BoxCollider2D>();
  floorBox.size = {60.0f, 2.0f};
  floorBox.friction = 0.6f;
  const float tileWidth = engine::art::GroundArt::kBaseWidth / kPixelsPerUnit;
  const float tileHeight = engine::art::GroundArt::kBaseHeight / kPixelsPerUnit;
  const float tuft = engine::art::GroundArt::kTuftHeight / kPixelsPerUnit;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& tile = scene.CreateObject("GroundStrip" + std::to_string(i), &ground);
    // The picture's grass line (kTuftHeight below its top) lies on kGroundTop.
    tile.GetTransform().SetPosition({i * tileWidth, kGroundTop + tuft - tileHeight / 2});
    auto& sprite = tile.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = ArtNames::kGround;
    sprite.sortingOrder = 5;  // over the pillars' feet, under the plane
    auto& scroll = tile.AddComponent<GroundScroll>();
    scroll.tileWidth = tileWidth;
  }

  // The top of the screen holds the plane in: a solid, slippery ceiling.
  engine::GameObject& ceiling = scene.CreateObject("Ceiling");
  ceiling.GetTransform().SetPosition({0.0f, kCeilingBottom + 1.0f});
  auto& ceilingBox = ceiling.AddComponent<engine::BoxCollider2D>();
  ceilingBox.size = {60.0f, 2.0f};
  ceilingBox.friction = 0.0f;

  // Obstacles that scroll past the left edge end here.
  engine::GameObject& killZone = scene.CreateObject("DestroyObsticles");
  killZone.GetTransform().SetPosition({kKillZoneX, 0.0f});
  auto& killBox = killZone.AddComponent<engine::BoxCollider2D>();
  killBox.size = {1.0f, 40.0f};
  killBox.isTrigger = true;
  killZone.AddComponent<DestroyObsticles>();
}

void BuildMusic(engine::Scene& scene, GameController& controller) {
  engine::GameObject& object = scene.CreateObject("backgroundMusic");
  auto& music = object.AddComponent<engine::AudioSource>();
  music.clip = engine::audio::AudioClips::kMusic;
  music.loop = true;
  music.volume = 0.45f;
  controller.backgroundMusic = music;
}

}  // namespace

void BuildWorld(engine::Scene& scene, GameController& controller) {
  BuildBackground(scene, controller);
  BuildBounds(scene, controller);
  BuildObstacleTemplate(scene, controller);
  BuildPlane(scene, controller);
  BuildMusic(scene, controller);
}

}  // namespace skyhop::scene_parts
