#pragma once
// The demo game scene the engine benchmarks run: the plane's body with
// gravity and taps, ten obstacle pairs moving left with their pillar and gap
// triggers, a kill zone, two scrolling backdrop strips, an animated plane
// sprite and a few UI widgets, settled for 120 frames.

#include <memory>

#include "engine/component.h"
#include "engine/headless_app.h"

namespace bench {

// Taps every 20 frames and counts gaps and hits, like the plane.
struct Pilot : engine::Component {
  int frames = 0;
  int score = 0;
  int hits = 0;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

std::unique_ptr<engine::HeadlessApp> MakeRunningGame();

}  // namespace bench
