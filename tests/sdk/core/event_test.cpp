/*
 * Pins down how an event keeps and calls its subscribers, using handlers that append text to a
 * shared journal so that call order and call count are compared in one step. The fixture owns the
 * journal, two listeners and the event, and gtest builds a new fixture for each test, so no
 * subscription carries over. A typical test subscribes, raises, compares the journal, and clears
 * it before raising again with another value. The later tests change the subscriber list from
 * inside a handler, or throw from one, and raise a second time to see which subscriptions are
 * left.
 */
#include "sdk/core/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using orvex::Event;

// A subscriber that records every call in a shared journal.
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  void OnValue(int value) { journal->push_back(name + ":" + std::to_string(value)); }
  void OnOther(int value) { journal->push_back(name + ".other:" + std::to_string(value)); }
  void OnConst(int value) const { journal->push_back(name + ".const:" + std::to_string(value)); }
};

// The journal pointer starts out null and OnVirtual uses it unchecked, so a test must set it
// before raising.
struct Base {
  std::vector<std::string>* journal = nullptr;
  virtual ~Base() = default;
  virtual void OnVirtual(int value) { journal->push_back("base:" + std::to_string(value)); }
};
struct Padding {
  int padding = 0;
};
struct Derived : Padding, Base {
  void OnVirtual(int value) override { journal->push_back("derived:" + std::to_string(value)); }
};

class EventTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so event_ goes first, while the listeners and the
  // journal its handlers point to still exist.
  std::vector<std::string> journal_;
  Listener a_{"a", &journal_};
  Listener b_{"b", &journal_};
  Event<int> event_;
};

