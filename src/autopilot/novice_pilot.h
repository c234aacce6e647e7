// NovicePilot: the autopilot's newcomer profile (`--novice`). It flies the
// way a first-time player does: it looks only at what the screen shows,
// reacts late, and presses digital controls in short taps.
//
// What it sees each frame (a ScreenSight): where the shown ring lies on the
// screen, relative to the centre and to the plane's own level ahead, whether
// it is in view at all (and to which side it went when it is not, as an
// edge arrow would say), the plane's visible lean and nose attitude, how
// high it flies over the water and how fast (the speed read-out).
//
// What it does: it acts on what it saw `reactionDelay` seconds ago. The
// ring's offset from the heading sets the lean it wants (at most
// `maxBankDeg`); it taps the roll control towards that lean while the
// plane's lean falls short of it and lets go otherwise, so the plane rolls
// back level by itself. Within `noTurnRange` metres of the ring it makes no
// new turn. Nose taps keep the plane at the ring's height (while the ring
// is off screen, at the height where it last saw it), and it pulls up
// whenever the water comes close. On the platform it opens the throttle and
// pulls the nose up once the speed is enough to fly.
//
// Pure and deterministic: the hands that press keys or touch the screen are
// separate (NoviceHands), so the decisions are tested on their own.
#pragma once

#include <deque>

#include "platform/core/vector.h"

namespace Volant::autopilot {

struct ScreenSight {
  double time = 0;         // game time of the look
  bool ringShown = false;  // a ring is shown somewhere in the level
  int ring = -1;           // which one (its place in the course)
  bool inView = false;     // the ring is on screen
  // Horizontal place of the ring: -1 left edge .. +1 right edge when in
  // view; off screen, the side it lies on (-1 or +1).
  float screenX = 0;
  // The ring's height against the plane's own level ahead, as an angle in
  // degrees seen on the screen (positive: above).
  float elevationDeg = 0;
  float distance = 0;      // metres to the ring (the marker's read-out)
  float ringAltitude = 0;  // metres above the water, while in view
  float leanDeg = 0;       // the plane's visible bank, positive right
  float noseDeg = 0;       // the nose's attitude, positive up
  // Where the plane is heading against the horizon (degrees, positive up),
  // as the drift of the scene on the screen shows it.
  float pathDeg = 0;
  float altitude = 0;    // metres over what lies below
  float speed = 0;       // the speed read-out, m/s
  bool onGround = true;  // still rolling along the platform
};

// The controls to hold in this frame (each a digital key or a fixed push).
struct NoviceHold {
  int roll = 0;   // -1 left, +1 right
  int pitch = 0;  // -1 nose up, +1 nose down (the "Pitch" axis' sign)
  bool throttleUp = false;
};

struct NoviceTuning {
  float reactionDelay = 0.3f;  // seconds between a look and the act on it
  float maxBankDeg = 45;       // steepest lean it aims for
  float bankPerScreen = 80;    // lean (deg) wanted per unit of screen offset
  float leanSlack = 2;         // degrees of lean error it lets pass
  // Seconds of the ring's drift across the screen it looks ahead (it
  // eases off a turn when the ring is seen sliding towards the middle).
  float driftLead = 0.8f;
  float motionBaseline = 0.25f;  // seconds over which motion on the screen is judged
  float rollTap = 0.3f;          // seconds of one roll tap
  float longRollTap = 0.55f;     // a tap when the ring is far to the side
  float farSide = 0.6f;          // screen offset that counts as far to the side
  float noseTap = 0.2f;          // seconds of one nose tap
  float tapGap = 0.05f;          // seconds between two nose taps
  float centreBand = 0.08f;      // screen offset it takes for straight ahead
  float noTurnRange = 30;        // metres from the ring inside which it makes no new turn
  // A ring missed close by: fly straight on until it is this far, then turn back.
  float missedRange = 160;
  float turnBackRange = 330;
  float climbSlackDeg = 2.5f;  // ring elevation it lets pass before a nose tap
  float maxNoseDeg = 14;       // steepest nose attitude it taps towards
  float lowAltitude = 14;      // metres: pull up below this
  float rotateSpeed = 22;      // m/s on the platform before the nose comes up
  float throttleHold = 1.4f;   // seconds it holds the throttle up at the start
};

class NovicePilot {
 public:
  NovicePilot() = default;
  explicit NovicePilot(NoviceTuning tuning) : tuning_(tuning) {}

  // Takes this frame's look and gives the controls to hold now.
  NoviceHold Step(const ScreenSight& sight);

  const NoviceTuning& Tuning() const { return tuning_; }
  // The lean it aims for now (degrees), for traces and tests.
  float WantedLeanDeg() const { return wantedLean_; }

 private:
  struct Tap {
    int dir = 0;
    double until = -1;     // the key goes up then
    double nextFree = -1;  // no new tap of this key before then
  };
  // The look `reactionDelay` ago, and one about `motionBaseline` before it
  // (for what moves on the screen).
  const ScreenSight* Delayed(double now, const ScreenSight** before) const;
  void Press(Tap& tap, int dir, double now, float length, float gap);

  NoviceTuning tuning_;
  std::deque<ScreenSight> seen_;
  Tap roll_, pitch_;
  double started_ = -1;
  bool goingAround_ = false;
  float heldAltitude_ = -1;  // the ring's height when last seen
  float wantedLean_ = 0;
};

}  // namespace Volant::autopilot
