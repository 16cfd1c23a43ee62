// pellway-gen-sounds: synthesises the game's eight sound clips (16-bit mono 44.1 kHz WAV) into
// assets/Sounds/, then reads each file back and prints its peak, RMS and, for the looping clips, how
// well the last sample meets the first. Deterministic: fixed seeds, no clock, same bytes every run.
//
// The two looping clips (rolling ball, music) are built on a circular buffer: every note, filter and
// echo wraps from the end back to the start, so the file is one period of an endless performance
// and the loop point is as smooth as any other pair of neighbouring samples. Cutting a long render
// and cross-fading the ends was the alternative; it smears the chord under the seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Samples = std::vector<double>;

int samplesOf(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift64*: a fixed sequence on every machine, unlike std::normal_distribution.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  double white() {  // uniform in -1 .. 1
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 2685821657736338717ull;
    return static_cast<double>(r >> 11) / static_cast<double>(1ull << 52) - 1.0;
  }

 private:
  std::uint64_t state_;
};

// A second-order filter (the usual cookbook forms), transposed direct form II.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;

  static Biquad lowPass(double hz, double q) {
    Biquad f;
    f.setLowPass(hz, q);
    return f;
  }
  static Biquad bandPass(double hz, double q) {
    Biquad f;
    f.setBandPass(hz, q);
    return f;
  }
  static Biquad highPass(double hz, double q) {
    Biquad f;
    const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    f.b0 = (1 + c) / 2 / a0;
    f.b1 = -(1 + c) / a0;
    f.b2 = (1 + c) / 2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
  }
  void setLowPass(double hz, double q) {
    const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    b0 = (1 - c) / 2 / a0;
    b1 = (1 - c) / a0;
    b2 = (1 - c) / 2 / a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  // Peak gain 1 at the centre.
  void setBandPass(double hz, double q) {
    const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    b0 = alpha / a0;
    b1 = 0;
    b2 = -alpha / a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// One-shot clips: filter once from silence.
void filter(Samples& s, Biquad f) {
  for (double& x : s) x = f.step(x);
}

// Looping clips: run the filter over the period twice and keep the second pass, which starts from
// the state the end of the period left, so the output is the periodic steady state.
void filterCircular(Samples& s, Biquad f) {
  const Samples in = s;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < in.size(); ++i) s[i] = f.step(in[i]);
}

// Raised-cosine ramps: a clip never jumps from or to silence.
void fadeEnds(Samples& s, double inSeconds, double outSeconds) {
  const int in = std::max(1, samplesOf(inSeconds)), out = std::max(1, samplesOf(outSeconds));
  const int n = static_cast<int>(s.size());
  for (int i = 0; i < std::min(in, n); ++i) s[i] *= 0.5 - 0.5 * std::cos(kPi * i / in);
  for (int i = 0; i < std::min(out, n); ++i) s[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / out);
}

double peakOf(const Samples& s) {
  double p = 0;
  for (double x : s) p = std::max(p, std::abs(x));
  return p;
}

void normalise(Samples& s, double peakDbfs) {
  const double p = peakOf(s);
  if (p <= 0) return;
  const double g = std::pow(10.0, peakDbfs / 20.0) / p;
  for (double& x : s) x *= g;
}

// Adds a tone event into a buffer; on a circular buffer the part that runs past the end wraps round.
void addEvent(Samples& out, double startSeconds, double lengthSeconds, bool circular,
              const std::function<double(double)>& signalAt) {
  const int start = samplesOf(startSeconds), len = samplesOf(lengthSeconds);
  const int n = static_cast<int>(out.size());
  for (int i = 0; i < len; ++i) {
    int idx = start + i;
    if (circular) {
      idx = ((idx % n) + n) % n;
    } else if (idx < 0) {
      continue;
    } else if (idx >= n) {
      break;
    }
    out[idx] += signalAt(static_cast<double>(i) / kRate);
  }
}

// Attack, then exponential decay; zero before 0.
double pluckEnvelope(double t, double attack, double decayTau) {
  if (t < 0) return 0;
  const double a = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
  return a * std::exp(-std::max(0.0, t - attack) / decayTau);
}

// Soft rise, hold, soft release across total seconds.
double padEnvelope(double t, double attack, double hold, double release) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  if (t < attack + hold) return 1;
  const double r = t - attack - hold;
  if (r >= release) return 0;
  return 0.5 + 0.5 * std::cos(kPi * r / release);
}

