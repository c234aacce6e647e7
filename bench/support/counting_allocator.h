// Counts every global operator new of the benchmark executable, so a
// benchmark can report heap allocations per iteration. Include it in exactly
// one source file of an executable: it replaces the global operators.
#pragma once

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the replaced operators pair malloc and free on purpose

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocations{0};
}  // namespace bench

void* operator new(std::size_t n) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
