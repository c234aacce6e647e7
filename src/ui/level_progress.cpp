/*
 * Scores a passed level and keeps its best time, stars and the furthest unlocked level in the
 * preference store. Record works out the stars, reads the old values through BestTimeMs and Stars,
 * merges the two and writes the result back. The readers clamp what they find, so a missing or
 * out-of-range number still comes back usable. Nothing is cached here: each query reads the store
 * again.
 */
#include "ui/level_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/game_keys.h"
#include "platform/prefs/preference_store.h"

namespace Volant::LevelProgress {

namespace {
bool ValidLevel(int level) {
  return level >= 0 && level < kLevelCount;
}
}  // namespace

std::string BestTimeKey(int level) {
  return "Progress_BestTimeMs_" + std::to_string(level);
}
std::string StarsKey(int level) {
  return "Progress_Stars_" + std::to_string(level);
}

// Meeting the par exactly counts: with a par of 90, 90.0 s earns the star and 90.1 s does not.
bool UnderPar(const PassResult& pass) {
  return pass.parSeconds > 0 && pass.seconds <= pass.parSeconds;
}
bool Clean(const PassResult& pass) {
  return pass.revives == 0 && pass.boundsResets == 0;
}
int StarsOf(const PassResult& pass) {
  return 1 + (UnderPar(pass) ? 1 : 0) + (Clean(pass) ? 1 : 0);
}

StoredPass Record(engine::PreferenceStore& store, const PassResult& pass) {
  StoredPass out;
  out.stars = StarsOf(pass);
  // The stars are already set here, so a pass of an invalid level still reports them while the
  // stored fields stay 0.
  if (!ValidLevel(pass.level)) return out;
  // The clamp to one day keeps the result at 86,400,000 ms or less, well inside an int; 65.25 s
  // becomes 65250.
  const int ms = static_cast<int>(std::lround(std::clamp(pass.seconds, 0.0f, 24.0f * 3600.0f) * 1000.0f));
  const int oldBest = BestTimeMs(store, pass.level);
  out.newBest = oldBest <= 0 || ms < oldBest;
  // A stored 0 means "no time yet", so a pass that rounds to 0 ms is kept as 1.
  out.bestTimeMs = out.newBest ? std::max(ms, 1) : oldBest;
  out.bestStars = std::max(out.stars, Stars(store, pass.level));
  store.SetInt(BestTimeKey(pass.level), out.bestTimeMs);
  store.SetInt(StarsKey(pass.level), out.bestStars);
  const int next = std::min(pass.level + 1, kLevelCount - 1);
  // Passing level 2 opens level 3. The test keeps a replay of an early level from locking later
  // ones again.
  if (store.GetInt(UnlockedKey(), 0) < next) store.SetInt(UnlockedKey(), next);
  store.Save();
  return out;
}

int BestTimeMs(const engine::PreferenceStore& store, int level) {
  if (!ValidLevel(level)) return 0;
  return std::max(0, store.GetInt(BestTimeKey(level), 0));
}

int Stars(const engine::PreferenceStore& store, int level) {
  if (!ValidLevel(level)) return 0;
  return std::clamp(store.GetInt(StarsKey(level), 0), 0, kMaxStars);
}

bool Unlocked(const engine::PreferenceStore& store, int level) {
  if (!ValidLevel(level)) return false;
  const int reached = std::max(store.GetInt(UnlockedKey(), 0),
                               std::clamp(store.GetInt(GameKeys::PREF_KEY_LEVEL, 0), 0, kLevelCount - 1));
  return level <= reached;
}

void FormatTime(float seconds, char* out, std::size_t size) {
  if (!out || size == 0) return;
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  seconds = std::min(seconds, 99.0f * 60.0f);
  // Tenths are cut, not rounded: 65.38 s gives 653 tenths, which prints as 1:05.3.
  const long tenths = std::lround(std::floor(seconds * 10.0f));
  std::snprintf(out, size, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

std::string FormatTime(float seconds) {
  char buf[32];
  FormatTime(seconds, buf, sizeof buf);
  return buf;
}

}  // namespace Volant::LevelProgress