// A plucked, bell-ish tone: a few harmonics that die faster the higher they are.
double pluckTone(double hz, double t, double decayTau, double brightness) {
  return pluckEnvelope(t, 0.004, decayTau) * std::sin(kTwoPi * hz * t) +
         brightness * 0.35 * pluckEnvelope(t, 0.004, decayTau * 0.45) * std::sin(kTwoPi * 2 * hz * t) +
         brightness * 0.12 * pluckEnvelope(t, 0.004, decayTau * 0.25) * std::sin(kTwoPi * 3 * hz * t);
}

// A loop is first heard from its sample 0, coming out of silence: turn the period round so that
// it starts on the gentlest zero crossing within the window (indices, may be negative), and the
// first play starts without a click. The seam is untouched, as the signal is periodic.
void startAtQuietCrossing(Samples& s, int from, int to) {
  const int n = static_cast<int>(s.size());
  auto at = [&](int i) { return s[((i % n) + n) % n]; };
  int best = 0;
  double bestSlope = 1e9;
  for (int i = from; i < to; ++i) {
    if ((at(i - 1) < 0) == (at(i) < 0)) continue;
    const double cost = std::abs(at(i) - at(i - 1)) + std::abs(at(i));
    if (cost < bestSlope) {
      bestSlope = cost;
      best = i;
    }
  }
  std::rotate(s.begin(), s.begin() + ((best % n) + n) % n, s.end());
}

// ---------------------------------------------------------------------------------------------
// The clips

Samples rollingBall() {
  // 2 s period. Low rumble (band-limited noise) whose loudness swells with the ball's turning, plus
  // a faint low whirr tone; every rate is a whole number of cycles per period.
  const double period = 2.0;
  const int n = samplesOf(period);
  Noise noise(0x5EED0001);
  Samples rumble(n), grit(n);
  for (int i = 0; i < n; ++i) {
    rumble[i] = noise.white();
    grit[i] = noise.white();
  }
  filterCircular(rumble, Biquad::lowPass(170, 0.8));
  filterCircular(rumble, Biquad::lowPass(170, 0.8));
  filterCircular(rumble, Biquad::highPass(40, 0.7));
  filterCircular(grit, Biquad::bandPass(520, 1.1));
  filterCircular(grit, Biquad::lowPass(900, 0.7));
  normalise(rumble, 0);
  normalise(grit, 0);
  Samples s(n);
  const double turnHz = 7.0;  // the ball's turning: 14 cycles per period
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double turn = 0.5 + 0.5 * std::sin(kTwoPi * turnHz * t);
    const double drift = 0.85 + 0.15 * std::sin(kTwoPi * 0.5 * t);  // one slow swell per period
    const double whirr = 0.10 * std::sin(kTwoPi * 96.0 * t) + 0.05 * std::sin(kTwoPi * 192.0 * t);
    s[i] = drift *
           (0.75 * rumble[i] * (0.7 + 0.3 * turn) + 0.18 * grit[i] * (0.4 + 0.6 * turn) + whirr * (0.6 + 0.4 * turn));
  }
  filterCircular(s, Biquad::lowPass(1800, 0.7));
  startAtQuietCrossing(s, 0, n);
  normalise(s, -7);
  return s;
}

Samples click() {
  // A soft wooden tick: three damped body modes and a breath of filtered noise.
  Samples s(samplesOf(0.09));
  Noise noise(0x5EED0002);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double body = 1.00 * std::exp(-t / 0.011) * std::sin(kTwoPi * 740 * t) +
                        0.45 * std::exp(-t / 0.007) * std::sin(kTwoPi * 1630 * t + 0.7) +
                        0.20 * std::exp(-t / 0.004) * std::sin(kTwoPi * 2870 * t + 1.9);
    s[i] = body + 0.25 * std::exp(-t / 0.0025) * noise.white();
  }
  filter(s, Biquad::lowPass(3800, 0.7));
  fadeEnds(s, 0.0008, 0.02);
  normalise(s, -6);
  return s;
}