TEST_F(EventTest, NoSubscribersNoCalls) {
  EXPECT_FALSE(event_.HasSubscribers());
  event_.Raise(1);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(EventTest, SubscribersAreCalledInSubscriptionOrder) {
  event_.Add(&b_, &Listener::OnValue);
  event_.Add(&a_, &Listener::OnValue);
  event_.Add("free", [this](int v) { journal_.push_back("free:" + std::to_string(v)); });
  event_.Raise(3);
  // b_ is added before a_, so this order can come neither from the names nor from the order of the
  // fixture's members.
  EXPECT_EQ(journal_, (std::vector<std::string>{"b:3", "a:3", "free:3"}));
}

TEST_F(EventTest, DoubleSubscriptionCallsTwiceAndOneRemovalLeavesOne) {
  event_.Add(&a_, &Listener::OnValue);
  event_.Add(&a_, &Listener::OnValue);
  event_.Raise(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:1", "a:1"}));
  journal_.clear();
  event_.Remove(&a_, &Listener::OnValue);
  event_.Raise(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventTest, RemoveThenAddNeverDoubles) {
  for (int wake = 0; wake < 3; ++wake) {
    // The first round removes from an empty list, which has to be harmless. Each later round goes
    // from one entry to none and back to one.
    event_.Remove(&a_, &Listener::OnValue);
    event_.Add(&a_, &Listener::OnValue);
  }
  EXPECT_EQ(event_.SubscriberCount(), 1u);
}

TEST_F(EventTest, RemoveTakesOutTheLastMatchingSubscription) {
  event_.Add(&a_, &Listener::OnValue);
  event_.Add(&b_, &Listener::OnValue);
  event_.Add(&a_, &Listener::OnValue);
  event_.Remove(&a_, &Listener::OnValue);
  event_.Raise(1);
  // The list was a, b, a. Dropping the last a leaves a, b; dropping the first would have given
  // "b:1", "a:1".
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(EventTest, IdentityIsOwnerPlusMethod) {
  event_.Add(&a_, &Listener::OnValue);
  event_.Add(&a_, &Listener::OnOther);
  event_.Add(&b_, &Listener::OnValue);
  event_.Remove(&b_, &Listener::OnOther);  // not subscribed: nothing happens
  event_.Remove(&a_, &Listener::OnOther);
  event_.Raise(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:1", "b:1"}));
  journal_.clear();
  event_.Remove(&a_, &Listener::OnValue);
  event_.Raise(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"b:2"}));
}

TEST_F(EventTest, NamedHandlersAreRemovedByKey) {
  event_.Add("k", [this](int) { journal_.push_back("k"); });
  event_.Add("other", [this](int) { journal_.push_back("other"); });
  event_.Remove("k");
  event_.Remove("missing");
  event_.Raise(0);
  EXPECT_EQ(journal_, (std::vector<std::string>{"other"}));
}

TEST_F(EventTest, ConstAndBaseClassMethodsWithDerivedOwners) {
  event_.Add(static_cast<const Listener*>(&a_), &Listener::OnConst);
  Derived derived;
  derived.journal = &journal_;
  event_.Add(&derived, &Base::OnVirtual);  // a base-class method on a derived owner
  event_.Raise(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a.const:1", "derived:1"}));
  // The same subscription, named through a base pointer.
  event_.Remove(static_cast<Base*>(&derived), &Base::OnVirtual);
  // Added through a pointer to const and removed through a plain one: both name the same
  // subscription.
  event_.Remove(&a_, &Listener::OnConst);
  EXPECT_FALSE(event_.HasSubscribers());
}

TEST_F(EventTest, SelfUnsubscribeDuringRaiseFinishesTheRaiseThenStops) {
  struct Once {
    Event<int>* event;
    std::vector<std::string>* journal;
    void OnValue(int v) {
      journal->push_back("once:" + std::to_string(v));
      event->Remove(this, &Once::OnValue);
    }
  } once{&event_, &journal_};
  event_.Add(&once, &Once::OnValue);
  event_.Add(&a_, &Listener::OnValue);
  event_.Raise(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"once:1", "a:1"}));
  journal_.clear();
  event_.Raise(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventTest, HandlerRemovingALaterHandlerStillLetsItRunInThisRaise) {
  // Raise(1) still reaches b_ although its entry is gone by then, so a raise works from the list
  // as it stood at the start. In Raise(2) the removal finds nothing.
  event_.Add("remover", [this](int) { event_.Remove(&b_, &Listener::OnValue); });
  event_.Add(&b_, &Listener::OnValue);
  event_.Raise(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"b:1"}));
  journal_.clear();
  event_.Raise(2);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(EventTest, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
  event_.Add("adder", [this](int) {
    // Removing first keeps a_ at one entry however often this handler runs. Raise(2) journals
    // "a:2" once, although the handler swaps that entry during the same raise.
    event_.Remove(&a_, &Listener::OnValue);
    event_.Add(&a_, &Listener::OnValue);
  });
  event_.Raise(1);
  EXPECT_TRUE(journal_.empty());
  event_.Raise(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventTest, AFailingHandlerStopsTheRestOfThatRaiseOnly) {
  bool fail = true;
  // The flag is captured by reference, so the same subscription can throw in the first raise and
  // pass in the second.
  event_.Add("thrower", [&fail](int) {
    if (fail) throw std::runtime_error("handler failed");
  });
  event_.Add(&a_, &Listener::OnValue);
  EXPECT_THROW(event_.Raise(1), std::runtime_error);
  EXPECT_TRUE(journal_.empty());
  fail = false;
  event_.Raise(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventTest, ArgumentsPassedByReferenceAndValue) {
  Event<const std::string&, std::string> texts;
  std::vector<std::string> seen;
  texts.Add("one", [&seen](const std::string& a, std::string b) { seen.push_back(a + b); });
  texts.Add("two", [&seen](const std::string& a, std::string b) { seen.push_back(b + a); });
  texts.Raise("x", "y");
  // Each handler gets its own copy of a by-value argument.
  EXPECT_EQ(seen, (std::vector<std::string>{"xy", "yx"}));
}

}  // namespace
