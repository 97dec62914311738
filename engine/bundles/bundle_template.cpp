/*
 * Turns a JSON tree into scene objects in two passes. Check walks the tree with a Checker, which
 * stops at the first problem and keeps a message made of the node's path and the reason. Build
 * then walks the same tree with BuildInto, which creates objects and reads values with hardly any
 * type tests of its own. So Build must be given only a tree that Check has accepted, unchanged
 * since then: a missing name or a wrong type would not come back as an error text there.
 */
#include "engine/bundles/bundle_template.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/bundles/bundle_action.h"
#include "engine/bundles/bundle_archive.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

// The root is level 1, so a node at level 32 passes and its child fails. Node and BuildInto both
// recurse once per level, so this also bounds their stack use.
constexpr int kMaxDepth = 32;
// Counts the whole tree, not the children of one node.
constexpr int kMaxNodes = 2000;
constexpr std::size_t kMaxText = 4096;
constexpr double kMaxCoordinate = 100000.0;

using Json = nlohmann::json;

// State of one check. The node count runs on across the whole tree and is never reset, so each
// tree needs a fresh Checker.
struct Checker {
  int nodes = 0;
  std::string error;

  // Returns false so that a check can record its message and leave in one statement. Callers pass
  // that false straight up, which keeps the first message from being overwritten.
  bool Fail(const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
  }

  // The type test comes first because get<double>() throws on a value that is not a number. The
  // limit is inclusive and holds for both signs: with 100, -100 passes and 100.5 fails.
  bool Number(const Json& v, double limit) {
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= limit;
  }
  bool Pair(const Json& v, double limit) {
    return v.is_array() && v.size() == 2 && Number(v[0], limit) && Number(v[1], limit);
  }
  // Accepts '#' with six or eight hex digits, so the short form "#fff" fails. ParseColor relies on
  // this when it cuts the text into pairs of digits.
  static bool ColorText(const Json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (std::size_t i = 1; i < s.size(); ++i) {
      // The cast is needed because isxdigit is undefined for negative values, which bytes above
      // 127 are where char is signed.
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
  }
  bool ShortText(const Json& v, std::size_t limit) { return v.is_string() && v.get_ref<const std::string&>().size() <= limit; }

  /// Every member of `widget` is one of `allowed` with the right kind.
  bool Widget(const std::string& where, const Json& widget, const char* kind) {
    if (!widget.is_object()) return Fail(where, std::string("\"") + kind + "\" must be an object");
    for (const auto& [key, value] : widget.items()) {
      bool ok = true;
      // One list of members serves all four widget kinds; kind only words the messages. A new
      // member needs a branch here, or the last else rejects the whole tree. An empty sprite is
      // accepted before AssetNameIsSafe is asked.
      if (key == "color") ok = ColorText(value);
      else if (key == "sprite") ok = value.is_string() && (value.get_ref<const std::string&>().empty() || AssetNameIsSafe(value.get_ref<const std::string&>()));
      else if (key == "cornerRadius" || key == "fontSize") ok = Number(value, 1000) && value.get<double>() >= 0;
      else if (key == "preserveAspect" || key == "bold" || key == "wrap") ok = value.is_boolean();
      else if (key == "text" || key == "caption") ok = ShortText(value, kMaxText);
      else if (key == "action") ok = value.is_string() && AssetNameIsSafe(value.get_ref<const std::string&>());
      else if (key == "alignment") ok = value.is_string();
      else return Fail(where, std::string("unknown member \"") + key + "\" in \"" + kind + "\"");
      if (!ok) return Fail(where, std::string("bad value of \"") + key + "\" in \"" + kind + "\"");
    }
    return true;
  }

  // Checks one node and then, through "children", everything below it. parentPath holds the names
  // down to the parent joined by '/', so a message can point at a node such as Root/List/Item.
  // Problems found before the node's own name is known are reported on the parent.
  bool Node(const Json& node, int depth, const std::string& parentPath) {
    if (depth > kMaxDepth) return Fail(parentPath, "deeper than " + std::to_string(kMaxDepth) + " levels");
    // Counted before the node's content is looked at: the 2000th node passes and the 2001st ends
    // the check.
    if (++nodes > kMaxNodes) return Fail(parentPath, "more than " + std::to_string(kMaxNodes) + " objects");
    if (!node.is_object()) return Fail(parentPath, "an object node must be a JSON object");
    auto name = node.find("name");
    // The order matters: the iterator must be valid before it is read, and get_ref throws unless
    // the value is a string.
    if (name == node.end() || !name->is_string() || !AssetNameIsSafe(name->get_ref<const std::string&>())) {
      return Fail(parentPath, "an object needs a \"name\" of 1 to 128 characters without '/'");
    }
    const std::string where = parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    for (const auto& [key, value] : node.items()) {
      if (key == "name") continue;
      if (key == "active") {
        if (!value.is_boolean()) return Fail(where, "\"active\" must be true or false");
      } else if (key == "tag") {
        if (!value.is_string() || !AssetNameIsSafe(value.get_ref<const std::string&>())) return Fail(where, "bad \"tag\"");
      } else if (key == "layout") {
        if (!value.is_object()) return Fail(where, "\"layout\" must be an object");
        for (const auto& [lk, lv] : value.items()) {
          // Positions and sizes may reach kMaxCoordinate, anchors and pivots only 100, so [0, 150]
          // passes as "position" but fails as "pivot". An unknown key gets 100 as well, but is
          // rejected before the limit is used.
          const double limit = (lk == "position" || lk == "size") ? kMaxCoordinate : 100.0;
          if (lk != "anchorMin" && lk != "anchorMax" && lk != "pivot" && lk != "position" && lk != "size") {
            return Fail(where, "unknown member \"" + lk + "\" in \"layout\"");
          }
          if (!Pair(lv, limit)) return Fail(where, "\"" + lk + "\" must be two numbers");
        }
      } else if (key == "panel" || key == "image" || key == "text" || key == "button") {
        // Widget has already recorded its message, so this only passes the failure on.
        if (!Widget(where, value, key.c_str())) return false;
      } else if (key == "children") {
        if (!value.is_array()) return Fail(where, "\"children\" must be an array");
        for (const Json& child : value) {
          if (!Node(child, depth + 1, where)) return false;
        }
      } else {
        return Fail(where, "unknown member \"" + key + "\"");
      }
    }
    return true;
  }
};

// Reads two hex digits at each offset: "#2f8cf2" gives 47, 140 and 242, and alpha 255 because
// there is no fourth pair. Callers pass a null value for an absent colour, which is not a string
// and so gives the fallback.
Color ParseColor(const Json& v, Color fallback) {
  if (!v.is_string()) return fallback;
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() != 7 && s.size() != 9) return fallback;
  auto byte = [&](std::size_t at) { return static_cast<uint8_t>(std::strtoul(s.substr(at, 2).c_str(), nullptr, 16)); };
  return Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
}

