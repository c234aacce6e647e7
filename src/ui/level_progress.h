// LevelProgress: the player's record per level in the preference store,
// beside the stored level (GameKeys::PREF_KEY_LEVEL) and apart from it:
//   "Progress_BestTimeMs_N"  best time of a passed course of level N, in
//                            milliseconds (absent: never passed)
//   "Progress_Stars_N"       most stars earned on level N (0..3)
//   "Progress_Unlocked"      highest level index the player may pick
//
// Stars of one pass, by three rules that the summary spells out:
//   1. the course is flown (every ring);
//   2. in the level's par time or faster;
//   3. a clean flight: no revive and no reset by the level's bounds.
// A pass never lowers what is stored: the best time only improves, the stars
// only rise. Level N is unlocked when N <= max("Progress_Unlocked", the
// stored level),
// so a store from before these keys keeps the level the player had reached.
#pragma once

#include <cstddef>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace Volant {

struct PassResult {
  int level = 0;
  float seconds = 0;
  float parSeconds = 0;  // 0 or less: no time rule, the star is not given
  int revives = 0;
  int boundsResets = 0;
};

struct StoredPass {
  int stars = 0;         // of this pass
  int bestStars = 0;     // stored after it
  int bestTimeMs = 0;    // stored after it
  bool newBest = false;  // this pass set the best time
};

namespace LevelProgress {

constexpr int kLevelCount = 6;
constexpr int kMaxStars = 3;

std::string BestTimeKey(int level);
std::string StarsKey(int level);
inline const char* UnlockedKey() {
  return "Progress_Unlocked";
}

bool UnderPar(const PassResult& pass);
bool Clean(const PassResult& pass);
int StarsOf(const PassResult& pass);

// Stores a pass of `pass.level` (outside 0..5 nothing is stored) and saves the
// store so the record survives a crash of the app.
StoredPass Record(engine::PreferenceStore& store, const PassResult& pass);

int BestTimeMs(const engine::PreferenceStore& store, int level);  // 0: none
int Stars(const engine::PreferenceStore& store, int level);
bool Unlocked(const engine::PreferenceStore& store, int level);

// "1:05.3" (minutes, seconds, tenths); negative values read as 0.
std::string FormatTime(float seconds);
// The same into `out` (no allocation), always terminated.
void FormatTime(float seconds, char* out, std::size_t size);

}  // namespace LevelProgress

}  // namespace Volant