Samples moveSound() {
  // A gentle slide: band-passed noise whose centre glides up, under a smooth swell.
  const double len = 0.34;
  Samples s(samplesOf(len));
  Noise noise(0x5EED0003);
  Biquad band;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / len;
    if (i % 16 == 0) band.setBandPass(380 * std::pow(900.0 / 380.0, u), 1.3);
    const double env = std::pow(std::sin(kPi * std::pow(u, 0.6)), 2);
    s[i] = env * band.step(noise.white());
  }
  filter(s, Biquad::lowPass(2500, 0.7));
  fadeEnds(s, 0.01, 0.03);
  normalise(s, -8);
  return s;
}

Samples winSound() {
  // A bright major arpeggio (C E G C) that rings out as a chord.
  const double len = 1.7;
  Samples s(samplesOf(len));
  const double notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {
    const double hz = midiHz(notes[k]);
    const double tau = k == 3 ? 0.55 : 0.38;
    addEvent(s, 0.085 * k, len, false, [hz, tau](double t) { return 0.6 * pluckTone(hz, t, tau, 0.9); });
  }
  // A quiet shimmer an octave up on the last note.
  addEvent(s, 0.255, len, false, [](double t) { return 0.12 * pluckTone(midiHz(91), t, 0.4, 0.3); });
  filter(s, Biquad::lowPass(7000, 0.7));
  fadeEnds(s, 0.002, 0.25);
  normalise(s, -5);
  return s;
}

Samples starSound() {
  // A bell ping: inharmonic partials, the high ones dying first.
  const double len = 1.1;
  Samples s(samplesOf(len));
  const double f = midiHz(81);  // A5; the game raises it a step per star
  const struct {
    double ratio, amp, tau;
  } partials[] = {{1.0, 1.0, 0.42}, {2.0, 0.28, 0.22}, {2.76, 0.22, 0.14}, {5.40, 0.07, 0.05}};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (const auto& p : partials) v += p.amp * pluckEnvelope(t, 0.002, p.tau) * std::sin(kTwoPi * f * p.ratio * t);
    s[i] = v;
  }
  filter(s, Biquad::lowPass(8000, 0.7));
  fadeEnds(s, 0.002, 0.15);
  normalise(s, -6);
  return s;
}

Samples tilePop() {
  // A soft bubble: a sine whose pitch rises quickly while it dies away.
  const double len = 0.13;
  Samples s(samplesOf(len));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 280 + 520 * (1 - std::exp(-t / 0.03));
    phase += kTwoPi * hz / kRate;
    s[i] = pluckEnvelope(t, 0.004, 0.028) * (std::sin(phase) + 0.15 * std::sin(2 * phase));
  }
  filter(s, Biquad::lowPass(3000, 0.7));
  fadeEnds(s, 0.002, 0.03);
  normalise(s, -7);
  return s;
}

Samples booster() {
  // A rising swoosh: noise through a band that sweeps up, over a soft rising tone.
  const double len = 0.72;
  Samples s(samplesOf(len));
  Noise noise(0x5EED0004);
  Biquad band;
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / len;
    const double centre = 260 * std::pow(2300.0 / 260.0, u);
    if (i % 16 == 0) band.setBandPass(centre, 2.2);
    const double toneHz = 200 * std::pow(3.0, u);
    phase += kTwoPi * toneHz / kRate;
    // Swells to 70 % of the way, then falls away.
    const double env =
        u < 0.7 ? std::pow(std::sin(kPi / 2 * u / 0.7), 2) : std::pow(std::cos(kPi / 2 * (u - 0.7) / 0.3), 2);
    s[i] = env * (band.step(noise.white()) * 1.4 + 0.12 * std::sin(phase));
  }
  filter(s, Biquad::lowPass(4500, 0.7));
  fadeEnds(s, 0.005, 0.03);
  normalise(s, -5);
  return s;
}

