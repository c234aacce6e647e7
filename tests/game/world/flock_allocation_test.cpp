// A flying flock allocates nothing frame to frame: a counting global
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the replaced operators pair malloc and free on purpose
// operator new watches a few hundred frames of a flock of two hundred units.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "flock_fixture.h"
#include "platform/core/engine.h"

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

class FlockAllocationTest : public test::FlockFixture {};

TEST_F(FlockAllocationTest, SteadyFlockFramesAllocateNothing) {
  // Two flocks, so that searches also meet units of the other one.
  for (float x : {0.0f, 30.0f}) {
    Volant::BoidMaster* m = MakeMaster(MakeTemplate(), 100);
    m->spawnRadius = 25.0f;
    m->transform().SetPosition({x, 0, 0});
    m->gameObject().SetActive(true);
  }
  Step(120);  // spawn, first searches, buffers grown
  std::vector<Volant::BoidUnit*> units;
  Engine().FindAll(units);
  ASSERT_EQ(units.size(), 200u);
  engine::Vector3 start = units.front()->transform().Position();

  long before = g_allocations.load();
  ASSERT_GT(before, 0) << "the counter sees the allocations of the set-up";
  Step(300);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(engine::Distance(start, units.front()->transform().Position()), 1.0f) << "the flock flew";
  EXPECT_TRUE(Problems().empty());
}

}  // namespace
