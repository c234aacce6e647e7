// A writer killed with SIGKILL at random points, 1000 times, while it saves
// the store in a loop: every time, the store must read back whole, as one of
// the two contents the writer alternates between.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>

#include "reliability/prefs/store_files.h"

namespace {

using reliability::Fill;
using reliability::LargeStore;
using reliability::SmallStore;

constexpr int kKills = 1000;
// Kills that must land inside a save for the run to prove anything. Under a
// loaded machine the writer can sit unscheduled through many kill points, so
// the test kills on (every kill still checked) until enough of them hit a
// save, up to kMaxKills.
constexpr int kMinMidSave = kKills / 20;
constexpr int kMaxKills = 5 * kKills;

// Tells the parent through `ready` that it is about to save, then saves the
// two contents in turn until it is killed.
[[noreturn]] void WriteForever(const std::string& dir, int ready) {
  engine::PreferenceStore store(dir);
  const auto small = SmallStore();
  const auto large = LargeStore();
  char go = 1;
  if (::write(ready, &go, 1) != 1) ::_exit(1);
  for (;;) {
    Fill(store, large);
    store.Save();
    Fill(store, small);
    store.Save();
  }
}

void SleepMicroseconds(long us) {
  timespec t{us / 1000000, (us % 1000000) * 1000};
  while (::nanosleep(&t, &t) != 0) {
  }
}

struct KillCounts {
  int kills = 0;
  int readSmall = 0;
  int readLarge = 0;
  int killedMidSave = 0;  // a temp file was left: the kill hit inside a save
};

// Kills a looping writer at least kKills times in `dir` (on, up to kMaxKills,
// until more than kMinMidSave kills landed inside a save), checking after
// each kill that the store reads back whole as the small or the large content.
void KillWriterRepeatedly(const std::string& dir, KillCounts& counts) {
  engine::PreferenceStore seed(dir);
  Fill(seed, SmallStore());
  ASSERT_TRUE(seed.Save());

  // Kill points spread over a few save pairs, so they land before, inside
  // and between writes.
  auto start = std::chrono::steady_clock::now();
  constexpr int kTimedPairs = 20;
  for (int i = 0; i < kTimedPairs; ++i) {
    Fill(seed, LargeStore());
    seed.Save();
    Fill(seed, SmallStore());
    seed.Save();
  }
  long pairUs = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() /
      kTimedPairs);
  std::mt19937 random(20261222);
  std::uniform_int_distribution<long> delay(0, 2 * pairUs + 50);

  const auto small = SmallStore();
  const auto large = LargeStore();
  for (int kill = 0; kill < kKills || (counts.killedMidSave <= kMinMidSave && kill < kMaxKills); ++kill) {
    counts.kills = kill + 1;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever(dir, ready[1]);
    // The delay counts from the start of the writer's loop, not from the
    // fork, whose cost varies far more than a save.
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    SleepMicroseconds(delay(random));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;

    if (!reliability::TempFilesIn(dir).empty()) ++counts.killedMidSave;
    engine::PreferenceStore reader(dir);
    ASSERT_TRUE(reader.Load()) << "kill " << kill << ": the store did not read back";
    if (reader.All() == small) {
      ++counts.readSmall;
    } else {
      ASSERT_EQ(reader.All(), large) << "kill " << kill << ": neither the old nor the new content";
      ++counts.readLarge;
    }
  }
}

class KillTest : public reliability::StoreDirectoryTest {
 protected:
  void Check(const KillCounts& counts) {
    EXPECT_GE(counts.kills, kKills);
    EXPECT_EQ(counts.readSmall + counts.readLarge, counts.kills);
    EXPECT_TRUE(errors_.empty());
    // The kills must really have hit the writer at work: some while a temp
    // file was open, and in both halves of its loop.
    EXPECT_GT(counts.killedMidSave, kMinMidSave)
        << "kill points missed the saves in " << counts.kills << " kills; the test proves nothing";
    EXPECT_GT(counts.readSmall, 0);
    EXPECT_GT(counts.readLarge, 0);
    RecordProperty("kills", counts.kills);
    RecordProperty("killed_mid_save", counts.killedMidSave);
    RecordProperty("read_small", counts.readSmall);
    RecordProperty("read_large", counts.readLarge);
  }
};

// In memory (tmpfs), where a save costs microseconds: fast enough for every
// test run, and the kills land all over open, write, close and rename.
TEST_F(KillTest, AWriterKilledAtRandomPointsAlwaysLeavesTheOldOrTheNewStore) {
  std::string dir = dir_;
  std::error_code ec;
  std::optional<test::TempDir> inMemory;
  if (std::filesystem::is_directory("/dev/shm", ec)) {
    try {
      dir = inMemory.emplace("volant-kill", "/dev/shm").path();
    } catch (const std::runtime_error&) {
      // No room in /dev/shm: the test directory on the disk will do.
    }
  }
  KillCounts counts;
  KillWriterRepeatedly(dir, counts);
  Check(counts);
}

// On the disk, where each save waits for its fsyncs: slow (about a minute),
// so it runs with the soak tests (VOLANT_SOAK=1), not in the default suite.
TEST_F(KillTest, OnTheDiskAWriterKilledAtRandomPointsAlwaysLeavesTheOldOrTheNewStore) {
  if (!std::getenv("VOLANT_SOAK")) GTEST_SKIP() << "set VOLANT_SOAK=1 (ctest -L soak) to run";
  KillCounts counts;
  KillWriterRepeatedly(dir_, counts);
  Check(counts);
}

}  // namespace
