/*
 * Keeps pictures by name and gets missing ones from an optional source when first asked for. Find
 * looks in images_ under mutex_, then loads under loadMutex_ and files the result in the same map,
 * noting its tier in loaded_. SetSource and SetPixelDensity use those notes to drop pictures of
 * the source and leave added ones alone. Code that needs both locks takes loadMutex_ first, as
 * mixed orders could deadlock. Apart from NineSlice, the source is called with a lock held, so
 * calling back into the store from there can deadlock.
 */
#include "engine/image_store.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/png_codec.h"

namespace engine {

void ImageStore::Add(std::string name, RgbaImage image) {
  auto shared = std::make_shared<const RgbaImage>(std::move(image));
  std::lock_guard lock(mutex_);
  // An added picture is the store's own from now on, whatever the source has.
  if (auto it = loaded_.find(name); it != loaded_.end()) loaded_.erase(it);
  images_[std::move(name)] = std::move(shared);
  ++revision_;
}

std::shared_ptr<const RgbaImage> ImageStore::Find(std::string_view name) const {
  std::shared_ptr<const ImageSource> source;
  float density = 1.0f;
  {
    std::lock_guard lock(mutex_);
    auto it = images_.find(name);
    // Looked up before failed_, so a picture added under a name that once failed to load is still
    // found.
    if (it != images_.end()) return it->second;
    if (!source_ || failed_.count(name) != 0 || !source_->Offers(name)) return nullptr;
    // Holding the old source keeps its address from being reused, so the comparison after the wait
    // reliably shows whether it was replaced.
    source = source_;
    density = density_;
  }
  // Decoding takes a while: other names stay readable meanwhile, and a second
  // asker of the same name waits for the first load instead of repeating it.
  std::lock_guard load(loadMutex_);
  {
    std::lock_guard lock(mutex_);
    // Whoever held loadMutex_ before us may have loaded this name, failed at it, or changed the
    // source or density, so all of it is checked again.
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    if (source != source_ || failed_.count(name) != 0) return nullptr;
    density = density_;
  }
  const float tier = source->TierFor(name, density);
  // mutex_ is free during the load, but loadMutex_ is still held, so neither source nor density
  // can change between choosing the tier and recording it.
  std::optional<RgbaImage> image = source->Load(name, tier);
  std::lock_guard lock(mutex_);
  if (!image) {
    failed_.emplace(name);
    return nullptr;
  }
  auto shared = std::make_shared<const RgbaImage>(std::move(*image));
  images_[std::string(name)] = shared;
  loaded_[std::string(name)] = tier;
  ++revision_;
  return shared;
}

bool ImageStore::Has(std::string_view name) const {
  std::lock_guard lock(mutex_);
  if (images_.find(name) != images_.end()) return true;
  return source_ && failed_.count(name) == 0 && source_->Offers(name);
}

bool ImageStore::Remove(std::string_view name) {
  std::lock_guard lock(mutex_);
  auto it = images_.find(name);
  if (it == images_.end()) return false;
  // A picture of the source leaves memory only: its name is not marked failed, so the next Find
  // loads it again.
  images_.erase(it);
  if (auto l = loaded_.find(name); l != loaded_.end()) loaded_.erase(l);
  ++revision_;
  return true;
}

std::vector<std::string> ImageStore::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, image] : images_) out.push_back(name);
  if (source_) {
    for (std::string& name : source_->Names()) {
      if (images_.find(name) == images_.end() && failed_.count(name) == 0) out.push_back(std::move(name));
    }
    std::sort(out.begin(), out.end());
  }
  return out;
}

std::size_t ImageStore::Count() const {
  std::lock_guard lock(mutex_);
  return images_.size();
}

uint64_t ImageStore::Revision() const {
  std::lock_guard lock(mutex_);
  return revision_;
}

bool ImageStore::AddEncoded(std::string name, const std::vector<uint8_t>& bytes) {
  std::string error;
  std::optional<RgbaImage> image = PngCodec::Decode(bytes, &error);
  if (!image) {
    Log::Warning("ImageStore: '" + name + "' is not an image (" + error + ")");
    return false;
  }
  Add(std::move(name), std::move(*image));
  return true;
}

void ImageStore::SetSource(std::shared_ptr<const ImageSource> source) {
  // Waits for a running load to end, so that its picture is already in loaded_ and is dropped with
  // the rest.
  std::lock_guard load(loadMutex_);
  std::lock_guard lock(mutex_);
  for (const auto& [name, tier] : loaded_) images_.erase(name);
  if (!loaded_.empty()) ++revision_;
  loaded_.clear();
  failed_.clear();
  source_ = std::move(source);
}

bool ImageStore::HasSource() const {
  std::lock_guard lock(mutex_);
  return source_ != nullptr;
}

void ImageStore::SetPixelDensity(float density) {
  // Written this way round to turn away NaN as well as zero and negative values.
  if (!(density > 0.0f)) return;
  std::lock_guard load(loadMutex_);
  std::lock_guard lock(mutex_);
  if (density == density_) return;
  density_ = density;
  if (!source_) return;
  bool dropped = false;
  for (auto it = loaded_.begin(); it != loaded_.end();) {
    // A picture loaded at tier 2 stays if the new density still gives 2, and goes if it gives 1.
    if (source_->TierFor(it->first, density) != it->second) {
      images_.erase(it->first);
      it = loaded_.erase(it);
      dropped = true;
    } else {
      ++it;
    }
  }
  if (dropped) ++revision_;
}

float ImageStore::PixelDensity() const {
  std::lock_guard lock(mutex_);
  return density_;
}

std::optional<art::SliceBorders> ImageStore::NineSlice(std::string_view name) const {
  std::shared_ptr<const RgbaImage> image;
  std::shared_ptr<const ImageSource> source;
  {
    std::lock_guard lock(mutex_);
    auto it = images_.find(name);
    if (it == images_.end() || !source_) return std::nullopt;
    image = it->second;
    source = source_;
  }
  return source->NineSlice(name, *image);
}

std::shared_ptr<const RgbaImage> ImageStore::ReleasePixels(std::string_view name,
                                                           const std::shared_ptr<const RgbaImage>& image) const {
  if (!image || image->pixels.empty()) return image;
  auto bare = std::make_shared<RgbaImage>();
  bare->width = image->width;
  bare->height = image->height;
  bare->pixelsPerUnit = image->pixelsPerUnit;
  std::lock_guard lock(mutex_);
  auto it = images_.find(name);
  // Compares pointers, not contents: if the name was replaced since the caller took `image`, the
  // new picture must keep its pixels.
  if (it == images_.end() || it->second != image) return image;
  it->second = bare;
  return bare;
}

}  // namespace engine
