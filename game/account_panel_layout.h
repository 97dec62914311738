#pragma once
// AccountPanelLayout: stacks the account panel's rows so that no gap is left
// where a row's controls are all hidden (a player logged in with the account
// service sees no social-login row), and fits the panel's backing to them.
// A row shows when any of its objects is active; its objects keep their x
// and get the row's y. Runs every frame; cheap (a handful of rects).

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace skyhop {

class AccountPanelLayout : public engine::Component {
 public:
  struct Row {
    std::vector<engine::Ref<engine::GameObject>> objects;
    float height = 0.0f;
  };
  /// Rows from the top; the first starts `top` below the panel's top edge,
  /// each next one `gap` below the last shown one.
  std::vector<Row> rows;
  float top = 0.0f;
  float gap = 0.0f;
  float bottomInset = 0.0f;

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  /// Lays the rows out now.
  void Refresh();
};

}  // namespace skyhop