Samples arrive() {
  // The ball dropping home: a round low knock as it lands in the socket, then a quick rising
  // sparkle, so the arrival is heard apart from the win chord that follows it.
  const double len = 0.62;
  Samples s(samplesOf(len));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 180 - 70 * (1 - std::exp(-t / 0.04));
    phase += kTwoPi * hz / kRate;
    s[i] = 0.9 * pluckEnvelope(t, 0.003, 0.07) * (std::sin(phase) + 0.3 * std::sin(2 * phase));
  }
  const double notes[] = {88, 93, 96};
  for (int k = 0; k < 3; ++k) {
    const double hz = midiHz(notes[k]);
    addEvent(s, 0.06 + 0.055 * k, len, false, [hz](double t) { return 0.32 * pluckTone(hz, t, 0.16, 0.5); });
  }
  filter(s, Biquad::lowPass(9000, 0.7));
  fadeEnds(s, 0.002, 0.12);
  normalise(s, -5);
  return s;
}

Samples locked() {
  // A closed door: two dull, muted knocks, low and short, the second a touch lower.
  const double len = 0.3;
  Samples s(samplesOf(len));
  Noise noise(0x5EED0007);
  for (int k = 0; k < 2; ++k) {
    const double hz = k == 0 ? 150 : 128;
    addEvent(s, 0.11 * k, 0.18, false, [&noise, hz](double t) {
      return pluckEnvelope(t, 0.002, 0.025) * (std::sin(kTwoPi * hz * t) + 0.5 * std::sin(kTwoPi * 2.3 * hz * t)) +
             0.3 * std::exp(-t / 0.004) * noise.white();
    });
  }
  filter(s, Biquad::lowPass(1400, 0.7));
  fadeEnds(s, 0.002, 0.03);
  normalise(s, -5);
  return s;
}

// Freeverb-style comb with a damped feedback path, on a circular buffer (two passes).
Samples circularReverb(const Samples& dry) {
  const int n = static_cast<int>(dry.size());
  Samples wet(n, 0.0);
  const int combDelays[] = {1557, 1617, 1491, 1422, 1277, 1356};
  for (int d : combDelays) {
    Samples buf(n, 0.0);
    double damp = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < n; ++i) {
        const double fb = buf[(i - d + n) % n];
        damp = 0.6 * damp + 0.4 * fb;
        buf[i] = dry[i] + 0.80 * damp;
      }
    for (int i = 0; i < n; ++i) wet[i] += buf[(i - d + n) % n] / 6.0;
  }
  const int allpassDelays[] = {556, 441, 341};
  for (int d : allpassDelays) {
    Samples out(n, 0.0);
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < n; ++i) {
        const double delayed = out[(i - d + n) % n];
        // y[n] = -g x[n] + x[n-d] + g y[n-d], with x[n-d] read from the input ring.
        out[i] = -0.5 * wet[i] + wet[(i - d + n) % n] + 0.5 * delayed;
      }
    wet = out;
  }
  return wet;
}

