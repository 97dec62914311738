#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

/// A currency of the catalogue. Read-only after construction; a catalogue
/// reload makes new objects, so one handed out earlier keeps its values.
class Currency {
 public:
  Currency(int32_t id, std::optional<std::string> name, int32_t type,
           std::optional<std::string> imageUrl, std::optional<std::string> displayName,
           std::optional<std::string> displayDescription, int32_t limit);

  int32_t Id() const { return id; }
  const std::optional<std::string>& Name() const { return name; }
  /// Server-configured kind; not interpreted by the client.
  int32_t Type() const { return type; }
  const std::optional<std::string>& DisplayName() const { return displayName; }
  const std::optional<std::string>& DisplayDescription() const { return displayDescription; }
  /// Configured upper limit of the balance.
  int32_t Limit() const { return limit; }

  /// Address of the currency's image.
  std::optional<std::string> imageUrl;

  /// True when `imageUrl` is neither absent nor empty.
  bool HasImage() const;
  /// Local path of the cached image (native "getImagePath"). When the image
  /// is not cached yet, requests its download (native "requestImage" with
  /// image type "currency") and returns absent; ask again after the
  /// image-loading message arrived. Each uncached call makes one request.
  std::optional<std::string> GetImagePath() const;

 private:
  int32_t id;
  std::optional<std::string> name;
  int32_t type;
  std::optional<std::string> displayName;
  std::optional<std::string> displayDescription;
  int32_t limit;
};

}  // namespace orvex
