// Synth: the game's sounds, generated from code so that no binary sound
// file ships. Each clip has a fixed length and a deterministic waveform
// (the same samples on every run and platform for a given sample rate).
//
//   synth:click        a short bright tick for buttons and toggles
//   synth:menu-theme   8 s loop: slow major-seventh pad under a gentle arpeggio
//   synth:flight-theme 8 s loop at 120 bpm: kick, off-beat hats, driving bass
//                      and a minor lead over A minor, F, C, G
//   synth:fuel-low     three two-tone warning beeps
//   synth:level-fail   a tone sliding down two octaves with a tremolo
//   synth:revive       a rising bell arpeggio
//   synth:ring-N       the chime of the N-th ring of a course (N = 1 ..
//                      kRingChimes): a bell a step up a major scale each ring
//   synth:pickup       a quick upward sparkle
//   synth:engine-low   1 s loops of engine drone, idle and full power, for a
//   synth:engine-high  sound that follows the throttle by blending the two
//   synth:crash        a thump under a burst of noise that darkens
//   synth:level-complete  a rising jingle ending on a ringing chord
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

inline constexpr int kRingChimes = 16;

struct SynthClip {
  std::string name;
  double lengthSeconds;
  AudioClip::Generator generate;
};

const std::vector<SynthClip>& SynthClips();

}  // namespace engine
