#pragma once
// IndexedList<T>: an ordered list of shared objects with first-match lookups
// by id and by name that do not scan.
//
// The lists of the catalogue and of the inventory keep every entry in
// document order, duplicates included, and a lookup must return the first
// entry with that id or name. The index remembers, per id and per name, the
// position of the first entry; it is built on the first lookup after the
// contents changed (small lists are scanned instead), so loading a document
// pays nothing for it. Names are indexed as views into the objects'
// own names, which stay put because the objects are immutable and shared.
//
// T needs `int32_t Id() const` and `const std::optional<std::string>& Name() const`.
// Not thread-safe (the lazy index is built inside const lookups): main
// thread only, like everything that reads the mirrors.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvex {

template <class T>
class IndexedList {
 public:
  using Values = std::vector<std::shared_ptr<T>>;
  using value_type = std::shared_ptr<T>;
  using const_iterator = typename Values::const_iterator;
  using iterator = const_iterator;
  using size_type = std::size_t;

  /// How an absent name is matched by `FindByName`.
  enum class NullName {
    NeverMatches,   // the catalogue: an entry without a name never matches
    MatchesAbsent,  // the wallet and inventory: an absent argument matches it
  };

  IndexedList() = default;
  explicit IndexedList(Values values) : values_(std::move(values)) {}
  IndexedList(const IndexedList& other) : values_(other.values_) {}
  IndexedList& operator=(const IndexedList& other) {
    if (this != &other) Assign(other.values_);
    return *this;
  }
  IndexedList(IndexedList&& other) noexcept
      : values_(std::move(other.values_)), index_(std::move(other.index_)) {}
  IndexedList& operator=(IndexedList&& other) noexcept {
    values_ = std::move(other.values_);
    index_ = std::move(other.index_);
    ++generation_;
    return *this;
  }

  /// Replaces the whole contents (the index is rebuilt on the next lookup).
  void Assign(Values values) {
    values_ = std::move(values);
    index_.reset();
    ++generation_;
  }
  void Clear() { Assign({}); }
  /// Changes on every `Assign`, so holders of derived caches can tell.
  uint64_t Generation() const { return generation_; }

  const Values& values() const { return values_; }
  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }
  size_type size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  const std::shared_ptr<T>& operator[](size_type i) const { return values_[i]; }
  const std::shared_ptr<T>& at(size_type i) const { return values_.at(i); }
  const std::shared_ptr<T>& front() const { return values_.front(); }
  const std::shared_ptr<T>& back() const { return values_.back(); }

  /// The first entry whose `Id()` equals `id`, or null.
  std::shared_ptr<T> FindById(int32_t id) const {
    if (values_.size() < kScanLimit) {
      for (const auto& v : values_)
        if (v && v->Id() == id) return v;
      return nullptr;
    }
    const Index& index = GetIndex();
    auto found = index.byId.find(id);
    return found == index.byId.end() ? nullptr : values_[found->second];
  }

  /// The first entry whose `Name()` equals `name` exactly (ordinal,
  /// case-sensitive), or null. See `NullName` for absent names.
  std::shared_ptr<T> FindByName(const std::optional<std::string>& name, NullName nulls) const {
    if (!name && nulls == NullName::NeverMatches) return nullptr;
    if (values_.size() < kScanLimit) {
      for (const auto& v : values_)
        if (v && v->Name() == name) return v;
      return nullptr;
    }
    const Index& index = GetIndex();
    if (!name) return index.firstAbsentName < 0 ? nullptr : values_[index.firstAbsentName];
    auto found = index.byName.find(std::string_view(*name));
    return found == index.byName.end() ? nullptr : values_[found->second];
  }

 private:
  static constexpr size_type kScanLimit = 16;

  struct Index {
    std::unordered_map<int32_t, uint32_t> byId;
    std::unordered_map<std::string_view, uint32_t> byName;
    int64_t firstAbsentName = -1;
  };

  const Index& GetIndex() const {
    if (!index_) {
      auto index = std::make_unique<Index>();
      index->byId.reserve(values_.size());
      index->byName.reserve(values_.size());
      for (uint32_t i = 0; i < values_.size(); ++i) {
        const auto& v = values_[i];
        if (!v) continue;
        index->byId.try_emplace(v->Id(), i);  // keeps the first position
        const auto& n = v->Name();
        if (n) index->byName.try_emplace(std::string_view(*n), i);
        else if (index->firstAbsentName < 0) index->firstAbsentName = i;
      }
      index_ = std::move(index);
    }
    return *index_;
  }

  Values values_;
  mutable std::unique_ptr<Index> index_;
  uint64_t generation_ = 0;
};

}  // namespace orvex
