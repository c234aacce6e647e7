#include "autopilot/novice_pilot.h"

#include <algorithm>
#include <cmath>

namespace Volant::autopilot {

const ScreenSight* NovicePilot::Delayed(double now, const ScreenSight** before) const {
  const ScreenSight* best = nullptr;
  for (const ScreenSight& s : seen_) {
    if (now - s.time + 1e-9 < tuning_.reactionDelay) break;
    best = &s;
  }
  *before = nullptr;
  if (!best) return nullptr;
  for (const ScreenSight& s : seen_) {
    if (best->time - s.time + 1e-9 < tuning_.motionBaseline) break;
    *before = &s;
  }
  return best;
}

void NovicePilot::Press(Tap& tap, int dir, double now, float length, float gap) {
  if (dir == 0) return;
  if (now < tap.until) {
    // A tap under way in the other direction is let go at once.
    if (tap.dir != dir) {
      tap.until = now;
      tap.nextFree = now + gap;
    }
    return;
  }
  if (now < tap.nextFree) return;
  tap.dir = dir;
  tap.until = now + length;
  tap.nextFree = tap.until + gap;
}

NoviceHold NovicePilot::Step(const ScreenSight& sight) {
  const double now = sight.time;
  if (started_ < 0) started_ = now;
  seen_.push_back(sight);
  // Keep what the delay needs, and a little more.
  while (seen_.size() > 2 && now - seen_[1].time >= tuning_.reactionDelay + tuning_.motionBaseline) seen_.pop_front();

  NoviceHold hold;
  hold.throttleUp = now - started_ < tuning_.throttleHold;
  const ScreenSight* before = nullptr;
  const ScreenSight* seen = Delayed(now, &before);
  if (seen) {
    const ScreenSight& s = *seen;
    float drift = 0;
    if (before && s.time > before->time) {
      float dt = static_cast<float>(s.time - before->time);
      // Only the same ring, seen both times, moves across the screen.
      if (s.inView && before->inView && s.ring == before->ring) drift = (s.screenX - before->screenX) / dt;
    }
    int rollDir = 0, pitchDir = 0;
    float rollLength = tuning_.rollTap;
    if (s.onGround) {
      // Rolling along the platform: straight on, nose up once fast enough.
      wantedLean_ = 0;
      if (s.speed >= tuning_.rotateSpeed) pitchDir = -1;
    } else {
      // Lean: towards the ring's side of the screen, none close to it. A
      // ring missed close by is left behind first (a turn inside its own
      // circle never reaches it), then turned back to.
      float want = 0;
      if (s.ringShown) {
        if (!s.inView && s.distance < tuning_.missedRange) goingAround_ = true;
        if (s.inView || s.distance > tuning_.turnBackRange) goingAround_ = false;
        bool close = s.inView && s.distance < tuning_.noTurnRange;
        float x = s.screenX + drift * tuning_.driftLead;
        if (std::fabs(x) < tuning_.centreBand) x = 0;
        if (!close) want = std::clamp(x * tuning_.bankPerScreen, -tuning_.maxBankDeg, tuning_.maxBankDeg);
        if (!s.inView) want = s.screenX >= 0 ? tuning_.maxBankDeg : -tuning_.maxBankDeg;
        if (goingAround_) want = 0;
        if (!s.inView || std::fabs(s.screenX) > tuning_.farSide) rollLength = tuning_.longRollTap;
      }
      wantedLean_ = want;
      // Keep the key down while the lean falls short of the wanted one; let
      // go once there (the plane rolls back level by itself).
      float error = want - s.leanDeg;
      if (want > 0 ? error > tuning_.leanSlack : want < 0 ? error < -tuning_.leanSlack : false)
        rollDir = want > 0 ? 1 : -1;

      // Height: the ring's while it shows, the one last seen while it does not.
      if (s.inView) heldAltitude_ = s.ringAltitude;
      float climb = 0;  // >0: wants up
      // The ring drifting up the screen (it lies above the way the plane
      // heads) asks for more climb; drifting down, for less.
      if (s.inView) {
        climb = s.elevationDeg - s.pathDeg;
      } else if (heldAltitude_ > 0) {
        climb = std::clamp((heldAltitude_ - s.altitude) * 0.3f, -8.0f, 8.0f) - s.pathDeg;
      }
      // In a lean the lift tilts and the nose drops: a newcomer learns to
      // hold it up.
      climb += std::fabs(s.leanDeg) * 0.08f;
      if (s.altitude < tuning_.lowAltitude) climb = std::max(climb, 10.0f);
      if (climb > tuning_.climbSlackDeg && s.noseDeg < tuning_.maxNoseDeg)
        pitchDir = -1;
      else if (climb < -tuning_.climbSlackDeg && s.noseDeg > -tuning_.maxNoseDeg && s.altitude > tuning_.lowAltitude)
        pitchDir = 1;
    }
    Press(roll_, rollDir, now, rollLength, 0.0f);
    Press(pitch_, pitchDir, now, tuning_.noseTap, tuning_.tapGap);
  }
  if (now < roll_.until) hold.roll = roll_.dir;
  if (now < pitch_.until) hold.pitch = pitch_.dir;
  return hold;
}

}  // namespace Volant::autopilot
