// An idle drain allocates nothing: this binary's operator new counts the
// allocations made on the counting thread while counting is on.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/internal/velmora_ads_testing.h"

namespace {

thread_local bool counting = false;
thread_local std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace velmora::ads {
namespace {

struct CountAllocations {
  CountAllocations() {
    allocations = 0;
    counting = true;
  }
  ~CountAllocations() { counting = false; }
};

TEST(ExecutorIdleDrainTest, IdleDrainAllocatesNothingAndABusyOneDoes) {
  testing::ResetExecutorForTests();
  {
    CountAllocations scope;
    for (int i = 0; i < 1000; ++i) VelmoraAdsEventExecutor::DrainQueue();
    counting = false;
    EXPECT_EQ(allocations, 0u);
  }
  // The hook does see the allocations of a drain that has work (so the
  // zero above is not a hook that counts nothing).
  int ran = 0;
  std::size_t busy = 0;
  {
    VelmoraAdsEventExecutor::EnqueueEvent([&ran] { ++ran; });
    CountAllocations scope;
    VelmoraAdsEventExecutor::EnqueueEvent([&ran] { ++ran; });
    VelmoraAdsEventExecutor::DrainQueue();
    counting = false;
    busy = allocations;
  }
  EXPECT_EQ(ran, 2);
  EXPECT_GT(busy, 0u);
  testing::ResetExecutorForTests();
}

}  // namespace
}  // namespace velmora::ads