// Indexes the array without testing it; Checker::Pair has made sure that there are two numbers.
Vector2 ParsePair(const Json& node, const char* key, Vector2 fallback) {
  auto it = node.find(key);
  if (it == node.end()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Reads an optional member. Callers mostly pass the widget's current field as the fallback, so an
// absent member leaves the default untouched. get<T>() throws on a type that does not fit, which
// Check rules out.
template <class T>
T Value(const Json& node, const char* key, T fallback) {
  auto it = node.find(key);
  return it == node.end() ? fallback : it->get<T>();
}

TextAlignment ParseAlignment(const Json& node, TextAlignment fallback) {
  static constexpr std::pair<std::string_view, TextAlignment> kNames[] = {
      {"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
      {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
      {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
      {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
      {"LowerRight", TextAlignment::LowerRight}};
  auto it = node.find("alignment");
  if (it == node.end()) return fallback;
  for (const auto& [name, value] : kNames) {
    if (name == it->get_ref<const std::string&>()) return value;
  }
  // Check asks only for a string, so an unlisted or differently cased name ends here with the
  // fallback instead of an error.
  return fallback;
}

// Serves both a "text" node and the label made for a button caption. An absent text becomes empty,
// while the other fields keep the values the component started with.
void ApplyLabel(TextLabel& label, const Json& text) {
  label.text = Value<std::string>(text, "text", "");
  label.fontSize = Value<float>(text, "fontSize", label.fontSize);
  label.color = ParseColor(text.value("color", Json()), label.color);
  label.alignment = ParseAlignment(text, label.alignment);
  label.bold = Value<bool>(text, "bold", label.bold);
  label.wrap = Value<bool>(text, "wrap", label.wrap);
}

// Fills an object that already has its name and parent: the tag first, then components, then
// children by recursion. The name is not read here because whoever creates the object has set it.
void BuildInto(GameObject& object, const Json& node) {
  Scene& scene = object.GetScene();
  if (auto tag = node.find("tag"); tag != node.end()) object.SetTag(tag->get<std::string>());
  const bool isWidget = node.contains("layout") || node.contains("panel") || node.contains("image") ||
                        node.contains("text") || node.contains("button");
  // The RectTransform is added once and before the widgets, also when a widget comes without a
  // "layout".
  if (isWidget) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    // An absent layout becomes an empty object, so every ParsePair below falls back to the
    // component's own value.
    const Json layout = node.value("layout", Json::object());
    rect.anchorMin = ParsePair(layout, "anchorMin", rect.anchorMin);
    rect.anchorMax = ParsePair(layout, "anchorMax", rect.anchorMax);
    rect.pivot = ParsePair(layout, "pivot", rect.pivot);
    rect.anchoredPosition = ParsePair(layout, "position", rect.anchoredPosition);
    rect.sizeDelta = ParsePair(layout, "size", rect.sizeDelta);
  }
  if (auto it = node.find("panel"); it != node.end()) {
    Panel& panel = object.AddComponent<Panel>();
    panel.color = ParseColor(it->value("color", Json()), panel.color);
    panel.sprite = Value<std::string>(*it, "sprite", "");
    panel.cornerRadius = Value<float>(*it, "cornerRadius", panel.cornerRadius);
  }
  if (auto it = node.find("image"); it != node.end()) {
    Image& image = object.AddComponent<Image>();
    image.sprite = Value<std::string>(*it, "sprite", "");
    image.color = ParseColor(it->value("color", Json()), image.color);
    image.preserveAspect = Value<bool>(*it, "preserveAspect", image.preserveAspect);
  }
  if (auto it = node.find("text"); it != node.end()) ApplyLabel(object.AddComponent<TextLabel>(), *it);
  if (auto it = node.find("button"); it != node.end()) {
    Button& button = object.AddComponent<Button>();
    button.color = ParseColor(it->value("color", Json()), button.color);
    button.sprite = Value<std::string>(*it, "sprite", "");
    button.cornerRadius = Value<float>(*it, "cornerRadius", button.cornerRadius);
    if (auto action = it->find("action"); action != it->end()) {
      object.AddComponent<BundleAction>().action = action->get<std::string>();
    }
    // An absent or empty caption creates no child object at all.
    if (auto caption = it->find("caption"); caption != it->end() && !caption->get_ref<const std::string&>().empty()) {
      GameObject& label = scene.CreateObject("Text", &object);
      RectTransform::Of(label).Stretch(6);
      // Builds a small text object so that ApplyLabel can be reused. Only caption, size and
      // boldness carry over; the button's "color" tints the button itself, and the label keeps its
      // default colour, alignment and wrapping.
      Json text = Json::object();
      text["text"] = *caption;
      if (auto size = it->find("fontSize"); size != it->end()) text["fontSize"] = *size;
      if (auto bold = it->find("bold"); bold != it->end()) text["bold"] = *bold;
      ApplyLabel(label.AddComponent<TextLabel>(), text);
    }
  }
  if (auto children = node.find("children"); children != node.end()) {
    for (const Json& child : *children) {
      // The child is created under its parent before it is filled. Its name is read without a
      // test, since Node has required one for every object.
      GameObject& made = scene.CreateObject(child["name"].get<std::string>(), &object);
      BuildInto(made, child);
    }
  }
  // Last, so a node that starts hidden does not hide its children while they are built.
  if (!Value<bool>(node, "active", true)) object.SetActive(false);
}

}  // namespace

// Starts at level 1 with an empty path, which marks the root. The error text is written only on
// failure, and a null pointer is allowed when the caller needs just the answer.
bool BundleTemplate::Check(const Json& root, std::string* error) {
  Checker checker;
  if (checker.Node(root, 1, "")) return true;
  if (error) *error = checker.error;
  return false;
}

// Only the root comes from CreateTemplate; everything below it is made with CreateObject as its
// descendant.
GameObject& BundleTemplate::Build(Scene& scene, const Json& root) {
  GameObject& object = scene.CreateTemplate(root["name"].get<std::string>());
  BuildInto(object, root);
  return object;
}

}  // namespace engine
