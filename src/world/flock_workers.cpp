/*
 * Shares out one job at a time between the calling thread and a pool of workers. RunRaw publishes
 * the job under the mutex and raises the generation; a worker wakes when that differs from the
 * last one it saw. All of them then claim chunks from one atomic counter.
 */
#include "world/flock_workers.h"

#include <algorithm>

namespace Volant {

FlockWorkers::~FlockWorkers() {
  StopThreads();
}

void FlockWorkers::SetCount(int count) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  count = 0;  // no threads in this build
#endif
  count = std::clamp(count, 0, 64);
  if (count == count_) return;
  StopThreads();
  count_ = count;
}

void FlockWorkers::StopThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  // Cleared once all are joined, or threads started later would exit at once.
  stopping_ = false;
}

void FlockWorkers::EnsureThreads() {
  while (static_cast<int>(threads_.size()) < count_) threads_.emplace_back([this] { WorkerLoop(); });
}

void FlockWorkers::TakeChunks() {
  for (;;) {
    // With a total of 10 and chunks of 4, claims begin at 0, 4 and 8, the last cut to end at 10; a
    // claim of 12 ends the loop.
    const int begin = next_.fetch_add(chunk_, std::memory_order_relaxed);
    if (begin >= total_) return;
    fn_(context_, begin, std::min(total_, begin + chunk_));
  }
}

void FlockWorkers::WorkerLoop() {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    ++busy_;
    lock.unlock();
    TakeChunks();
    lock.lock();
    if (--busy_ == 0) finished_.notify_all();
  }
}

void FlockWorkers::RunRaw(int total, int chunk, Fn fn, void* context) {
  if (total <= 0) return;
  // A job that fits in one chunk runs here without starting or waking a thread.
  if (count_ == 0 || total <= chunk) {
    fn(context, 0, total);
    return;
  }
  EnsureThreads();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fn_ = fn;
    context_ = context;
    total_ = total;
    chunk_ = std::max(1, chunk);
    next_.store(0, std::memory_order_relaxed);
    ++generation_;
  }
  wake_.notify_all();
  TakeChunks();
  // Every chunk is taken; wait for the workers still running theirs (and for
  // any that woke late, so none reads this job after Run returns).
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] { return busy_ == 0; });
}

}  // namespace Volant
