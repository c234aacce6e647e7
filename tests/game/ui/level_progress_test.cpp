// The player's record per level: stars by their three rules, a best time
// that only improves, unlocking, and the time format of the read-outs.
#include "ui/level_progress.h"

#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"

namespace {

using Volant::PassResult;
namespace LP = Volant::LevelProgress;

TEST(LevelProgress, StarsFollowTheThreeRules) {
  struct Case {
    const char* what;
    PassResult pass;
    int stars;
  } cases[] = {
      {"fast and clean", {0, 50, 60, 0, 0}, 3},
      {"exactly par, clean", {0, 60, 60, 0, 0}, 3},
      {"slow but clean", {0, 61, 60, 0, 0}, 2},
      {"fast with a revive", {0, 40, 60, 1, 0}, 2},
      {"fast with a bounds reset", {0, 40, 60, 0, 1}, 2},
      {"slow, revived and reset", {0, 90, 60, 2, 3}, 1},
      {"no par time set: the time star is never given", {0, 1, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(LP::StarsOf(c.pass), c.stars) << c.what;
}

TEST(LevelProgress, APassNeverLowersTheRecordAndUnlocksTheNextLevel) {
  engine::PreferenceStore store;
  EXPECT_TRUE(LP::Unlocked(store, 0));
  EXPECT_FALSE(LP::Unlocked(store, 1));

  Volant::StoredPass first = LP::Record(store, {2, 80.25f, 90, 0, 1});
  EXPECT_EQ(first.stars, 2);
  EXPECT_TRUE(first.newBest);
  EXPECT_EQ(store.GetInt("Progress_BestTimeMs_2", -1), 80250);
  EXPECT_EQ(store.GetInt("Progress_Stars_2", -1), 2);
  EXPECT_TRUE(LP::Unlocked(store, 3));
  EXPECT_FALSE(LP::Unlocked(store, 4));

  // Slower with fewer stars: the best time and the stars stay.
  Volant::StoredPass slower = LP::Record(store, {2, 120, 90, 1, 1});
  EXPECT_EQ(slower.stars, 1);
  EXPECT_FALSE(slower.newBest);
  EXPECT_EQ(slower.bestTimeMs, 80250);
  EXPECT_EQ(LP::Stars(store, 2), 2);
  // Faster and clean: both improve.
  Volant::StoredPass better = LP::Record(store, {2, 70, 90, 0, 0});
  EXPECT_TRUE(better.newBest);
  EXPECT_EQ(LP::BestTimeMs(store, 2), 70000);
  EXPECT_EQ(LP::Stars(store, 2), 3);
  // Passing an earlier level does not take the unlock back.
  LP::Record(store, {0, 30, 60, 0, 0});
  EXPECT_TRUE(LP::Unlocked(store, 3));
  // The last level unlocks nothing beyond the six.
  LP::Record(store, {5, 100, 135, 0, 0});
  EXPECT_TRUE(LP::Unlocked(store, 5));
  EXPECT_FALSE(LP::Unlocked(store, 6));
  EXPECT_EQ(store.GetInt("Progress_Unlocked", -1), 5);
  // The game's own "level" is left to the game.
  EXPECT_FALSE(store.HasKey("level"));
}

TEST(LevelProgress, LevelsOutsideTheGameAndEditedValuesAreHarmless) {
  engine::PreferenceStore store;
  Volant::StoredPass out = LP::Record(store, {7, 10, 60, 0, 0});
  EXPECT_EQ(out.stars, 3);
  EXPECT_TRUE(store.All().empty()) << "nothing stored for a level the game does not have";
  LP::Record(store, {-1, 10, 60, 0, 0});
  EXPECT_TRUE(store.All().empty());

  store.SetInt("Progress_Stars_1", 99);
  store.SetInt("Progress_BestTimeMs_1", -5);
  EXPECT_EQ(LP::Stars(store, 1), 3);
  EXPECT_EQ(LP::BestTimeMs(store, 1), 0);
  // A store from before these keys: the level reached is unlocked.
  store.SetInt("level", 4);
  EXPECT_TRUE(LP::Unlocked(store, 4));
  EXPECT_FALSE(LP::Unlocked(store, 5));
  store.SetInt("level", 40);
  EXPECT_TRUE(LP::Unlocked(store, 5)) << "an edited level counts as at most the last";
}

TEST(LevelProgress, TimesReadAsMinutesSecondsAndTenths) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0, "0:00.0"},    {9.99f, "0:09.9"}, {65.34f, "1:05.3"},
               {600, "10:00.0"}, {-3, "0:00.0"},    {1e9f, "99:00.0"}};
  for (const Case& c : cases) EXPECT_EQ(LP::FormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
