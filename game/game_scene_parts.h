#pragma once
// The two halves of the scene builder (world and panels) and what they hand
// to each other. Internal to game_scene*.cpp.

#include "engine/object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace skyhop {

class GameController;

namespace scene_parts {

/// World layout, world units (the camera shows 17.78 x 10 around the origin).
inline constexpr float kPlaneX = -4.0f;
inline constexpr float kGapHeight = 3.3f;
inline constexpr float kSpawnX = 10.5f;
/// The bottom strip of the screen is the banner advert's (320 x 50 reference
/// pixels in a 60-pixel frame); the ground lies on it, so the play area ends
/// above the banner and nothing the player must see or reach lies under it.
inline constexpr float kBannerStripPixels = 60.0f;
inline constexpr float kGroundTop = -5.0f + kBannerStripPixels / 72.0f;
inline constexpr float kCeilingBottom = 5.0f;
inline constexpr float kKillZoneX = -12.5f;

/// Builds the world objects and sets the controller's world fields. The
/// controller's object is inactive (it wakes once everything is wired).
void BuildWorld(engine::Scene& scene, GameController& controller);
/// Builds the panels, buttons and labels and sets the controller's UI fields.
void BuildPanels(engine::Scene& scene, GameController& controller);
/// Builds the account panel on the start panel and the login status notice
/// on `root`, and sets the controller's account fields.
void BuildAccountPanel(engine::GameObject& root, engine::GameObject& startPanel, GameController& controller);

}  // namespace scene_parts
}  // namespace skyhop