Samples music() {
  // 8 bars of 4/4 at 64 beats a minute: exactly 30 s. Soft pads, a sparse plucked arpeggio, a
  // round bass and a few bell notes on top; the last chord leans back into the first.
  constexpr double beat = 60.0 / 64.0;
  constexpr double bar = 4 * beat;
  const int n = samplesOf(8 * bar);
  Samples pads(n, 0.0), plucks(n, 0.0), bass(n, 0.0), bells(n, 0.0);

  struct Chord {
    double root;        // bass note
    double voicing[4];  // pad notes
  };
  const Chord chords[8] = {
      {48, {55, 59, 62, 64}},  // Cmaj9 (no root in the pad)
      {45, {55, 60, 64, 67}},  // Am7
      {41, {57, 60, 64, 65}},  // Fmaj7
      {43, {55, 59, 62, 64}},  // G6
      {48, {55, 59, 60, 64}},  // Cmaj7
      {40, {55, 59, 62, 64}},  // Em7
      {41, {53, 57, 60, 64}},  // Fmaj7
      {43, {55, 60, 62, 67}},  // Gsus4, back to C
  };

  for (int b = 0; b < 8; ++b) {
    const Chord& c = chords[b];
    const double start = b * bar;
    // Pads: three slightly detuned sines per note for a slow chorus; each chord swells in as the
    // previous one lets go.
    for (double note : c.voicing) {
      const double hz = midiHz(note);
      addEvent(pads, start - 0.6, bar + 2.2, true, [hz](double t) {
        const double env = padEnvelope(t, 1.4, bar - 0.8, 2.0);
        const double v = std::sin(kTwoPi * hz * t) + 0.7 * std::sin(kTwoPi * hz * 1.0025 * t + 1.3) +
                         0.7 * std::sin(kTwoPi * hz * 0.9975 * t + 2.1) + 0.15 * std::sin(kTwoPi * 2 * hz * t + 0.4);
        return env * v;
      });
    }
    // Bass: the root on beat one, held, with a soft second harmonic.
    const double bassHz = midiHz(c.root);
    addEvent(bass, start, bar + 0.8, true, [bassHz](double t) {
      const double env = padEnvelope(t, 0.05, bar - 0.6, 1.2) * (0.75 + 0.25 * std::exp(-t / 0.8));
      return env * (std::sin(kTwoPi * bassHz * t) + 0.2 * std::sin(kTwoPi * 2 * bassHz * t));
    });
    // Arpeggio on eighths, an octave above the pad; rests keep it unhurried.
    static const int order[8] = {0, 1, 2, 3, 2, 1, 3, 2};
    static const double velA[8] = {0.9, 0.0, 0.6, 0.7, 0.0, 0.55, 0.65, 0.0};
    static const double velB[8] = {0.8, 0.5, 0.0, 0.65, 0.5, 0.0, 0.6, 0.45};
    const double* vel = b < 4 ? velA : velB;
    for (int e = 0; e < 8; ++e) {
      if (vel[e] <= 0) continue;
      const double hz = midiHz(c.voicing[order[e]] + 12);
      const double v = vel[e];
      addEvent(plucks, start + e * beat / 2, 2.5, true, [hz, v](double t) { return v * pluckTone(hz, t, 0.45, 0.7); });
    }
  }
  // Bell melody in the second half of each four-bar phrase: (bar, beat, note).
  const struct {
    int bar;
    double beat;
    double note;
  } melody[] = {{1, 0, 76}, {1, 2, 79}, {2, 0, 81}, {2, 3, 79}, {3, 0, 74}, {3, 2, 76},
                {5, 0, 83}, {5, 2, 79}, {6, 0, 77}, {6, 2, 76}, {7, 0, 74}, {7, 2.5, 72}};
  for (const auto& m : melody) {
    const double hz = midiHz(m.note);
    addEvent(bells, m.bar * bar + m.beat * beat, 3.5, true, [hz](double t) {
      return pluckEnvelope(t, 0.01, 0.9) * std::sin(kTwoPi * hz * t) +
             0.18 * pluckEnvelope(t, 0.01, 0.35) * std::sin(kTwoPi * 2.0 * hz * t) +
             0.06 * pluckEnvelope(t, 0.01, 0.15) * std::sin(kTwoPi * 3.0 * hz * t);
    });
  }
  filterCircular(pads, Biquad::lowPass(1800, 0.7));
  filterCircular(plucks, Biquad::lowPass(3500, 0.7));
  filterCircular(bass, Biquad::lowPass(400, 0.7));
  filterCircular(bells, Biquad::lowPass(5000, 0.7));
  Samples dry(n);
  for (int i = 0; i < n; ++i) dry[i] = 0.11 * pads[i] + 0.22 * plucks[i] + 0.30 * bass[i] + 0.20 * bells[i];
  const Samples wet = circularReverb(dry);
  Samples s(n);
  for (int i = 0; i < n; ++i) s[i] = 0.78 * dry[i] + 0.55 * wet[i];
  filterCircular(s, Biquad::highPass(30, 0.7));
  filterCircular(s, Biquad::lowPass(6000, 0.7));
  // Within 20 ms of the downbeat, so bar one still starts on time.
  startAtQuietCrossing(s, -samplesOf(0.02), samplesOf(0.02));
  // A bed under the effects, not beside them: its peaks sit 6 dB under theirs before the player's
  // own volume takes it further down.
  normalise(s, -12);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Files

std::vector<std::int16_t> quantise(const Samples& s) {
  std::vector<std::int16_t> q(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    q[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767.0));
  return q;
}

void putLe(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& pcm) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  putLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, 1, 2);  // mono
  putLe(out, kRate, 4);
  putLe(out, kRate * 2, 4);
  putLe(out, 2, 2);
  putLe(out, 16, 2);
  out.write("data", 4);
  putLe(out, dataBytes, 4);
  for (std::int16_t v : pcm) putLe(out, static_cast<std::uint16_t>(v), 2);
  return static_cast<bool>(out);
}

