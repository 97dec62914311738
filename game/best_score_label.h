#pragma once
// BestScoreLabel: keeps its TextLabel showing the stored high score
// ("Best: 12"), or nothing before the first scored game.

#include "engine/component.h"

namespace skyhop {

class BestScoreLabel : public engine::Component {
 public:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace skyhop
