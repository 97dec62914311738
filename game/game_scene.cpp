#include "game/game_scene.h"

#include "engine/app.h"
#include "engine/art_library.h"
#include "engine/color.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "game/game_controller.h"
#include "game/game_scene_parts.h"
#include "sdk/core/orvex.h"

namespace skyhop {

namespace {
constexpr const char* kControllerName = "GameController";
/// Gravity, metres per second squared.
constexpr engine::Vector2 kGravity{0.0f, -9.81f};
}  // namespace

void GameScene::Install(engine::App& app) {
  engine::ArtLibrary::Install(app.GetImages());
  engine::PhysicsWorld::Of(app).SetGravity(kGravity);
  app.GetCamera().background = engine::Color::FromBytes(143, 211, 247);
  app.RegisterScene(kName, [](engine::Scene& scene) { Build(scene); });
  app.LoadScene(kName);
}

void GameScene::Build(engine::Scene& scene) {
  // The SDK receiver first: it wakes and starts the SDK (environment, plugin
  // information, then the consent step) with every designer setting at its
  // default.
  engine::GameObject& receiver = scene.CreateObject(orvex::Orvex::ReceiverObjectName);
  receiver.AddComponent<orvex::Orvex>();

  // The controller wakes last, when every object it refers to exists.
  engine::GameObject& object = scene.CreateObject(kControllerName);
  object.SetActive(false);
  GameController& controller = object.AddComponent<GameController>();
  scene_parts::BuildWorld(scene, controller);
  scene_parts::BuildPanels(scene, controller);
  object.SetActive(true);
}

GameController* GameScene::Controller(engine::Scene& scene) {
  engine::GameObject* object = scene.Find(kControllerName);
  return object != nullptr ? object->GetComponent<GameController>() : nullptr;
}

}  // namespace skyhop
