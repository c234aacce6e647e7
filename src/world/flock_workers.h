// FlockWorkers: a small pool of threads that shares out the per-unit work of
// a large flock's frame. The caller's thread takes part; Run returns when
// every chunk is done. Jobs must write only to their own indices: the result
// is then the same whatever the number of threads. No threads exist until a
// count above zero is set and a Run needs them. Used from one thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Volant {

class FlockWorkers {
 public:
  FlockWorkers() = default;
  ~FlockWorkers();
  FlockWorkers(const FlockWorkers&) = delete;
  FlockWorkers& operator=(const FlockWorkers&) = delete;

  // Threads besides the caller's (0: the caller does everything).
  void SetCount(int count);
  int Count() const { return count_; }

  // Calls job(begin, end) over [0, total) in chunks of `chunk` items.
  template <typename Job>
  void Run(int total, int chunk, Job& job) {
    RunRaw(
        total, chunk, [](void* j, int b, int e) { (*static_cast<Job*>(j))(b, e); }, &job);
  }

 private:
  using Fn = void (*)(void*, int, int);
  void RunRaw(int total, int chunk, Fn fn, void* context);
  void EnsureThreads();
  void StopThreads();
  void WorkerLoop();
  void TakeChunks();

  int count_ = 0;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::uint64_t generation_ = 0;
  int busy_ = 0;
  bool stopping_ = false;
  // The job under way.
  Fn fn_ = nullptr;
  void* context_ = nullptr;
  int total_ = 0, chunk_ = 1;
  std::atomic<int> next_{0};
};

}  // namespace Volant
