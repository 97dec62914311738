/*
 * Copies the stored high score into the label on the same object, blanking it when the score is
 * zero or less.
 */
#include "game/best_score_label.h"

#include <string>

#include "engine/app.h"
#include "engine/ui/text_label.h"
#include "game/prefs_keys.h"

namespace skyhop {

void BestScoreLabel::Refresh() {
  auto* label = GetComponent<engine::TextLabel>();
  if (label == nullptr) return;
  const int best = GetApp().GetPrefs().GetInt(prefs::kHighScore, 0);
  label->text = best > 0 ? "Best: " + std::to_string(best) : std::string();
}

}  // namespace skyhop
