// The scene check: loads every scene of the build list the way the game does
// and checks what a flyable level needs, one level object at a time (the six
// levels of a scene share one stretch of world, only one is shown at once):
//  - the scene file and every prefab it uses load, every reference resolves
//    (the loader reports each problem with its file, object and field);
//  - a level scene's GameManager lists six level objects, each with a
//    course (LevelManger) whose child 0 holds at least `minCheckpoints`
//    checkpoints tagged "CheckPoint" with a trigger volume, hidden as
//    authored;
//  - every checkpoint lies inside the level's bound volumes (the tag the
//    plane's bounds tracker watches) with room to turn around it, and the
//    way from the plane's start to the first checkpoint and from each
//    checkpoint to the next is clear of solid geometry (a corridor a plane
//    fits through) and stays inside the bounds;
//  - no pickup and no checkpoint overlaps solid geometry, and no flock of
//    solid birds flies close to the way.
// It also sums up each level (course length, pickups, flocks, slow-motion
// volumes, fuel needed at full speed) for the developer and the tests.
#pragma once

#include <string>
#include <vector>

namespace scene_check {

struct Settings {
  int minCheckpoints = 8;
  float corridorRadius = 4.0f;  // metres of clearance around the way between checkpoints
  float turnRoom = 60.0f;       // metres from a checkpoint to the side walls of the bounds
  float cruiseSpeed = 40.0f;    // m/s, for the flight-time estimate when the plane gives none
};

struct LevelSummary {
  std::string scene;
  int level = -1;
  int checkpoints = 0;
  int pickups = 0;
  int flocks = 0;
  int slowMotionVolumes = 0;
  int solids = 0;
  float courseLength = 0;      // metres, start to the last checkpoint along straight lines
  float minFlightSeconds = 0;  // courseLength at the plane's top speed
  // Tanks used by that flight at the scene's drain rate, without any pickup.
  float fuelWithoutPickups = 0;
  // Tanks at hand with every pickup collected (a full tank plus the pickups).
  float fuelWithPickups = 0;
};

struct Report {
  std::vector<std::string> problems;
  std::vector<LevelSummary> levels;
  bool ok() const { return problems.empty(); }
};

Report CheckScenes(const std::string& assetsDir, const Settings& settings = {});

}  // namespace scene_check
