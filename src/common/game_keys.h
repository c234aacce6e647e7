// GameKeys: process-wide game values.
#pragma once

class GameKeys {
 public:
  // The preference key of the player's progress: the index of the next level
  // to fly, 0..5.
  static constexpr const char* PREF_KEY_LEVEL = "level";

  // Index of the control option the settings screen marks as selected; -1: none.
  static inline int CurrentControll = -1;
};
