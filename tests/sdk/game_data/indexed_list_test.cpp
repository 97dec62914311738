/*
 * Tests a list that finds entries by id or name and must always return the first match. Randomly
 * filled lists of several sizes are compared with a plain linear scan that serves as the
 * reference. A second test replaces, copies and clears a list after its index has been used, to
 * show that no stale answer survives.
 */
#include "sdk/game_data/indexed_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace orvex {
namespace {

struct Entry {
  int32_t id;
  std::optional<std::string> name;
  int position;
  int32_t Id() const { return id; }
  const std::optional<std::string>& Name() const { return name; }
};

using List = IndexedList<Entry>;

std::shared_ptr<Entry> Scan(const List::Values& values, int32_t id) {
  for (const auto& v : values)
    if (v->id == id) return v;
  return nullptr;
}

// Two absent optionals compare equal, so scanning for an absent name finds the first nameless
// entry, which is what MatchesAbsent has to reproduce.
std::shared_ptr<Entry> Scan(const List::Values& values, const std::optional<std::string>& name) {
  for (const auto& v : values)
    if (v->name == name) return v;
  return nullptr;
}

// Both sides of the size at which the list stops scanning and indexes.
class IndexedListTest : public ::testing::TestWithParam<int> {};

TEST_P(IndexedListTest, AgreesWithAFirstMatchScan) {
  // Seeding with the size makes every run build the same list, so a failure can be repeated.
  std::mt19937 random(GetParam());
  const int size = GetParam();
  List::Values values;
  for (int i = 0; i < size; ++i) {
    std::optional<std::string> name;
    // About one entry in five stays nameless. Names and ids come from size / 2 + 1 values, so size
    // 16 draws 16 ids from 0 to 8 and must contain duplicates.
    if (random() % 5) name = "n" + std::to_string(random() % (size / 2 + 1));
    values.push_back(std::make_shared<Entry>(Entry{static_cast<int32_t>(random() % (size / 2 + 1)),
                                                   name, i}));
  }
  List list(values);
  // The probes reach one step past the drawn ids on both sides, -1 to 9 for size 16, so misses are
  // tested too. Comparing shared pointers checks identity, not just equal content.
  for (int32_t id = -1; id <= size / 2 + 1; ++id) EXPECT_EQ(list.FindById(id), Scan(values, id)) << id;
  for (int n = -1; n <= size / 2 + 1; ++n) {
    std::optional<std::string> name = "n" + std::to_string(n);
    EXPECT_EQ(list.FindByName(name, List::NullName::NeverMatches), Scan(values, name)) << *name;
  }
  EXPECT_EQ(list.FindByName(std::nullopt, List::NullName::MatchesAbsent), Scan(values, std::nullopt));
  EXPECT_EQ(list.FindByName(std::nullopt, List::NullName::NeverMatches), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IndexedListTest, ::testing::Values(1, 5, 15, 16, 17, 200, 3000));

TEST(IndexedListAssignTest, AssignDropsTheOldIndex) {
  List::Values first, second;
  for (int i = 0; i < 40; ++i) {
    first.push_back(std::make_shared<Entry>(Entry{i, "n" + std::to_string(i), i}));
    second.push_back(std::make_shared<Entry>(Entry{i + 100, "n" + std::to_string(i), i}));
  }
  List list(first);
  ASSERT_EQ(list.FindById(3), first[3]);  // builds the index
  auto generation = list.Generation();
  list.Assign(second);
  EXPECT_NE(list.Generation(), generation);
  EXPECT_EQ(list.FindById(3), nullptr);
  EXPECT_EQ(list.FindById(103), second[3]);
  // Both lists use the same names, so only the pointer tells whether the answer comes from the new
  // entries or from a leftover index.
  EXPECT_EQ(list.FindByName("n3", List::NullName::NeverMatches), second[3]);
  // The copy is taken before Clear and must go on finding its entries afterwards.
  List copy = list;
  list.Clear();
  EXPECT_EQ(list.FindById(103), nullptr);
  EXPECT_EQ(copy.FindById(103), second[3]);
}

}  // namespace
}  // namespace orvex
