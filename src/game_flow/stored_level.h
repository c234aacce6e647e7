// StoredLevel: the player's progress in the preference store (key
// GameKeys::PREF_KEY_LEVEL), always read as a playable level.
//
// The game has LEVEL_COUNT levels, 0..5. A stored value outside that range
// (an edited store, a value an older build left behind) reads as level 0,
// the start of the game again, and the store is mended with a warning, so
// every start has a course to fly. Advance() raises the progress after a
// completed level; completing the last level stores 0 at once, so there is
// no moment in which a quit or a crash could leave a level past the last.
#pragma once

namespace engine {
class Engine;
}

class StoredLevel {
 public:
  static constexpr int LEVEL_COUNT = 6;

  // The stored level (0 when absent), mended to 0 when outside 0..5.
  static int Read(engine::Engine& engine);
  // The value as stored, unmended (0 when absent or without a store).
  static int ReadRaw(engine::Engine& engine);
  static void Write(engine::Engine& engine, int level);
  // Stores the level after the one just completed. Returns true when that
  // completed the game: the store then holds 0.
  static bool Advance(engine::Engine& engine);
};
