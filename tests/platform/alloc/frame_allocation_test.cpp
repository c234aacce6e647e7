// The frame loop must not allocate in steady state: a counting global
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the replaced operators pair malloc and free on purpose
// operator new watches a few hundred frames of a busy little scene.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "common/static_event.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

StaticEvent g_tick{"Tick"};

class Busy : public engine::Behaviour {
 public:
  int frames = 0, steps = 0, heard = 0;
  void Heard() { ++heard; }
  engine::Routine Loop() {
    for (;;) {
      co_await engine::Wait(0.1f);
      co_await engine::NextFrame();
      co_await engine::EndOfFrame();
    }
  }

 protected:
  void OnStarted() override {
    g_tick += SimpleAction::Of<&Busy::Heard>(this);
    StartRoutine(Loop());
  }
  void OnFrame() override {
    ++frames;
    g_tick.Raise();
    transform().Rotate({0, 1, 0});
  }
  void OnPhysicsStep() override { ++steps; }
  void OnDestroyed() override { g_tick -= SimpleAction::Of<&Busy::Heard>(this); }
};

TEST(FrameAllocationTest, SteadyStateFramesAllocateNothing) {
  engine::Engine e;
  for (int i = 0; i < 50; ++i) {
    auto* go = e.ActiveScene().CreateObject("Obj" + std::to_string(i));
    go->AddComponent<Busy>();
    e.ActiveScene().CreateObject("Child", &go->transform());
  }
  for (int i = 0; i < 120; ++i) e.Step(1.0 / 60.0);  // starts, first routine frames
  long before = g_allocations.load();
  for (int i = 0; i < 600; ++i) e.Step(1.0 / 60.0);
  EXPECT_EQ(g_allocations.load() - before, 0);
  auto* b = e.ActiveScene().FindFirst<Busy>();
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->frames, 600);
  EXPECT_GT(b->steps, 400);
  EXPECT_GT(b->heard, 600 * 50);
}

}  // namespace
