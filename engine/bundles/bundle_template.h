#pragma once
// BundleTemplate: object templates described as data, as asset bundles carry
// them, built into scene templates like the ones scene code makes with
// UiFactory. One node:
//
//   {"name": "DayEntry0", "active": true, "tag": "Untagged",
//    "layout": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//               "position": [0, 0], "size": [100, 100]},
//    "panel":  {"color": "#1e2a44f0", "sprite": "", "cornerRadius": 16},
//    "image":  {"sprite": "DayImageCurrent", "color": "#ffffff", "preserveAspect": true},
//    "text":   {"text": "Day 1", "fontSize": 28, "color": "#ffffff",
//               "alignment": "MiddleCenter", "bold": false, "wrap": true},
//    "button": {"caption": "Collect", "color": "#2f8cf2", "sprite": "", "cornerRadius": 14,
//               "action": "CollectDailyBonusReward"},
//    "children": [ ...nodes... ]}
//
// Only "name" is required; every other member has the widget's default. A
// node with "layout" (or any widget) gets a RectTransform. "panel", "image",
// "text" and "button" add that widget; a button's "caption" becomes a child
// label "Text" (as UiFactory::CreateButton makes it) and its "action" a
// BundleAction. Colours are "#rrggbb" or "#rrggbbaa". Texts are shown as
// they are (never markup).
//
// Limits: 32 levels, 2000 nodes, names of 1 to 128 bytes, texts of at most
// 4096 bytes, finite numbers with sizes and positions within +-100000.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class Scene;

class BundleTemplate {
 public:
  /// Checks a whole tree; false with `error` naming the first problem.
  static bool Check(const nlohmann::json& root, std::string* error);
  /// Builds a checked tree as a template root of `scene`.
  static GameObject& Build(Scene& scene, const nlohmann::json& root);
};

}  // namespace engine
