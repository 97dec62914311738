// A steady-state frame of the demo scene makes no heap allocation: every
// operator new of the frames below is counted by a replaced global
// operator new (this test binary's only one).
#include <gtest/gtest.h>

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/headless_app.h"
#include "engine/sdl/demo_scene.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (std::getenv("SKYHOP_TRACE_ALLOCATIONS")) {
      counting = false;
      void* frames[24];
      const int n = ::backtrace(frames, 24);
      std::fprintf(stderr, "--- allocation of %zu bytes\n", size);
      ::backtrace_symbols_fd(frames, n, 2);
      counting = true;
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

TEST(FrameAllocations, SteadyDemoFrameAllocatesNothing) {
  engine::HeadlessApp app;
  engine::DemoScene::Install(app);
  // Pointer moving over the UI every frame, as a mouse would, so the UI
  // event system's hit-testing runs too.
  float x = 0;
  auto frame = [&] {
    x = x > 1200 ? 0 : x + 7;
    app.PointerMove({x, 650});
    app.RunFrame();
  };
  // Settle: everything started, buffers at their working sizes, a few
  // obstacle pairs recycled and gaps scored.
  for (int i = 0; i < 900; ++i) frame();
  allocations = 0;
  counting = true;
  for (int i = 0; i < 600; ++i) frame();
  counting = false;
  EXPECT_EQ(allocations.load(), 0) << "heap allocations in 600 steady frames; run with "
                                      "SKYHOP_TRACE_ALLOCATIONS=1 to see where";
}

}  // namespace
