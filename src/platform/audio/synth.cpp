/*
 * Computes the game's sounds from formulas, with no recorded samples. Each clip function hands
 * Render a lambda that fills a zeroed buffer of doubles: AddNote mixes in single notes, while
 * gliding or noisy sounds are worked out sample by sample. Render then limits the peak and
 * converts to float. AllClips ties each function to a name and a length, and SynthClips builds
 * that table once. Wave functions given to AddNote take their phase in cycles, not radians, so
 * they multiply by kTau themselves.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {

constexpr double kTau = 6.283185307179586;

// Note number to hertz in equal temperament: 69 gives 440, and each 12 notes double it, so 81
// gives 880 and 57 gives 220.
double Midi(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Attack-decay envelope of a note `t` seconds after its start.
double Env(double t, double attack, double decay) {
  // AddNote rounds its first sample down, so t can be slightly below zero there.
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Takes a phase in cycles and uses only its fraction: 0 gives 1, 0.25 gives 0, 0.5 gives -1. It
// starts at its peak, not at zero, so a note needs an attack ramp to begin without a jump.
double Triangle(double phase) {
  double p = phase - std::floor(phase);
  return 4.0 * std::fabs(p - 0.5) - 1.0;
}

// A reproducible white-noise source (no global state).
struct Noise {
  std::uint32_t state = 0x9E3779B9u;
  double Next() {
    state = state * 1664525u + 1013904223u;
    // The shift keeps the upper 24 bits, 0 to 16777215; dividing by 8388608 and taking 1 away
    // gives a value from -1 up to just below 1. The state wraps at 32 bits, as unsigned arithmetic
    // allows.
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
};

// Runs `voice` on a silent buffer of the rounded length (0.06 s at 44100 Hz is 2646 samples). The
// lambdas may add up layers past 1, because the level is settled afterwards.
std::vector<float> Render(double seconds, int rate, const auto& voice) {
  std::size_t n = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<double> buf(n, 0.0);
  voice(buf, static_cast<double>(rate));
  double peak = 1e-9;
  for (double s : buf) peak = std::max(peak, std::fabs(s));
  // Only loud clips are scaled: a peak of 1.8 gives a gain of 0.5, while a peak of 0.6 is left as
  // it is, so quiet clips stay quiet.
  double gain = peak > 0.9 ? 0.9 / peak : 1.0;
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(buf[i] * gain);
  return out;
}

// Adds a note; `wave` maps phase in cycles to a sample.
template <typename Wave>
void AddNote(std::vector<double>& buf, double rate, double start, double length, double freq, double amp, double attack,
             double decay, Wave wave) {
  // The start is held at zero before the cast to an unsigned type, and the end is held to the
  // buffer, so a note that runs past the clip is cut off.
  std::size_t from = static_cast<std::size_t>(std::max(0.0, start * rate));
  std::size_t to = std::min(buf.size(), static_cast<std::size_t>((start + length) * rate));
  for (std::size_t i = from; i < to; ++i) {
    double t = static_cast<double>(i) / rate - start;
    // Short fade at the note's end so nothing clicks.
    double tail = std::min(1.0, (length - t) / 0.01);
    // Adds instead of assigning, so notes can overlap each other and whatever is already in the
    // buffer.
    buf[i] += amp * Env(t, attack, decay) * tail * wave(freq * t);
  }
}

std::vector<float> Click(int rate) {
  return Render(0.06, rate, [](std::vector<double>& b, double r) {
    Noise noise;
    for (std::size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / r;
      double e = std::exp(-t / 0.012);
      b[i] = e * (0.6 * std::sin(kTau * 1500 * t) + 0.3 * std::sin(kTau * 3000 * t) + 0.1 * noise.Next());
    }
  });
}

// Four chords of two seconds fill the eight seconds. The arpeggio starts a note every 0.25 s but
// each lasts 0.5 s, so neighbours overlap and the last of a chord rings into the next.
std::vector<float> MenuTheme(int rate) {
  return Render(8.0, rate, [](std::vector<double>& b, double r) {
    static const int chords[4][4] = {{48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 55, 59}};
    static const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int c = 0; c < 4; ++c) {
      double start = c * 2.0;
      // Pad: slow swell and release inside the chord's two seconds.
      for (int k = 0; k < 4; ++k) {
        double f = Midi(chords[c][k]);
        std::size_t from = static_cast<std::size_t>(start * r),
                    to = std::min(b.size(), static_cast<std::size_t>((start + 2.0) * r));
        for (std::size_t i = from; i < to; ++i) {
          double t = static_cast<double>(i) / r - start;
          // Rises over the first half second, holds at 1, and falls over the last half second, so
          // each chord meets the next at silence.
          double env = std::min({1.0, t / 0.5, (2.0 - t) / 0.5});
          b[i] += 0.07 * env * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t));
        }
      }
      // Arpeggio, an octave up, in eighth notes.
      for (int s = 0; s < 8; ++s)
        AddNote(b, r, start + s * 0.25, 0.5, Midi(chords[c][pattern[s]] + 12), 0.16, 0.005, 0.18, Triangle);
    }
  });
}

std::vector<float> FlightTheme(int rate) {
  return Render(8.0, rate, [](std::vector<double>& b, double r) {
    static const int roots[4] = {45, 41, 48, 43};  // A, F, C, G
    static const int lead[4][4] = {{69, 72, 76, 72}, {69, 72, 77, 72}, {67, 72, 76, 79}, {67, 71, 74, 71}};
    Noise noise;
    // Sixteen beats of half a second make eight seconds; four beats share a bar, and each bar has
    // its own root and lead notes. Beat 5 is in bar 1 and plays lead[1][1], note 72.
    for (int beat = 0; beat < 16; ++beat) {
      double t0 = beat * 0.5;
      int bar = beat / 4;
      // Kick: a falling sine thump on every beat.
      std::size_t from = static_cast<std::size_t>(t0 * r),
                  to = std::min(b.size(), from + static_cast<std::size_t>(0.2 * r));
      double phase = 0;
      for (std::size_t i = from; i < to; ++i) {
        double t = static_cast<double>(i) / r - t0;
        double f = 45 + 75 * std::exp(-t / 0.03);
        // The pitch falls from 120 Hz towards 45 Hz, so the phase is summed step by step; sin(kTau
        // * f * t) with a changing f would give the wrong pitch. The other gliding sounds do the
        // same.
        phase += f / r;
        b[i] += 0.45 * std::exp(-t / 0.08) * std::sin(kTau * phase);
      }
      // Off-beat hat.
      std::size_t h0 = static_cast<std::size_t>((t0 + 0.25) * r),
                  h1 = std::min(b.size(), h0 + static_cast<std::size_t>(0.04 * r));
      // All hats draw on one noise source, so they differ from beat to beat yet come out the same
      // in each rendering.
      for (std::size_t i = h0; i < h1; ++i)
        b[i] += 0.07 * std::exp(-(static_cast<double>(i) / r - t0 - 0.25) / 0.01) * noise.Next();
      // Driving bass in eighths, a soft-clipped sine.
      for (int e = 0; e < 2; ++e)
        AddNote(b, r, t0 + e * 0.25, 0.24, Midi(roots[bar] - 12 + (e ? 12 : 0)), 0.2, 0.004, 0.12,
                [](double p) { return std::tanh(3.0 * std::sin(kTau * p)); });
      // Lead: one chord tone per beat, a bright three-harmonic voice.
      AddNote(b, r, t0, 0.45, Midi(lead[bar][beat % 4]), 0.09, 0.01, 0.25, [](double p) {
        return std::sin(kTau * p) + 0.5 * std::sin(2 * kTau * p) + 0.25 * std::sin(3 * kTau * p);
      });
    }
  });
}

// Three pairs of a high and a lower beep, 0.4 s apart; the last beep ends at 1.13 s, inside the
// clip. The steep tanh flattens the sine into nearly a square wave.
std::vector<float> FuelLow(int rate) {
  return Render(1.2, rate, [](std::vector<double>& b, double r) {
    auto square = [](double p) { return std::tanh(6.0 * std::sin(kTau * p)); };
    for (int k = 0; k < 3; ++k) {
      AddNote(b, r, k * 0.4, 0.15, 880, 0.3, 0.005, 1.0, square);
      AddNote(b, r, k * 0.4 + 0.18, 0.15, 660, 0.3, 0.005, 1.0, square);
    }
  });
}

std::vector<float> LevelFail(int rate) {
  return Render(1.6, rate, [](std::vector<double>& b, double r) {
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / r;
      // Gives 440 Hz at the start, 220 at 0.8 s and 110 at 1.6 s.
      double f = 440.0 * std::pow(0.25, t / 1.6);  // two octaves down over the clip
      phase += f / r;
      double tremolo = 0.75 + 0.25 * std::sin(kTau * 8 * t);
      double env = std::min(1.0, t / 0.02) * std::min(1.0, (1.6 - t) / 0.4);
      b[i] = 0.5 * env * tremolo * Triangle(phase);
    }
  });
}

// The notes enter 0.15 s apart, and each is shortened by its own delay so that all end together at
// 1.0 s. The partial at 2.76 times the pitch is no whole multiple, which gives a metallic ring.
std::vector<float> Revive(int rate) {
  return Render(1.0, rate, [](std::vector<double>& b, double r) {
    static const int notes[4] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
      AddNote(b, r, k * 0.15, 1.0 - k * 0.15, Midi(notes[k]), 0.3, 0.004, 0.3,
              [](double p) { return std::sin(kTau * p) + 0.3 * std::sin(kTau * 2.76 * p); });
  });
}

// A bell for the ring at step `step` of a course: the steps climb a major
// scale from C6, so the chime rises as the course goes on.
std::vector<float> RingChime(int rate, int step) {
  static const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
  // `step` counts from 0 and must not be negative, as it indexes the scale: step 6 gives 84 + 11 =
  // 95, and step 7 starts the next octave at 96.
  int note = 84 + 12 * (step / 7) + scale[step % 7];
  return Render(0.7, rate, [note](std::vector<double>& b, double r) {
    auto bell = [](double p) {
      return std::sin(kTau * p) + 0.35 * std::sin(kTau * 2.0 * p) + 0.2 * std::sin(kTau * 3.01 * p);
    };
    AddNote(b, r, 0.0, 0.7, Midi(note), 0.35, 0.003, 0.22, bell);
    // A softer fifth above follows 0.06 s later and ends with the main note at 0.7 s.
    AddNote(b, r, 0.06, 0.64, Midi(note + 7), 0.18, 0.003, 0.18, bell);
  });
}

std::vector<float> Pickup(int rate) {
  return Render(0.4, rate, [](std::vector<double>& b, double r) {
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / r;
      double f = 520.0 * std::pow(2.0, t / 0.18);  // an octave up every 0.18 s
      phase += f / r;
      double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.14);
      b[i] = 0.4 * env * (std::sin(kTau * phase) + 0.4 * std::sin(2 * kTau * phase));
    }
    AddNote(b, r, 0.12, 0.28, Midi(96), 0.2, 0.002, 0.08, [](double p) { return std::sin(kTau * p); });
  });
}

// One second of engine drone at `base` Hz (whole cycles, so it loops
// without a click): a pulse-like buzz with a little breath of noise.
std::vector<float> Engine(int rate, double base) {
  // `base` must be a whole number of hertz for the buzz and its overtones to finish their cycles
  // in the one-second clip.
  return Render(1.0, rate, [base](std::vector<double>& b, double r) {
    Noise noise;
    double smooth = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / r;
      double p = base * t;
      double buzz = std::tanh(2.5 * std::sin(kTau * p)) + 0.5 * std::sin(kTau * 2 * p) + 0.25 * std::sin(kTau * 4 * p);
      // A slow wobble of whole cycles per second keeps the loop seamless.
      double wobble = 0.85 + 0.15 * std::sin(kTau * 6 * t);
      // A one-pole low-pass: each sample moves 8% of the way to the new noise value, which takes
      // off the hiss.
      smooth += (noise.Next() - smooth) * 0.08;
      b[i] = 0.3 * wobble * buzz + 0.15 * smooth;
    }
  });
}

std::vector<float> Crash(int rate) {
  return Render(1.4, rate, [](std::vector<double>& b, double r) {
    Noise noise;
    double low = 0, phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / r;
      // A falling thump under a burst of noise that darkens as it fades.
      double f = 40 + 90 * std::exp(-t / 0.08);
      phase += f / r;
      // The low-pass factor drops from 0.52 towards 0.02, letting through less and less of the
      // high noise.
      double k = 0.5 * std::exp(-t / 0.3) + 0.02;
      low += (noise.Next() - low) * k;
      b[i] = 0.8 * std::exp(-t / 0.18) * std::sin(kTau * phase) + 0.9 * std::exp(-t / 0.45) * low;
    }
  });
}

std::vector<float> LevelComplete(int rate) {
  return Render(1.8, rate, [](std::vector<double>& b, double r) {
    static const int notes[5] = {72, 76, 79, 84, 88};
    auto voice = [](double p) { return std::sin(kTau * p) + 0.4 * std::sin(2 * kTau * p) + 0.15 * Triangle(3 * p); };
    for (int k = 0; k < 4; ++k) AddNote(b, r, k * 0.12, 0.3, Midi(notes[k]), 0.3, 0.004, 0.14, voice);
    // The closing chord rings out.
    for (int n : {72, 76, 79, 84}) AddNote(b, r, 0.55, 1.25, Midi(n + 12), 0.16, 0.01, 0.5, voice);
  });
}

// The number beside each name repeats the length its function passes to Render, so change both
// together.
std::vector<SynthClip> AllClips() {
  std::vector<SynthClip> clips = {
      {"synth:click", 0.06, Click},
      {"synth:menu-theme", 8.0, MenuTheme},
      {"synth:flight-theme", 8.0, FlightTheme},
      {"synth:fuel-low", 1.2, FuelLow},
      {"synth:level-fail", 1.6, LevelFail},
      {"synth:revive", 1.0, Revive},
      {"synth:pickup", 0.4, Pickup},
      {"synth:crash", 1.4, Crash},
      {"synth:level-complete", 1.8, LevelComplete},
      {"synth:engine-low", 1.0, [](int rate) { return Engine(rate, 55.0); }},
      {"synth:engine-high", 1.0, [](int rate) { return Engine(rate, 98.0); }},
  };
  // Names count from 1 and RingChime from 0, hence step - 1. The lambda copies `step` because it
  // runs after the loop has ended.
  for (int step = 1; step <= kRingChimes; ++step)
    clips.push_back(
        {"synth:ring-" + std::to_string(step), 0.7, [step](int rate) { return RingChime(rate, step - 1); }});
  return clips;
}

}  // namespace

const std::vector<SynthClip>& SynthClips() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<SynthClip> clips = AllClips();
  return clips;
}

}  // namespace engine
