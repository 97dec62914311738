/*
 * Keeps named images behind one mutex and hands them out as shared pointers to const data. Every
 * read and change of the map takes the lock, and each change also raises the revision counter.
 * AddEncoded decodes first and then goes through Add.
 */
#include "engine/image_store.h"

#include "engine/log.h"
#include "engine/png_codec.h"

namespace engine {

void ImageStore::Add(std::string name, RgbaImage image) {
  // Allocated before locking, so other threads wait only for the map update.
  auto shared = std::make_shared<const RgbaImage>(std::move(image));
  std::lock_guard lock(mutex_);
  images_[std::move(name)] = std::move(shared);
  ++revision_;
}

std::shared_ptr<const RgbaImage> ImageStore::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = images_.find(name);
  // The returned pointer keeps its image alive even after the name is replaced or removed.
  return it == images_.end() ? nullptr : it->second;
}

bool ImageStore::Has(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return images_.find(name) != images_.end();
}

bool ImageStore::Remove(std::string_view name) {
  std::lock_guard lock(mutex_);
  auto it = images_.find(name);
  if (it == images_.end()) return false;
  images_.erase(it);
  ++revision_;
  return true;
}

std::vector<std::string> ImageStore::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, image] : images_) out.push_back(name);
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
  // Add locks the non-recursive mutex itself, so it must be called without the lock held.
  Add(std::move(name), std::move(*image));
  return true;
}

}  // namespace engine
