// Subscriptions end with their holder, survive a Signal that goes first, and
// are not shared by copies.
#include "engine/subscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Signal;
using engine::Subscriptions;

// The handlers write here in the order they are called, so comparing it checks both who was called
// and in what order. SetUp empties it because it outlives each test.
std::vector<std::string> journal;

struct Base {
  virtual ~Base() = default;
  void OnBase(int v) { journal.push_back("base:" + std::to_string(v)); }
};
struct Holder : Base {
  std::string name;
  explicit Holder(std::string n) : name(std::move(n)) {}
  void OnValue(int v) { journal.push_back(name + ":" + std::to_string(v)); }
  void OnConst(int v) const { journal.push_back(name + ".const:" + std::to_string(v)); }
  // Declared last, so it is destroyed first: the subscriptions end while name, which the handlers
  // read, still exists.
  Subscriptions subs;
};

class SubscriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(SubscriptionsTest, EndWithTheirHolder) {
  Signal<int> signal;
  auto holder = std::make_unique<Holder>("h");
  holder->subs.Add(signal, holder.get(), &Holder::OnValue);
  holder->subs.Add(signal, holder.get(), &Holder::OnConst);
  // The handler belongs to the base class while the target is a Holder pointer, so the two types
  // need not match exactly.
  holder->subs.Add(signal, holder.get(), &Base::OnBase);
  // A callable goes in with a string in the place where the other calls pass their target.
  holder->subs.Add(signal, std::string("free"), [](int v) { journal.push_back("free:" + std::to_string(v)); });
  signal.Raise(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:1", "h.const:1", "base:1", "free:1"}));
  holder.reset();
  EXPECT_EQ(signal.SubscriberCount(), 0u);
  signal.Raise(2);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SubscriptionsTest, ReplaceLeavesOneSubscription) {
  Signal<int> signal;
  Holder holder("h");
  // Each Replace first takes out the subscription for the same target and handler, so three rounds
  // leave one on the signal and one record in subs.
  for (int i = 0; i < 3; ++i) holder.subs.Replace(signal, &holder, &Holder::OnValue);
  EXPECT_EQ(signal.SubscriberCount(), 1u);
  EXPECT_EQ(holder.subs.Count(), 1u);
  // Replace also takes out a subscription made directly on the signal.
  Holder other("o");
  signal.Add(&other, &Holder::OnValue);
  other.subs.Replace(signal, &other, &Holder::OnValue);
  // The two are the one of h and the one of o; without the removal of the direct subscription
  // there would be three.
  EXPECT_EQ(signal.SubscriberCount(), 2u);
  signal.Raise(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:5", "o:5"}));
}

TEST_F(SubscriptionsTest, ClearKeepsOtherSubscribersAndCanBeReused) {
  Signal<int> signal;
  Holder a("a"), b("b");
  signal.Add(&b, &Holder::OnValue);
  a.subs.Add(signal, &a, &Holder::OnValue);
  a.subs.Add(signal, &a, &Holder::OnValue);  // twice: two subscriptions, both end
  // Clear ends what was added through a.subs and nothing else: the direct subscription of b stays,
  // so the first raise reaches b alone.
  a.subs.Clear();
  EXPECT_EQ(a.subs.Count(), 0u);
  signal.Raise(1);
  a.subs.Add(signal, &a, &Holder::OnValue);
  signal.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:1", "b:2", "a:2"}));
}

TEST_F(SubscriptionsTest, SignalDestroyedFirstIsSkipped) {
  Holder holder("h");
  auto first = std::make_unique<Signal<int>>();
  holder.subs.Add(*first, &holder, &Holder::OnValue);
  first.reset();
  // A new signal may reuse the address: the old record must not reach it.
  auto second = std::make_unique<Signal<int>>();
  second->Add(&holder, &Holder::OnValue);
  // OnConst is a different handler from OnValue, so this Replace adds beside the direct
  // subscription. Clear must then remove just OnConst. If the stale record of the first signal
  // were matched by address, Clear would also take out OnValue, and the count below would be 0.
  holder.subs.Replace(*second, &holder, &Holder::OnConst);
  holder.subs.Clear();
  EXPECT_EQ(second->SubscriberCount(), 1u);
  second->Raise(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:3"}));
}

TEST_F(SubscriptionsTest, ACopyStartsEmpty) {
  Signal<int> signal;
  Holder original("h");
  original.subs.Add(signal, &original, &Holder::OnValue);
  {
    // The implicit copy constructor of Holder copies subs as well. If the copy took over the
    // records, its destruction at the end of this scope would end the subscription of the
    // original.
    Holder copy = original;
    EXPECT_EQ(copy.subs.Count(), 0u);
  }
  EXPECT_EQ(signal.SubscriberCount(), 1u);
}

}  // namespace
