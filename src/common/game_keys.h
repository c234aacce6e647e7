// GameKeys: process-wide game values.
#pragma once

class GameKeys {
 public:
  // Index of the control option the settings screen marks as selected; -1: none.
  static inline int CurrentControll = -1;
};
