// Tags: the tag names the game code compares against.
#pragma once

class Tags {
 public:
  static constexpr const char* Player = "Player";
  static constexpr const char* TakeOffPlatform = "TakeOffPlatform";
};
