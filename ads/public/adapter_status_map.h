#pragma once
// AdapterStatusMap: adapter class name -> AdapterStatus, in the order the
// Java SDK listed the adapters. A value is absent when the Java map had no
// status object for its key.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/public/adapter_status.h"

namespace velmora::ads {

class AdapterStatusMap {
 public:
  using Entry = std::pair<std::string, std::optional<AdapterStatus>>;

  /// Adds `key`, or replaces its value keeping its place.
  void Add(std::string key, std::optional<AdapterStatus> status) {
    for (Entry& entry : entries_) {
      if (entry.first == key) {
        entry.second = std::move(status);
        return;
      }
    }
    entries_.emplace_back(std::move(key), std::move(status));
  }
  /// The entry of `key`, or null.
  const Entry* Find(std::string_view key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return &entry;
    }
    return nullptr;
  }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const AdapterStatusMap&, const AdapterStatusMap&) = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace velmora::ads