// Reads back the PCM of a file this tool wrote (fixed 44-byte header).
std::vector<std::int16_t> readWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> pcm;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
    pcm.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                            (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
  return pcm;
}

double dbfs(double linear) { return linear > 0 ? 20 * std::log10(linear) : -999; }

// Prints the measurements of one written file; false when it breaks a level or seam limit.
bool report(const std::string& name, const std::vector<std::int16_t>& pcm, bool loops) {
  double peak = 0, sumSq = 0;
  int maxStep = 0, maxBend = 0;  // largest first and second difference inside the clip
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    peak = std::max(peak, std::abs(pcm[i] / 32768.0));
    sumSq += (pcm[i] / 32768.0) * (pcm[i] / 32768.0);
    if (i > 0) maxStep = std::max(maxStep, std::abs(pcm[i] - pcm[i - 1]));
    if (i > 1) maxBend = std::max(maxBend, std::abs(pcm[i] - 2 * pcm[i - 1] + pcm[i - 2]));
  }
  const double rms = std::sqrt(sumSq / static_cast<double>(pcm.size()));
  const double seconds = static_cast<double>(pcm.size()) / kRate;
  bool ok = dbfs(peak) <= -3.0;
  std::printf("%-13s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS", name.c_str(), seconds, dbfs(peak), dbfs(rms));
  const std::size_t n = pcm.size();
  if (loops) {
    // Across the loop point: the step from the last sample to the first, and how much the slope
    // changes there, set against the largest step anywhere in the clip.
    const int seamStep = pcm[0] - pcm[n - 1];
    const int slopeIn = pcm[n - 1] - pcm[n - 2];
    const int slopeOut = pcm[1] - pcm[0];
    const int seamBendIn = seamStep - slopeIn, seamBendOut = slopeOut - seamStep;
    std::printf(
        "\n%-13s loop seam: step %d (largest in clip %d), slope %d | %d | %d, bend %d %d (largest %d);"
        " first sample %d",
        "", seamStep, maxStep, slopeIn, seamStep, slopeOut, seamBendIn, seamBendOut, maxBend, pcm[0]);
    // The first play comes out of silence, so the loop also starts near zero.
    ok = ok && std::abs(pcm[0]) <= 64 && std::abs(seamStep) <= maxStep / 4 + 2 &&
         std::abs(seamBendIn) <= maxBend / 4 + 2 && std::abs(seamBendOut) <= maxBend / 4 + 2;
  } else {
    std::printf("  first %d, last %d", pcm[0], pcm[n - 1]);
    ok = ok && std::abs(pcm[0]) <= 2 && std::abs(pcm[n - 1]) <= 2;
  }
  std::printf("%s\n", ok ? "" : "  <-- out of limits");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outDir = std::filesystem::path(PELLWAY_SOURCE_ASSETS) / "Sounds";
  std::string out = outDir.string();
  CLI::App app("Synthesises the game's sound clips as WAV files and prints each one's peak, RMS and loop seam.",
               "pellway-gen-sounds");
  app.add_option("--out", out, "where they go (default " + out + ")")->type_name("DIR");
  if (auto status = readCommandLine(app, argc, argv)) return *status;
  outDir = out;
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);

  const struct {
    const char* name;
    Samples (*make)();
    bool loops;
  } clips[] = {
      {"rolling_ball", rollingBall, true},
      {"click", click, false},
      {"move", moveSound, false},
      {"music", music, true},
      {"win", winSound, false},
      {"star", starSound, false},
      {"tile_pop", tilePop, false},
      {"booster", booster, false},
      {"arrive", arrive, false},
      {"locked", locked, false},
  };
  bool allOk = true;
  for (const auto& c : clips) {
    const auto file = outDir / (std::string(c.name) + ".wav");
    if (!writeWav(file, quantise(c.make()))) {
      std::cerr << "cannot write " << file.string() << "\n";
      return 1;
    }
    allOk = report(c.name, readWav(file), c.loops) && allOk;
  }
  return allOk ? 0 : 1;
}
