/*
 * Turns the bytes of a bundle archive into pictures, animation clips and object templates, and
 * loads them into an app. FromBytes opens the archive, checks the manifest and then works through
 * its three lists; a fault in the archive or manifest fails the whole bundle, while a bad entry is
 * refused, counted and skipped. What passes is kept in Content, in manifest order. Nothing reaches
 * an app until LoadAllAssets or LoadTemplate is called, and a template remembers the object last
 * built from it so that a repeated load can return it.
 */
#include "engine/bundles/bundle.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/bundles/bundle_archive.h"
#include "engine/bundles/bundle_template.h"
#include "engine/json_depth.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/png_codec.h"

namespace engine {

using Json = nlohmann::json;

// Repeated names are not rejected when the lists are filled; the lookups by name return the first
// match.
struct Bundle::Content {
  std::vector<std::pair<std::string, RgbaImage>> pictures;
  std::vector<SpriteAnimationClip> animations;
  struct Template {
    std::string name;
    // Kept after building, so the template can be built again for another app or once its object
    // is gone.
    Json tree;
    Ref<GameObject> built;
    // Only compared with the app passed to LoadTemplate, never dereferenced.
    App* builtIn = nullptr;
  };
  std::vector<Template> templates;
};

namespace {

constexpr const char* kManifest = "manifest.json";

/// Reads the list `key` of the manifest; each entry is an object.
const Json& List(const Json& manifest, const char* key) {
  // Static, so the returned reference outlives the call. A missing key or a value that is not a
  // list reads as an empty list, which makes each of the three lists optional.
  static const Json kEmpty = Json::array();
  auto it = manifest.find(key);
  return it != manifest.end() && it->is_array() ? *it : kEmpty;
}

std::string Describe(const Json& entry) {
  // Output is pure ASCII and invalid UTF-8 is replaced rather than thrown on, so the cut at 160
  // bytes below cannot split a character.
  std::string text = entry.dump(-1, ' ', true, Json::error_handler_t::replace);
  if (text.size() > 160) text = text.substr(0, 160) + "...";
  return text;
}

}  // namespace

// The constructor and destructor are defined here because unique_ptr needs the complete Content
// type to delete it.
Bundle::Bundle() : content_(std::make_unique<Content>()) {}
Bundle::~Bundle() = default;

std::shared_ptr<Bundle> Bundle::FromBytes(std::vector<uint8_t> bytes, const BundleLimits& limits, std::string* error,
                                          std::vector<std::string>* warnings) {
  auto fail = [&](std::string text) -> std::shared_ptr<Bundle> {
    if (error) *error = std::move(text);
    return nullptr;
  };
  if (bytes.size() > limits.maxBundleBytes) {
    return fail("the bundle is larger than the limit of " + std::to_string(limits.maxBundleBytes) + " bytes");
  }
  std::string why;
  std::unique_ptr<BundleArchive> archive = BundleArchive::Open(std::move(bytes), &why);
  if (!archive) return fail(why);
  // The manifest has its own cap of 1 MiB, whatever the limits say.
  std::optional<std::vector<uint8_t>> manifestBytes = archive->Read(kManifest, 1024 * 1024, &why);
  if (!manifestBytes) return fail("no usable manifest: " + why);
  // Checked before parsing: a refused entry is described in the log, and
  // describing a value recurses once per level of its nesting.
  if (!JsonDepthWithin({reinterpret_cast<const char*>(manifestBytes->data()), manifestBytes->size()})) {
    return fail("the manifest nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  Json manifest = Json::parse(manifestBytes->begin(), manifestBytes->end(), nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) return fail("the manifest is not a JSON object");
  if (manifest.value("format", std::string()) != "skyhop-bundle") return fail("the manifest's format is not \"skyhop-bundle\"");
  // The integer test comes before the conversion, so "1" as text and 1.0 are both refused.
  if (!manifest.contains("version") || !manifest["version"].is_number_integer() || manifest["version"].get<int64_t>() != 1) {
    return fail("the manifest's version is not 1");
  }

  std::shared_ptr<Bundle> bundle(new Bundle());
  // The name is optional: a missing or unsafe one leaves it empty and does not fail the bundle.
  if (auto name = manifest.find("name"); name != manifest.end() && name->is_string() && AssetNameIsSafe(name->get_ref<const std::string&>())) {
    bundle->name_ = name->get<std::string>();
  }
  const std::string label = bundle->name_.empty() ? std::string("a bundle") : "bundle \"" + bundle->name_ + "\"";
  // The manifest's own size counts towards the unpacked total.
  std::size_t unpacked = manifestBytes->size();
  auto refuse = [&](const char* kind, const Json& entry, const std::string& reason) {
    ++bundle->refused_;
    std::string line = "Bundle: " + label + ": " + kind + " entry " + Describe(entry) + " refused: " + reason;
    // Lines go either to the caller's list or to the log, not both; the refused count rises in
    // both cases.
    if (warnings != nullptr) {
      warnings->push_back(std::move(line));
    } else {
      Log::Warning(line);
    }
  };
  // Reads one entry's file, counting it against the unpacked total.
  auto readEntry = [&](const std::string& path, std::string* reason) -> std::optional<std::vector<uint8_t>> {
    // Testing first keeps the unsigned subtraction from wrapping around. With a total limit of
    // 100, 70 already used and an entry limit of 50, the next read may take 30.
    const std::size_t left = unpacked >= limits.maxUnpackedBytes ? 0 : limits.maxUnpackedBytes - unpacked;
    std::optional<std::vector<uint8_t>> data = archive->Read(path, std::min(limits.maxEntryBytes, left), reason);
    // Bytes count as soon as they are read, even if the entry is refused afterwards.
    if (data) unpacked += data->size();
    return data;
  };
  auto nameOf = [](const Json& entry, const char* key) -> std::optional<std::string> {
    if (!entry.is_object()) return std::nullopt;
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };

  std::size_t count = 0;
  for (const Json& entry : List(manifest, "pictures")) {
    // Refused entries use up the limit too. The loop goes on past it so that each surplus entry is
    // reported; the count starts again for each list.
    if (++count > limits.maxEntries) { refuse("picture", entry, "too many entries"); continue; }
    std::optional<std::string> name = nameOf(entry, "name");
    std::optional<std::string> path = nameOf(entry, "path");
    if (!name || !AssetNameIsSafe(*name)) { refuse("picture", entry, "its name is missing or unsafe"); continue; }
    if (!path || !EntryPathIsSafe(*path)) { refuse("picture", entry, "its path leaves the bundle or is not a plain relative path"); continue; }
    std::optional<std::vector<uint8_t>> data = readEntry(*path, &why);
    if (!data) { refuse("picture", entry, why); continue; }
    // The size is read from the header first: a few hundred bytes can
    // declare a picture that takes gigabytes to decode.
    auto tooLarge = [&](int w, int h) { return w > limits.maxPictureSide || h > limits.maxPictureSide; };
    const std::string tooLargeReason = "larger than " + std::to_string(limits.maxPictureSide) + " pixels a side";
    // If the header gives no size, Decode below decides and supplies the reason.
    if (auto size = PngCodec::Size(*data); size && tooLarge(size->first, size->second)) {
      refuse("picture", entry, tooLargeReason);
      continue;
    }
    std::optional<RgbaImage> image = PngCodec::Decode(*data, &why);
    if (!image) { refuse("picture", entry, "not a picture: " + why); continue; }
    // Checked again on the decoded size, which also covers pictures whose header gave none.
    if (tooLarge(image->width, image->height)) {
      refuse("picture", entry, tooLargeReason);
      continue;
    }
    // An unusable value is ignored and the picture keeps the scale it was decoded with.
    if (auto ppu = entry.find("pixelsPerUnit"); ppu != entry.end() && ppu->is_number() &&
                                                std::isfinite(ppu->get<double>()) && ppu->get<double>() > 0) {
      image->pixelsPerUnit = ppu->get<float>();
    }
    bundle->content_->pictures.emplace_back(std::move(*name), std::move(*image));
  }

  count = 0;
  for (const Json& entry : List(manifest, "animations")) {
    if (++count > limits.maxEntries) { refuse("animation", entry, "too many entries"); continue; }
    std::optional<std::string> name = nameOf(entry, "name");
    if (!name || !AssetNameIsSafe(*name)) { refuse("animation", entry, "its name is missing or unsafe"); continue; }
    auto frames = entry.find("frames");
    // The tests run left to right, so the iterator is not dereferenced when the key is missing.
    bool framesOk = frames != entry.end() && frames->is_array() && !frames->empty() && frames->size() <= 1000;
    SpriteAnimationClip clip;
    clip.name = *name;
    if (framesOk) {
      for (const Json& frame : *frames) {
        // Frame names are checked for form only, not against the bundle's pictures. One bad name
        // refuses the whole clip.
        if (!frame.is_string() || !AssetNameIsSafe(frame.get_ref<const std::string&>())) { framesOk = false; break; }
        clip.frames.push_back(frame.get<std::string>());
      }
    }
    if (!framesOk) { refuse("animation", entry, "\"frames\" must be 1 to 1000 picture names"); continue; }
    // A missing rate keeps the clip's default, but a bad one refuses the clip; a "loop" that is
    // not a boolean is merely ignored.
    if (auto fps = entry.find("framesPerSecond"); fps != entry.end()) {
      if (!fps->is_number() || !std::isfinite(fps->get<double>()) || fps->get<double>() <= 0 || fps->get<double>() > 1000) {
        refuse("animation", entry, "\"framesPerSecond\" must be above 0 and at most 1000");
        continue;
      }
      clip.framesPerSecond = fps->get<float>();
    }
    if (auto loop = entry.find("loop"); loop != entry.end() && loop->is_boolean()) clip.loop = loop->get<bool>();
    bundle->content_->animations.push_back(std::move(clip));
  }

  count = 0;
  for (const Json& entry : List(manifest, "templates")) {
    if (++count > limits.maxEntries) { refuse("template", entry, "too many entries"); continue; }
    std::optional<std::string> name = nameOf(entry, "name");
    std::optional<std::string> path = nameOf(entry, "path");
    if (!name || !AssetNameIsSafe(*name)) { refuse("template", entry, "its name is missing or unsafe"); continue; }
    if (!path || !EntryPathIsSafe(*path)) { refuse("template", entry, "its path leaves the bundle or is not a plain relative path"); continue; }
    std::optional<std::vector<uint8_t>> data = readEntry(*path, &why);
    if (!data) { refuse("template", entry, why); continue; }
    // Measured on the raw bytes, so a file that nests too deeply is turned down before a tree is
    // built from it.
    if (!JsonDepthWithin({reinterpret_cast<const char*>(data->data()), data->size()})) {
      refuse("template", entry, "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      continue;
    }
    Json tree = Json::parse(data->begin(), data->end(), nullptr, false);
    if (tree.is_discarded()) { refuse("template", entry, "not JSON"); continue; }
    // Runs before the name is overwritten, so it judges the tree as the file has it.
    if (!BundleTemplate::Check(tree, &why)) { refuse("template", entry, why); continue; }
    // The template is known by its manifest name; the tree's root takes it.
    tree["name"] = *name;
    // The empty reference and null app mark the template as not built yet.
    bundle->content_->templates.push_back({std::move(*name), std::move(tree), {}, nullptr});
  }
  return bundle;
}

std::vector<std::string> Bundle::PictureNames() const {
  std::vector<std::string> names;
  for (const auto& [name, image] : content_->pictures) names.push_back(name);
  return names;
}

// The pointer leads into the bundle's own list, so it must not be used after the bundle is gone;
// null means an unknown name.
const RgbaImage* Bundle::Picture(std::string_view name) const {
  for (const auto& [n, image] : content_->pictures) {
    if (n == name) return &image;
  }
  return nullptr;
}

std::vector<std::string> Bundle::AnimationNames() const {
  std::vector<std::string> names;
  for (const SpriteAnimationClip& clip : content_->animations) names.push_back(clip.name);
  return names;
}

// Returns a copy, so the caller may change the clip or keep it longer than the bundle.
std::optional<SpriteAnimationClip> Bundle::Animation(std::string_view name) const {
  for (const SpriteAnimationClip& clip : content_->animations) {
    if (clip.name == name) return clip;
  }
  return std::nullopt;
}

std::vector<std::string> Bundle::TemplateNames() const {
  std::vector<std::string> names;
  for (const Content::Template& t : content_->templates) names.push_back(t.name);
  return names;
}

void Bundle::LoadAllAssets(App& app) {
  // Pictures go in before templates, so they are already in the store when objects are built.
  // Animations are not handed over here; callers fetch them with Animation.
  for (const auto& [name, image] : content_->pictures) app.GetImages().Add(name, image);
  for (const Content::Template& t : content_->templates) LoadTemplate(app, t.name);
}

GameObject* Bundle::LoadTemplate(App& app, std::string_view name) {
  for (Content::Template& t : content_->templates) {
    if (t.name != name) continue;
    // Reuse needs the same app and an object that is still there. Only the last build is
    // remembered: loading for app A, then B, then A again builds a second object in A.
    if (t.builtIn == &app && t.built) return t.built.Get();
    GameObject& built = BundleTemplate::Build(app.GetScene(), t.tree);
    t.built = Ref<GameObject>(built);
    t.builtIn = &app;
    return &built;
  }
  return nullptr;
}

}  // namespace engine
