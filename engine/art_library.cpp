/*
 * Finds a folder of PNG pictures, reads its JSON index into a name map, and decodes single
 * pictures from it on request. Install ties the steps together: DefaultDir picks the folder, Open
 * checks the index without touching a picture file, and the finished library becomes the store's
 * source. From then on a caller takes a density from TierFor, passes it to Load, and passes the
 * loaded image to NineSlice for borders in that image's pixels. The query methods rely on what
 * Open set up: checked names and non-empty, ascending density lists.
 */
#include "engine/art_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/data_paths.h"
#include "engine/log.h"
#include "engine/png_codec.h"

namespace engine {
namespace {

// An index is a few kilobytes; a picture file at most a few megabytes.
constexpr std::size_t kMaxIndexBytes = 1u << 20;
// Bounds the PNG file as read from disk (64 MiB), not the decoded pixels.
constexpr std::size_t kMaxPictureBytes = 64u << 20;
constexpr float kMaxDensity = 8.0f;

/// Names become file names: letters, digits, '_' and '-' only, so no entry
/// of an index can point outside its folder.
bool UsableName(std::string_view name) {
  // Open turns a missing or non-text name into an empty string, so the empty check refuses those
  // entries too.
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// The error_code overload makes an unreadable folder count as one without an index instead of
// throwing.
bool HasIndex(const std::filesystem::path& dir) {
  std::error_code error;
  return std::filesystem::is_regular_file(dir / ArtLibrary::kIndexFile, error);
}

}  // namespace

std::optional<std::filesystem::path> ArtLibrary::DefaultDir() {
  // A variable that is set but empty counts as unset and gives no warning.
  if (const char* env = std::getenv("SKYHOP_ART_DIR"); env && *env) {
    if (HasIndex(env)) return std::filesystem::path(env);
    Log::Warning(std::string("SKYHOP_ART_DIR (") + env + ") holds no " + kIndexFile + "; looking beside the program");
  }
  std::error_code error;
  // This link exists on Linux; where it cannot be read, the search ends with no folder.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  // Walks upwards from the executable: for /opt/g/bin/app it tries /opt/g/bin/art,
  // /opt/g/bin/share/skyhop/art, then /opt/g/art and so on. A nearer share folder therefore wins
  // over a farther art folder.
  for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (HasIndex(dir / "art")) return dir / "art";
    if (HasIndex(dir / "share" / "skyhop" / "art")) return dir / "share" / "skyhop" / "art";
    // The root is its own parent, so without this stop the loop would never end.
    if (dir == dir.parent_path()) break;
  }
  return std::nullopt;
}

std::string ArtLibrary::FileName(std::string_view name, float density) {
  char tag[32];
  // %g drops trailing zeros, so 1.0 gives "@1x.png" and 1.5 gives "@1.5x.png"; the files on disk
  // must be named the same way.
  std::snprintf(tag, sizeof tag, "@%gx.png", double(density));
  return std::string(name) + tag;
}

std::shared_ptr<const ArtLibrary> ArtLibrary::Open(const std::filesystem::path& dir, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<const ArtLibrary> {
    if (error) *error = why;
    return nullptr;
  };
  std::string text, reason;
  if (!DataPaths::ReadSmallFile(dir / kIndexFile, kMaxIndexBytes, text, reason)) {
    return fail((dir / kIndexFile).string() + ": " + reason);
  }
  // With exceptions off, broken JSON yields a discarded value, which the is_object test below
  // rejects.
  const nlohmann::json index = nlohmann::json::parse(text, nullptr, false);
  if (!index.is_object() || !index.contains("images") || !index["images"].is_array()) {
    return fail((dir / kIndexFile).string() + " is not an art index (no \"images\" list)");
  }
  auto library = std::make_shared<ArtLibrary>();
  library->dir_ = dir;
  if (auto ppu = index.find("referencePixelsPerUnit"); ppu != index.end() && ppu->is_number() && *ppu > 0) {
    library->referencePixelsPerUnit_ = ppu->get<float>();
  }
  for (const nlohmann::json& item : index["images"]) {
    const std::string name = item.is_object() && item.contains("name") && item["name"].is_string()
                                 ? item["name"].get<std::string>()
                                 : std::string();
    if (!UsableName(name)) {
      Log::Warning("Art index " + (dir / kIndexFile).string() + ": an entry with an unusable name is left out");
      continue;
    }
    Entry entry;
    if (auto d = item.find("densities"); d != item.end() && d->is_array()) {
      for (const nlohmann::json& v : *d) {
        // Bad values are dropped without a warning; the entry itself goes only when none is left.
        // [2, 0, 1, 9, 1] ends up as [1, 2].
        if (v.is_number() && v.get<float>() > 0 && v.get<float>() <= kMaxDensity) entry.densities.push_back(v.get<float>());
      }
    }
    // unique removes only neighbouring duplicates, so the sort must come first; TierFor also needs
    // the ascending order.
    std::sort(entry.densities.begin(), entry.densities.end());
    entry.densities.erase(std::unique(entry.densities.begin(), entry.densities.end()), entry.densities.end());
    if (entry.densities.empty()) {
      Log::Warning("Art index " + (dir / kIndexFile).string() + ": '" + name + "' has no density; left out");
      continue;
    }
    // Borders are read as left, top, right, bottom. Anything but four non-negative numbers leaves
    // the picture usable, just without borders.
    if (auto s = item.find("slices"); s != item.end() && s->is_array() && s->size() == 4 &&
                                      std::all_of(s->begin(), s->end(), [](const nlohmann::json& v) {
                                        return v.is_number() && v.get<float>() >= 0;
                                      })) {
      entry.slices = art::SliceBorders{(*s)[0].get<float>(), (*s)[1].get<float>(), (*s)[2].get<float>(),
                                       (*s)[3].get<float>()};
    }
    // When a name is repeated, the later entry replaces the earlier one.
    library->entries_[name] = std::move(entry);
  }
  return library;
}

bool ArtLibrary::Install(ImageStore& store) {
  // An existing source is kept, and no folder is searched for.
  if (store.HasSource()) return true;
  const std::optional<std::filesystem::path> dir = DefaultDir();
  if (!dir) {
    Log::Error(std::string("No art folder (art/") + kIndexFile +
               " beside the program or above it, or $SKYHOP_ART_DIR): the pictures are missing");
    return false;
  }
  std::string error;
  std::shared_ptr<const ArtLibrary> library = Open(*dir, &error);
  if (!library) {
    Log::Error("The art could not be read: " + error);
    return false;
  }
  store.SetSource(std::move(library));
  return true;
}

const std::vector<float>& ArtLibrary::Densities(std::string_view name) const {
  // Shared empty list, so that an unknown name can also be answered with a reference that stays
  // valid.
  static const std::vector<float> none;
  auto it = entries_.find(name);
  return it == entries_.end() ? none : it->second.densities;
}

bool ArtLibrary::Offers(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::vector<std::string> ArtLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

float ArtLibrary::TierFor(std::string_view name, float pixelDensity) const {
  const std::vector<float>& densities = Densities(name);
  if (densities.empty()) return 1.0f;
  // A hair of slack: a 1279-pixel-wide window still takes the 1x pictures.
  for (const float d : densities) {
    // For 1, 1.5 and 2, a need of 1.01 becomes 0.9999 and takes 1, a need of 1.2 takes 1.5, and a
    // need of 3 falls through to 2.
    if (d >= pixelDensity * 0.99f) return d;
  }
  return densities.back();
}

std::optional<RgbaImage> ArtLibrary::Load(std::string_view name, float tier) const {
  const std::vector<float>& densities = Densities(name);
  // Exact comparison: the tier must be a listed value, such as one from TierFor. Unknown names
  // have an empty list and stop here, before a path is built from them.
  if (std::find(densities.begin(), densities.end(), tier) == densities.end()) return std::nullopt;
  const std::filesystem::path file = dir_ / FileName(name, tier);
  std::string bytes, reason;
  if (!DataPaths::ReadSmallFile(file, kMaxPictureBytes, bytes, reason)) {
    Log::Warning("Art: '" + std::string(name) + "' cannot be read from " + file.string() + " (" + reason + ")");
    return std::nullopt;
  }
  std::string error;
  std::optional<RgbaImage> image = PngCodec::Decode(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &error);
  if (!image) {
    Log::Warning("Art: " + file.string() + " is not a picture (" + error + ")");
    return std::nullopt;
  }
  // Keeps the size in units equal at every density: at 72 reference pixels, a 1.5x picture gets
  // 108 pixels per unit.
  image->pixelsPerUnit = referencePixelsPerUnit_ * tier;
  return image;
}

std::optional<art::SliceBorders> ArtLibrary::NineSlice(std::string_view name, const RgbaImage& image) const {
  auto it = entries_.find(name);
  if (it == entries_.end() || !it->second.slices) return std::nullopt;
  // Recovers the density from the image: 108 / 72 = 1.5, so a border of 30 becomes 45 image
  // pixels.
  const float k = image.pixelsPerUnit > 0 ? image.pixelsPerUnit / referencePixelsPerUnit_ : 1.0f;
  const art::SliceBorders& b = *it->second.slices;
  return art::SliceBorders{b.left * k, b.top * k, b.right * k, b.bottom * k};
}

}  // namespace engine
