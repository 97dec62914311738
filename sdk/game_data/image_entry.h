#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orvex {

/// A named image of a shop tab or entry.
class ImageEntry {
 public:
  ImageEntry(std::optional<std::string> name, std::optional<std::string> imageUrl)
      : name(std::move(name)), imageUrl(std::move(imageUrl)) {}

  const std::optional<std::string>& Name() const { return name; }
  const std::optional<std::string>& ImageUrl() const { return imageUrl; }

 private:
  std::optional<std::string> name;
  std::optional<std::string> imageUrl;
};

}  // namespace orvex
