/*
 * Computes the game's sounds from oscillators, seeded noise and filters. Each maker returns a clip
 * of known length with a stored function that renders the samples later, so whatever that function
 * needs is captured by value. Tune and song text is parsed and checked before the clip is made, so
 * bad text throws at the call and not during rendering. Effects and tunes end in a shared step
 * that fades both ends and sets the peak. Songs are written around a circular buffer and only
 * scaled, so that tails running past the end sound at the start.
 */
#include "platform/engine/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/engine/AudioClip.h"

namespace engine {

namespace {

constexpr double sr = AudioClip::sampleRate;
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2 * pi;

using Buffer = std::vector<float>;

// Negative lengths count as zero. Clip lengths and sample buffers both go through this rounding,
// so equal seconds give equal frame counts.
size_t framesOf(double seconds) { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * sr)); }
// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz. Fractions are allowed and
// serve for slight detuning.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Our own generator (xorshift32): the standard distributions may differ between library
// versions, and a sound must come out the same on every build.
class Noise {
 public:
  // A state of zero would stay zero through every shift and xor, so a zero seed is replaced.
  explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  // The top 24 bits fit a float exactly: 0 maps to -1 and the largest value to just under 1.
  float white() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // [-1, 1)
  // Each call takes one number from the same sequence as white(), so adding or moving a draw
  // changes everything drawn after it.
  double uniform(double lo, double hi) { return lo + (hi - lo) * (next() >> 8) * (1.0 / 16777216.0); }

 private:
  uint32_t s_;
};

// Second-order filter after the well-known audio-EQ cookbook formulas.
class Biquad {
 public:
  static Biquad bandPass(double hz, double q) { return make(hz, q, 0); }
  static Biquad lowPass(double hz, double q) { return make(hz, q, 1); }
  static Biquad highPass(double hz, double q) { return make(hz, q, 2); }

  float process(float x) {
    // Transposed direct form II: the two state values carry all the history. They stay in double,
    // because rounding errors feed back through them.
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }
  // Moves the centre of a sweeping filter while keeping its memory, so the sweep is smooth.
  void retune(double hz, double q, int kind) {
    Biquad n = make(hz, q, kind);
    b0_ = n.b0_, b1_ = n.b1_, b2_ = n.b2_, a1_ = n.a1_, a2_ = n.a2_;
  }

 private:
  static Biquad make(double hz, double q, int kind) {
    // Keeping the centre between 10 Hz and 45% of the sample rate keeps the angle below pi and its
    // sine positive, which a stable filter needs. q divides below and must be above zero.
    hz = std::clamp(hz, 10.0, sr * 0.45);
    double w = twoPi * hz / sr, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0, b1, b2;
    // Kind 0 is band-pass, 1 low-pass and anything else high-pass; callers of retune pass these
    // same numbers.
    if (kind == 0) {
      b0 = alpha, b1 = 0, b2 = -alpha;  // 0 dB at the centre
    } else if (kind == 1) {
      b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
    } else {
      b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
    }
    // Dividing all coefficients by a0 once here spares process() a division per sample.
    double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0, f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
    return f;
  }
  // The default coefficients pass the input through unchanged.
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Softens the steps of square and saw waves, which would otherwise alias into a harsh buzz.
double polyBlep(double t, double dt) {
  // t is the phase from 0 to 1 and dt the phase step per sample. The correction acts only within
  // one step of the wrap: it climbs from 0 towards 1 just before it, and from -1 back to 0 just
  // after.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// One running phase, kept between 0 and 1. As the pitch only changes the step, it can vary from
// sample to sample without a jump in the wave. Use one oscillator per partial, since every call
// moves the phase on.
class Osc {
 public:
  double sine(double hz) { return std::sin(twoPi * advance(hz)); }
  double triangle(double hz) {
    double p = advance(hz);
    // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. A fresh triangle therefore starts at its
    // peak and needs the caller's attack ramp.
    return 4 * std::fabs(p - 0.5) - 1;
  }
  double square(double hz) {
    double dt = hz / sr, p = advance(hz);
    double v = p < 0.5 ? 1 : -1;
    // The wave jumps up at phase 0 and down at 0.5, so the second correction is taken half a turn
    // later and subtracted. At phase 0 the sum is 1 - 1 = 0, the middle of the jump.
    return v + polyBlep(p, dt) - polyBlep(std::fmod(p + 0.5, 1.0), dt);
  }
  double saw(double hz) {
    double dt = hz / sr, p = advance(hz);
    return 2 * p - 1 - polyBlep(p, dt);
  }

 private:
  // Returns the phase of this sample, then moves on.
  double advance(double hz) {
    double p = phase_;
    phase_ += hz / sr;
    // Dropping the whole turns keeps the phase small, so it loses no precision over a long sound.
    phase_ -= std::floor(phase_);
    return p;
  }
  double phase_ = 0;
};

double wave(Osc& o, Synth::Wave w, double hz) {
  switch (w) {
    case Synth::Wave::Square:
      return o.square(hz) * 0.55;  // as loud to the ear as the others
    case Synth::Wave::Triangle:
      return o.triangle(hz);
    case Synth::Wave::Sine:
      return o.sine(hz);
  }
  return 0;
}

// 0 → 1 over `a` seconds, then an exponential fall with time constant `tau`.
double strike(double t, double a, double tau) {
  // Callers that round a start to a whole frame can arrive here with a slightly negative time.
  if (t < 0) return 0;
  if (t < a) return t / a;
  return std::exp(-(t - a) / tau);
}

// Raised-cosine ramps at both ends (a sample that jumps from silence clicks), then the level.
Buffer finished(Buffer buf, double attack, double release, float peak) {
  const size_t n = buf.size();
  // Both ramps are cut to the buffer's length, so a very short sound cannot be indexed out of
  // range; where the ramps overlap, their factors multiply.
  const size_t a = std::min(n, framesOf(attack)), r = std::min(n, framesOf(release));
  for (size_t i = 0; i < a; ++i)
    buf[i] *= static_cast<float>(0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / static_cast<double>(a)));
  for (size_t i = 0; i < r; ++i)
    buf[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / static_cast<double>(r)));
  float loudest = 0;
  for (float s : buf) loudest = std::max(loudest, std::fabs(s));
  // A silent buffer is left alone, as there is no peak to divide by.
  if (loudest > 0) {
    // The loudest sample lands on `peak`, or on safePeak if that is lower. With a loudest sample
    // of 2.4 and a peak of 0.6 everything is multiplied by 0.25, so the gains inside a recipe only
    // set the balance between its layers.
    const float k = std::min(peak, Synth::safePeak) / loudest;
    for (float& s : buf) s *= k;
  }
  return buf;
}

// A mono clip of `seconds` whose samples `make` produces on first need (see AudioClip).
std::shared_ptr<AudioClip> deferred(std::string name, double seconds, std::function<Buffer()> make) {
  // The frame count is fixed here, before any sample exists, so `make` has to return a buffer
  // built from the same number of seconds.
  return std::make_shared<AudioClip>(std::move(name), 1, framesOf(seconds), std::move(make));
}

// Adds a decaying sine cluster (a bell, a glass, a ping) starting at `at` seconds.
void addPing(Buffer& buf, double at, double hz, double amp, double tau,
             std::initializer_list<std::array<double, 3>> partials) {
  // After seven time constants the decay is down to about 0.001, so little is lost by stopping
  // there. A partial with decay factor 1.2 is cut at about 0.003.
  const size_t from = framesOf(at), len = framesOf(tau * 7);
  for (const auto& p : partials) {  // {ratio, gain, decay factor}
    const double f = hz * p[0];
    // A partial above half the sample rate would fold back as a false lower tone, so those near
    // the limit are left out.
    if (f >= sr * 0.45) continue;
    const double t2 = tau * p[2];
    // The second test cuts off a ring that would run past the buffer; a start beyond the end adds
    // nothing.
    for (size_t i = 0; i < len && from + i < buf.size(); ++i) {
      double t = static_cast<double>(i) / sr;
      buf[from + i] += static_cast<float>(amp * p[1] * std::sin(twoPi * f * t) * strike(t, 0.0015, t2));
    }
  }
}

// Adds a noise burst through a resonant band-pass starting at `at` seconds.
void addBurst(Buffer& buf, Noise& noise, double at, double hz, double q, double amp, double tau) {
  Biquad bp = Biquad::bandPass(hz, q);
  Biquad bp2 = Biquad::bandPass(hz * 1.02, q);  // two in series ring like a shard, not a hiss
  const size_t from = framesOf(at), len = framesOf(tau * 7);
  for (size_t i = 0; i < len && from + i < buf.size(); ++i) {
    double t = static_cast<double>(i) / sr;
    // The generator is shared with the caller, so the length of this burst also decides which
    // numbers later draws receive.
    float x = noise.white();
    // A higher q passes a narrower band and so less of the noise; the factor q * 0.5 raises the
    // level to match.
    buf[from + i] += static_cast<float>(amp * q * 0.5 * bp2.process(bp.process(x)) * strike(t, 0.001, tau));
  }
}

}  // namespace

// ---------------------------------------------------------------- short effects

std::shared_ptr<AudioClip> Synth::click() {
  return deferred("click", 0.06, [] {
    Buffer buf(framesOf(0.06));
    Noise noise(0xC11C);
    Biquad tick = Biquad::bandPass(4200, 1.5);
    for (size_t i = 0; i < buf.size(); ++i) {
      double t = static_cast<double>(i) / sr;
      // The tone and its octave fade with a 9 ms time constant, the noise tick with 2 ms, so the
      // tick is heard only as the moment of contact.
      double body = std::sin(twoPi * 1450 * t) + 0.3 * std::sin(twoPi * 2900 * t);
      buf[i] = static_cast<float>(body * strike(t, 0.001, 0.009) +
                                  0.8 * tick.process(noise.white()) * strike(t, 0.0005, 0.002));
    }
    return finished(std::move(buf), 0.001, 0.01, 0.6f);
  });
}

std::shared_ptr<AudioClip> Synth::thud() {
  return deferred("thud", 0.35, [] {
    Buffer buf(framesOf(0.35));
    Noise noise(0x7D0D);
    Biquad knock = Biquad::bandPass(320, 4), knockHigh = Biquad::bandPass(900, 6), soften = Biquad::lowPass(2500, 0.7);
    double phase = 0;
    for (size_t i = 0; i < buf.size(); ++i) {
      double t = static_cast<double>(i) / sr;
      // Starts at 162 Hz, is near 105 Hz after 30 ms and settles towards 72 Hz.
      double hz = 72 + 90 * std::exp(-t / 0.03);  // the pitch drops as the plank stops ringing
      // With a moving pitch the phase has to be summed step by step; sin(twoPi * hz * t) would
      // sweep at the wrong rate.
      phase += hz / sr;
      double body = std::sin(twoPi * phase) * strike(t, 0.002, 0.09);
      // One noise value feeds both bands, so they respond to the same strike.
      float n = noise.white();
      double wood =
          2.2 * knock.process(n) * strike(t, 0.001, 0.03) + 1.5 * knockHigh.process(n) * strike(t, 0.0005, 0.015);
      // The low-pass runs over tone and noise together, taking the top off the whole sound.
      buf[i] = soften.process(static_cast<float>(body + wood));
    }
    return finished(std::move(buf), 0.001, 0.03, 0.85f);
  });
}

std::shared_ptr<AudioClip> Synth::clink() {
  return deferred("clink", 0.5, [] {
    Buffer buf(framesOf(0.5));
    Noise noise(0xC1C4);
    // Glass rings at inharmonic partials; the slightly detuned twin makes it shimmer.
    addPing(buf, 0, 2100, 1.0, 0.16,
            {{1, 1, 1}, {1.003, 0.4, 1.2}, {2.32, 0.5, 0.6}, {4.25, 0.25, 0.4}, {6.63, 0.12, 0.25}});
    Biquad tick = Biquad::highPass(3000, 0.7);
    // Only the first 20 ms get the tick. The buffer lasts half a second, so the index needs no
    // further check.
    for (size_t i = 0; i < framesOf(0.02); ++i) {
      double t = static_cast<double>(i) / sr;
      buf[i] += static_cast<float>(0.5 * tick.process(noise.white()) * strike(t, 0.0003, 0.003));
    }
    return finished(std::move(buf), 0.0008, 0.04, 0.7f);
  });
}

std::shared_ptr<AudioClip> Synth::glassBreak(int variant) {
  return deferred("glassBreak", 1.0, [variant] {
    Buffer buf(framesOf(1.0));
    // Each variant starts its own noise sequence, and with it gets different shards and tinkles.
    // The sum is unsigned, so large or negative variants wrap around harmlessly.
    Noise noise(0x61A55u + static_cast<uint32_t>(variant) * 7919u);
    // The crack: a broadband hit.
    Biquad crack = Biquad::highPass(1200, 0.7), dull = Biquad::lowPass(8000, 0.7);
    for (size_t i = 0; i < framesOf(0.15); ++i) {
      double t = static_cast<double>(i) / sr;
      buf[i] += static_cast<float>(dull.process(crack.process(noise.white())) * strike(t, 0.0005, 0.02));
    }
    // Shards: noise bursts ringing through narrow band-passes, bunched in the first moments.
    std::array<double, 9> times{};
    for (double& t : times) t = noise.uniform(0.0, 0.18);
    // Sorting hands the highest gain below to the earliest shard. The first is then moved to 0, so
    // that one sounds together with the crack.
    std::sort(times.begin(), times.end());
    times[0] = 0;
    for (size_t k = 0; k < times.size(); ++k) {
      // Falls from 0.9 for the first shard to about 0.25 for the ninth.
      double gain = 0.9 * std::pow(0.85, static_cast<double>(k));
      addBurst(buf, noise, times[k], noise.uniform(2500, 7500), noise.uniform(10, 25), gain, noise.uniform(0.02, 0.06));
    }
    // Tinkles: small pieces landing afterwards, fewer and softer as time goes on.
    for (int k = 0; k < 14; ++k) {
      // Lands between 0.08 and 0.85 s. The power crowds the pieces towards the start: a draw of
      // 0.5 gives about 0.33 s, not the 0.465 s of an even spread.
      double at = 0.08 + 0.77 * std::pow(noise.uniform(0, 1), 1.6);
      // The factor 1 - at is 0.92 for the earliest piece and 0.15 for the latest possible one.
      double amp = noise.uniform(0.15, 0.4) * (1.0 - at);
      addPing(buf, at, noise.uniform(3000, 8000), amp, noise.uniform(0.03, 0.08), {{1, 1, 1}, {2.7, 0.35, 0.5}});
    }
    return finished(std::move(buf), 0.001, 0.06, 0.85f);
  });
}

std::shared_ptr<AudioClip> Synth::whoosh() {
  return deferred("whoosh", 0.4, [] {
    const double len = 0.4;
    Buffer buf(framesOf(len));
    Noise noise(0x3005);
    Biquad band = Biquad::bandPass(300, 1.2), body = Biquad::bandPass(150, 1.0);
    Biquad air = Biquad::lowPass(2500, 0.7);  // white noise through a band-pass alone is a hiss
    for (size_t i = 0; i < buf.size(); ++i) {
      double x = static_cast<double>(i) / static_cast<double>(buf.size());
      // The peak comes where x to the power 0.7 is 0.5, about 37% of the way in.
      double shape = std::sin(pi * std::pow(x, 0.7));  // swells early, trails off
      // New coefficients cost a sine and a cosine, so the filters move every 32 samples; their
      // kept state bridges the small steps.
      if (i % 32 == 0) {
        // Climbs from 300 Hz to 1800 Hz at the peak of the swell and back again; the second band
        // follows an octave below.
        double hz = 300 + 1500 * shape * shape;
        band.retune(hz, 1.2, 0);
        body.retune(hz * 0.5, 1.0, 0);
      }
      float n = air.process(noise.white());
      // x stays below 1, so the shape does not turn negative, which a power of 1.5 could not take.
      buf[i] = static_cast<float>((band.process(n) + 0.6 * body.process(n)) * std::pow(shape, 1.5));
    }
    return finished(std::move(buf), 0.01, 0.04, 0.6f);
  });
}

std::shared_ptr<AudioClip> Synth::stretch() {
  return deferred("stretch", 0.55, [] {
    const double len = 0.55;
    Buffer buf(framesOf(len));
    Osc osc, creak;
    Biquad tone = Biquad::lowPass(600, 2);
    for (size_t i = 0; i < buf.size(); ++i) {
      double t = static_cast<double>(i) / sr, x = t / len;
      // Rises by equal ratios, which the ear hears as a steady climb: 90 Hz at the start, about
      // 153 Hz halfway, 260 Hz at the end.
      double hz = 90 * std::pow(260.0 / 90.0, x);  // the band tightens: its pitch climbs
      // The low-pass (kind 1) opens from 600 to 2500 Hz along with the pitch, so the sound
      // brightens as it rises.
      if (i % 32 == 0) tone.retune(600 + 1900 * x, 2, 1);
      // The rubber grips and slips: a fast, quickening flutter of the level.
      double grip = 0.65 + 0.35 * creak.sine(35 + 30 * x);
      buf[i] = tone.process(static_cast<float>(osc.saw(hz) * grip));
    }
    return finished(std::move(buf), 0.03, 0.06, 0.55f);
  });
}

// ---------------------------------------------------------------- little phrases

std::shared_ptr<AudioClip> Synth::jingle() {
  return deferred("jingle", 0.95, [] {
    Buffer buf(framesOf(0.95));
    const std::array<int, 4> notes{72, 76, 79, 84};  // C5 E5 G5 C6
    for (size_t k = 0; k < notes.size(); ++k) {
      // Notes enter at 0, 0.085, 0.17 and 0.255 s, and each rings on to the end of the buffer, so
      // they pile up into a chord.
      double at = 0.085 * static_cast<double>(k);
      bool last = k + 1 == notes.size();
      double hz = midiToHz(notes[k]), tau = last ? 0.35 : 0.18;
      Osc osc, over;
      for (size_t i = framesOf(at); i < buf.size(); ++i) {
        // The start was rounded to a whole frame, so the first t can be a hair below zero;
        // strike() answers 0 for that.
        double t = static_cast<double>(i) / sr - at;
        double v = 0.7 * osc.triangle(hz) + 0.25 * over.sine(2 * hz);
        buf[i] += static_cast<float>(v * strike(t, 0.004, tau) * (last ? 1.0 : 0.8));
      }
    }
    addPing(buf, 0.255, midiToHz(91), 0.12, 0.2, {{1, 1, 1}});  // a glint of G6 over the top
    return finished(std::move(buf), 0.002, 0.05, 0.7f);
  });
}

std::shared_ptr<AudioClip> Synth::fail() {
  // Must come to the same number of frames as the durations summed inside: three notes of 0.18 s
  // and one of 0.55 s, 1.09 s in all.
  return deferred("fail", 0.18 * 3 + 0.55, [] {
    // G4, F#4, F4 and E4 as MIDI numbers, each with its seconds: three short steps down and a long
    // last note.
    const std::array<std::pair<int, double>, 4> phrase{{{67, 0.18}, {66, 0.18}, {65, 0.18}, {64, 0.55}}};
    double total = 0;
    for (auto& p : phrase) total += p.second;
    Buffer buf(framesOf(total));
    Biquad soften = Biquad::lowPass(1800, 0.7);
    double at = 0;
    for (size_t k = 0; k < phrase.size(); ++k) {
      const auto [midi, dur] = phrase[k];
      bool last = k + 1 == phrase.size();
      Osc osc, body, wobble;
      // Both edges are rounded from the running time, so one note's end is the next note's start.
      const size_t from = framesOf(at), to = std::min(buf.size(), framesOf(at + dur));
      for (size_t i = from; i < to; ++i) {
        double t = static_cast<double>(i - from) / sr;
        double hz = midiToHz(midi);
        // The pitch swings by up to 1.5% at 5.5 Hz, and the swing fades in over the first 0.15 s.
        if (last) hz *= 1 + 0.015 * wobble.sine(5.5) * std::min(1.0, t / 0.15);  // the sad wobble at the end
        // The smallest of the three wins: an 8 ms rise, full level, then a 40 ms fall towards the
        // end of the slot.
        double gate = std::min({1.0, t / 0.008, (dur - t) / 0.04});
        double level = last ? std::exp(-t / 0.45) : 0.85;
        buf[i] += static_cast<float>((0.5 * osc.square(hz) + 0.6 * body.triangle(hz)) * gate * level);
      }
      at += dur;
    }
    // One filter passes over the finished phrase, so its memory carries on from note to note.
    for (float& s : buf) s = soften.process(s);
    return finished(std::move(buf), 0.004, 0.05, 0.6f);
  });
}

std::shared_ptr<AudioClip> Synth::coin() {
  return deferred("coin", 0.45, [] {
    Buffer buf(framesOf(0.45));
    const double split = 0.075;
    Osc osc, sine;
    for (size_t i = 0; i < buf.size(); ++i) {
      double t = static_cast<double>(i) / sr;
      bool second = t >= split;
      double hz = second ? midiToHz(88) : midiToHz(83);  // B5 then E6
      // The first note is held after a 2 ms rise; the second is struck and dies away. The same
      // oscillators serve both, so the phase runs on through the change of pitch.
      double level = second ? strike(t - split, 0.002, 0.12) : std::min(1.0, t / 0.002);
      buf[i] = static_cast<float>((0.45 * osc.square(hz) + 0.5 * sine.sine(hz)) * level);
    }
    return finished(std::move(buf), 0.001, 0.03, 0.5f);
  });
}

std::shared_ptr<AudioClip> Synth::star() {
  return deferred("star", 0.8, [] {
    Buffer buf(framesOf(0.8));
    Noise noise(0x57A2);
    const std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
    for (int k = 0; k < 10; ++k) {
      // The five steps are played twice, the second time an octave higher: k = 7 gives 84 + 4 + 12
      // = 100.
      int midi = 84 + pentatonic[static_cast<size_t>(k % 5)] + 12 * (k / 5);
      // Up to 0.08 of a semitone either way.
      double detune = noise.uniform(-0.08, 0.08);
      // The pings start 45 ms apart and grow from 0.5 to 0.95, so the run builds towards its top
      // note.
      addPing(buf, 0.045 * k, midiToHz(midi + detune), 0.5 + 0.05 * k, 0.12, {{1, 1, 1}, {2.01, 0.3, 0.5}});
    }
    Biquad air = Biquad::bandPass(9000, 3);
    for (size_t i = 0; i < buf.size(); ++i) {
      double x = static_cast<double>(i) / static_cast<double>(buf.size());
      // The noise follows half a sine over the whole sound, from nothing to its fullest in the
      // middle and back.
      buf[i] += static_cast<float>(0.25 * air.process(noise.white()) * std::sin(pi * x));
    }
    return finished(std::move(buf), 0.001, 0.08, 0.6f);
  });
}

// ---------------------------------------------------------------- melodies

std::vector<Synth::TuneNote> Synth::parseTune(std::string_view notes) {
  // Tokens are separated by white space, each a note or '-' with an optional ':' and length.
  // "C#5:0.5" becomes MIDI 12 * 6 + 1 = 73 for half a beat.
  std::vector<TuneNote> out;
  size_t pos = 0;
  int index = 0;
  while (pos < notes.size()) {
    if (std::isspace(static_cast<unsigned char>(notes[pos]))) {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < notes.size() && !std::isspace(static_cast<unsigned char>(notes[end]))) ++end;
    std::string_view tok = notes.substr(pos, end - pos);
    pos = end;
    // Bar lines are only for the reader. They are skipped before the count goes up, so error
    // messages number notes and rests alone.
    if (tok == "|") continue;
    ++index;
    auto bad = [&](const std::string& why) -> std::invalid_argument {
      return std::invalid_argument("melody token " + std::to_string(index) + " \"" + std::string(tok) + "\": " + why);
    };

    std::string_view head = tok, length;
    if (size_t colon = tok.find(':'); colon != std::string_view::npos) {
      head = tok.substr(0, colon);
      length = tok.substr(colon + 1);
    }
    // A midi of -1 marks a rest, and one beat is the length when none is given.
    TuneNote n{-1, 1.0};
    // Looking for the colon as well catches "C4:", which would otherwise pass as a note of one
    // beat.
    if (!length.empty() || tok.find(':') != std::string_view::npos) {
      double beats = 0;
      // from_chars takes no account of the locale, so the decimal sign is a point everywhere. It
      // stops at the first character it cannot use, hence the check that it reached the end: "2x"
      // is refused.
      auto [p, ec] = std::from_chars(length.data(), length.data() + length.size(), beats);
      if (ec != std::errc() || p != length.data() + length.size() || length.empty())
        throw bad("the length after ':' must be a number of beats, like :2 or :0.5");
      // Written as a negated comparison so that "nan", which from_chars accepts, is refused too.
      if (!(beats > 0) || beats > 64) throw bad("a length must be more than 0 and at most 64 beats");
      n.beats = beats;
    }
    if (head == "-") {
      out.push_back(n);
      continue;
    }
    if (head.empty()) throw bad("a note or a rest '-' is missing before the length");
    // Counted from C, because octave numbers change at C and not at A.
    static constexpr std::array<int, 7> semitone{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(head[0])));
    if (letter < 'A' || letter > 'G')
      throw bad(std::string("unknown note letter '") + head[0] + "' (notes are A to G, rests '-')");
    int value = semitone[static_cast<size_t>(letter - 'A')];
    size_t i = 1;
    // At most one accidental is read. It may cross the octave: Cb4 gives 59, the same as B3, and
    // B#4 gives 72, the same as C5.
    if (i < head.size() && (head[i] == '#' || head[i] == 'b')) value += head[i++] == '#' ? 1 : -1;
    if (i >= head.size()) throw bad("the octave is missing (write C4, not C)");
    if (!std::isdigit(static_cast<unsigned char>(head[i])))
      throw bad(std::string("'") + head[i] + "' after the note letter is neither '#', 'b' nor an octave");
    // The digit must be the last character, so "C10" is refused and not read as C1.
    if (i + 1 != head.size() || head[i] < '0' || head[i] > '8') throw bad("the octave must be one digit from 0 to 8");
    // A4 gives 12 * 5 + 9 = 69. The lowest result is 11, for Cb0, so a note cannot be mistaken for
    // the -1 of a rest.
    n.midi = 12 * (head[i] - '0' + 1) + value;
    out.push_back(n);
  }
  // Reached with text that is empty or holds only bar lines; rests count as entries.
  if (out.empty()) throw std::invalid_argument("the melody has no notes");
  return out;
}

std::shared_ptr<AudioClip> Synth::tune(std::string_view notes, float tempo, Wave voice, std::string name) {
  // The negated form also refuses a tempo that is not a number.
  if (!(tempo >= 1 && tempo <= 600))
    throw std::invalid_argument("tune " + name + ": tempo " + std::to_string(tempo) +
                                " is outside 1 to 600 beats per minute");
  std::vector<TuneNote> melody;
  try {
    // Parsing now, and not inside the deferred function, lets the caller get the error, with the
    // tune's name put in front.
    melody = parseTune(notes);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument("tune " + name + ": " + e.what());
  }
  const double beat = 60.0 / tempo;
  double beats = 0;
  for (const TuneNote& n : melody) beats += n.beats;
  // Caps the buffer a tune can ask for.
  if (beats * beat > 600) throw std::invalid_argument("tune " + name + ": longer than ten minutes");

  // The parsed notes are copied into the function; the text view may no longer be valid when it
  // runs.
  return deferred(std::move(name), beats * beat, [melody, beat, beats, voice] {
    Buffer buf(framesOf(beats * beat));
    // A square lead is bright enough to tire the ear over a loop; round off its top.
    Biquad mellow = Biquad::lowPass(3500, 0.7);
    double at = 0;
    for (const TuneNote& n : melody) {
      const double dur = n.beats * beat;
      // Slots are placed by rounding their edges, so notes neither drift nor overlap.
      const size_t from = framesOf(at), to = std::min(buf.size(), framesOf(at + dur));
      // Moves on before the rest check, since a rest must take up its time as well.
      at += dur;
      if (n.midi < 0) continue;
      const double hz = midiToHz(n.midi);
      // The remainder drops the octave: G4, 67, becomes 36 + 7 = 43, which is G2.
      const double bassHz = midiToHz(36 + (n.midi % 12));  // the same note down in octave 2
      // Short notes close faster: one of 0.05 s uses 15 ms instead of 30.
      const double release = std::min(0.03, dur * 0.3);
      Osc lead, bass, bassEdge;
      for (size_t i = from; i < to; ++i) {
        double t = static_cast<double>(i - from) / sr;
        // Each note closes before its slot does, so the next one and the loop seam start clean.
        double gate = std::clamp((dur - t) / release, 0.0, 1.0);
        // Rises in 6 ms, then settles from full level towards 0.7, so each note has a small accent
        // at its start.
        double leadLevel = std::min(1.0, t / 0.006) * (0.7 + 0.3 * std::exp(-t / 0.08)) * gate;
        double bassLevel = std::min(1.0, t / 0.008) * std::exp(-t / 0.35) * gate;
        double v = 0.6 * wave(lead, voice, hz) * leadLevel +
                   0.45 * (bass.sine(bassHz) + 0.3 * bassEdge.triangle(bassHz)) * bassLevel;
        buf[i] += static_cast<float>(v);
      }
    }
    // Applied after mixing, so with a square lead the bass goes through the filter too.
    if (voice == Wave::Square)
      for (float& s : buf) s = mellow.process(s);
    return finished(std::move(buf), 0.002, 0.005, 0.7f);
  });
}

// ---------------------------------------------------------------- a wooden knock

std::shared_ptr<AudioClip> Synth::knock() {
  return deferred("knock", 0.22, [] {
    Buffer buf(framesOf(0.22));
    Noise noise(0x4B0C);
    // A hollow board rings at a few inharmonic modes for a moment; the noise is
    // the strike.
    addPing(buf, 0, 520, 0.9, 0.035, {{1, 1, 1}, {1.58, 0.55, 0.8}, {2.41, 0.35, 0.6}, {3.9, 0.15, 0.4}});
    Biquad strikeBand = Biquad::bandPass(1800, 1.2);
    // The noise covers only the first 30 ms and is nearly gone well before that, leaving the
    // board's own ring.
    for (size_t i = 0; i < framesOf(0.03); ++i) {
      double t = static_cast<double>(i) / sr;
      buf[i] += static_cast<float>(0.6 * strikeBand.process(noise.white()) * strike(t, 0.0004, 0.005));
    }
    return finished(std::move(buf), 0.0005, 0.03, 0.85f);
  });
}

// ---------------------------------------------------------------- songs

namespace {

struct Chord {
  int root;                // 0..11, C = 0
  std::vector<int> tones;  // semitones above the root
  double start, length;    // beats
};

struct SongPlan {
  double beat = 0.5;  // seconds
  double beats = 0;   // in the whole song
  std::vector<Chord> chords;
  // The pointers lead into the Score the plan was made from, so that Score has to outlive the plan
  // and stay unchanged.
  std::vector<std::pair<const Synth::Part*, std::vector<Synth::TuneNote>>> parts;
};

int parseRoot(std::string_view tok, size_t& i) {
  // The token must not be empty, as its first character is read unchecked. On success `i` is left
  // just past the root, where the chord kind begins; on failure -1 is returned and `i` is
  // untouched.
  static constexpr std::array<int, 7> semitone{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(tok[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int v = semitone[static_cast<size_t>(letter - 'A')];
  i = 1;
  if (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) v += tok[i++] == '#' ? 1 : -1;
  // Brings the accidentals back into 0 to 11: Cb is -1 and becomes 11, B# is 12 and becomes 0.
  return (v + 12) % 12;
}

std::vector<Chord> parseChords(std::string_view text, int beatsPerBar) {
  std::vector<Chord> out;
  std::vector<std::string_view> bar;
  double at = 0;
  int barNo = 0;
  auto closeBar = [&] {
    ++barNo;
    // Two bar lines in a row, or one at the very start, end up here.
    if (bar.empty()) throw std::invalid_argument("chords: bar " + std::to_string(barNo) + " has no chord");
    // The chords of a bar share it equally: two in a bar of four get 2 beats each, three get
    // 1.333.
    const double each = static_cast<double>(beatsPerBar) / static_cast<double>(bar.size());
    for (std::string_view tok : bar) {
      size_t i = 0;
      int root = parseRoot(tok, i);
      if (root < 0)
        throw std::invalid_argument("chords: \"" + std::string(tok) + "\" does not start with a note A to G");
      // What follows the root has to match one of the kinds exactly, in lower case; nothing at all
      // means a major triad.
      std::string_view kind = tok.substr(i);
      std::vector<int> tones;
      if (kind.empty())
        tones = {0, 4, 7};
      else if (kind == "m")
        tones = {0, 3, 7};
      else if (kind == "7")
        tones = {0, 4, 7, 10};
      else if (kind == "m7")
        tones = {0, 3, 7, 10};
      else if (kind == "maj7")
        tones = {0, 4, 7, 11};
      else if (kind == "sus2")
        tones = {0, 2, 7};
      else if (kind == "sus4")
        tones = {0, 5, 7};
      else if (kind == "dim")
        tones = {0, 3, 6};
      else
        throw std::invalid_argument("chords: unknown chord kind \"" + std::string(kind) + "\" in \"" +
                                    std::string(tok) + "\"");
      out.push_back({root, tones, at, each});
      at += each;
    }
    bar.clear();
  };
  size_t pos = 0;
  while (pos < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[pos]))) {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    std::string_view tok = text.substr(pos, end - pos);
    pos = end;
    if (tok == "|")
      closeBar();
    else
      bar.push_back(tok);
  }
  // The last bar needs no closing line, and a line after it does not open an empty bar.
  if (!bar.empty()) closeBar();
  if (out.empty()) throw std::invalid_argument("chords: the song has no chords");
  return out;
}

SongPlan planSong(const Synth::Score& score) {
  if (!(score.tempo >= 20 && score.tempo <= 300)) throw std::invalid_argument("song: tempo outside 20 to 300");
  if (score.beatsPerBar < 1 || score.beatsPerBar > 12)
    throw std::invalid_argument("song: beats per bar outside 1 to 12");
  SongPlan plan;
  plan.beat = 60.0 / score.tempo;
  plan.chords = parseChords(score.chords, score.beatsPerBar);
  // Chords lie end to end in order, so the end of the last one is the length of the song.
  plan.beats = plan.chords.back().start + plan.chords.back().length;
  if (plan.beats * plan.beat > 600) throw std::invalid_argument("song: longer than ten minutes");
  for (size_t k = 0; k < score.parts.size(); ++k) {
    const Synth::Part& part = score.parts[k];
    std::vector<Synth::TuneNote> notes;
    try {
      notes = Synth::parseTune(part.notes);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument("song part " + std::to_string(k + 1) + ": " + e.what());
    }
    double beats = 0;
    for (const auto& n : notes) beats += n.beats;
    // A part repeats until the song is full, so it has to fit a whole number of times: 8 beats go
    // into 32 four times, while 12 beats are refused.
    double times = plan.beats / beats;
    // Lengths such as 0.1 or a third of a bar are not exact in binary, so the quotient may miss a
    // whole number by a trace.
    if (std::fabs(times - std::round(times)) > 1e-6)
      throw std::invalid_argument("song part " + std::to_string(k + 1) + ": its " + std::to_string(beats) +
                                  " beats do not divide the song's " + std::to_string(plan.beats));
    plan.parts.emplace_back(&part, std::move(notes));
  }
  auto checkSteps = [](const std::string& what, const std::string& steps, std::string_view allowed) {
    for (char c : steps)
      if (allowed.find(c) == std::string_view::npos)
        throw std::invalid_argument("song " + what + ": step '" + std::string(1, c) + "' is not one of " +
                                    std::string(allowed));
  };
  // Characters are checked while planning, so the code that plays the steps can skip what makes no
  // sound without reporting it. Spaces are allowed for grouping and dropped before playing.
  checkSteps("bass", score.bass, "13578 9.");
  checkSteps("arpeggio", score.arpeggio, "13578 9.");
  for (const std::string& lane : score.drums) checkSteps("drums", lane, "kKsShHoOrRtTdDpPjJ. ");
  return plan;
}

// Writes into the song around its circle: past the end is the start again.
struct Ring {
  Buffer& buf;
  void add(long long i, double v) {
    const auto n = static_cast<long long>(buf.size());
    // The second remainder handles negative positions: with 10 samples, 12 lands on 2 and -3 on 7.
    // The buffer must not be empty.
    buf[static_cast<size_t>(((i % n) + n) % n)] += static_cast<float>(v);
  }
};

void songNote(Ring& ring, Synth::Voice voice, double at, double dur, int midi, double vel, uint32_t seed) {
  const double hz = midiToHz(midi);
  const long long from = static_cast<long long>(std::llround(at * sr));
  // Seconds rendered beyond the note's own length, for its release or ring. Flute and Reed keep
  // this short default.
  double tail = 0.12;
  switch (voice) {
    case Synth::Voice::Pluck:
      tail = 0.9;
      break;
    case Synth::Voice::Bell:
      tail = 1.6;
      break;
    case Synth::Voice::Marimba:
      tail = 0.7;
      break;
    case Synth::Voice::Pad:
      tail = 0.5;
      break;
    case Synth::Voice::Bass:
      tail = 0.25;
      break;
    default:
      break;
  }
  const auto len = static_cast<long long>((dur + tail) * sr);
  Osc a, b, c, vib;
  Noise noise(seed);
  // Used by Reed, Pad and Bass, each with its own cutoff.
  Biquad tone = Biquad::lowPass(voice == Synth::Voice::Reed ? 2200 : voice == Synth::Voice::Pad ? 1400 : 900, 0.8);
  Biquad breath = Biquad::bandPass(std::min(hz * 2, 6000.0), 3);
  // Plucked string: a burst of noise circulating in a delay as long as one
  // period (Karplus-Strong).
  std::vector<double> string;
  size_t sp = 0;
  double last = 0;
  if (voice == Synth::Voice::Pluck) {
    // The length sets the pitch. At least two slots are needed, because each step averages a slot
    // with its neighbour.
    string.resize(std::max<size_t>(2, static_cast<size_t>(sr / hz)));
    for (double& x : string) x = noise.white();
  }
  for (long long i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / sr;
    // Held for its length, then let go with a short release.
    const double held = t < dur ? 1.0 : std::exp(-(t - dur) / 0.04);
    double v = 0;
    switch (voice) {
      case Synth::Voice::Flute: {
        // Vibrato starts after 0.15 s and takes another 0.2 s to reach its full 0.4%, so short
        // notes stay straight.
        double depth = 0.004 * std::min(1.0, std::max(0.0, t - 0.15) / 0.2);
        double f = hz * (1 + depth * vib.sine(5.2));
        v = (a.sine(f) + 0.18 * b.sine(2 * f) + 0.05 * c.sine(3 * f)) * std::min(1.0, t / 0.035) * held;
        v += 0.06 * breath.process(noise.white()) * std::min(1.0, t / 0.02) * held;
        break;
      }
      case Synth::Voice::Reed: {
        double depth = 0.006 * std::min(1.0, std::max(0.0, t - 0.12) / 0.25);
        double f = hz * (1 + depth * vib.sine(5.8));
        // The second oscillator runs 0.2% sharp, and the slow beating between the two thickens the
        // tone.
        v = tone.process(static_cast<float>(0.55 * a.saw(f) + 0.35 * b.square(f * 1.002))) * 1.6 *
            std::min(1.0, t / 0.03) * held;
        break;
      }
      case Synth::Voice::Pluck: {
        double x = string[sp];
        size_t nx = (sp + 1) % string.size();
        // Averaging neighbours wears down the high frequencies first, and the factor 0.996 drains
        // the rest, so the noise turns into a fading tone. The neighbour must still hold its old
        // value here, which is why only the current slot is written before moving on.
        double y = 0.5 * (x + string[nx]) * 0.996;
        string[sp] = y;
        sp = nx;
        // A light low-pass on the output only; what circulates in the string is not affected.
        last = 0.7 * last + 0.3 * x;
        v = last * 1.4 * held;
        break;
      }
      case Synth::Voice::Bell: {
        double env = strike(t, 0.002, 0.7);
        // Shifts the phase of the main sine at 3.5 times the pitch. The depth fades with a 0.25 s
        // time constant, so the strike is bright and the ring grows plainer.
        double mod = 1.8 * std::exp(-t / 0.25) * b.sine(hz * 3.5);
        v = std::sin(twoPi * hz * t + mod) * env * 0.8 * (t < dur + 1.5 ? 1.0 : 0.0);
        break;
      }
      case Synth::Voice::Marimba: {
        double env = strike(t, 0.001, 0.28);
        // The note's length does not shape this envelope; it only sets how long the loop runs. The
        // high partial is gone long before the fundamental.
        v = (a.sine(hz) + 0.25 * b.sine(hz * 3.93) * std::exp(-t / 0.05)) * env;
        break;
      }
      case Synth::Voice::Pad: {
        double rise = std::min(1.0, t / 0.35);
        // Two saws 0.3% either side of the pitch drift against each other, over a triangle an
        // octave below.
        double s = a.saw(hz * 0.997) + b.saw(hz * 1.003) + 0.6 * c.triangle(hz * 0.5);
        // Lets go more slowly than `held`, with 0.18 s against 0.04 s, so one chord melts into the
        // next.
        double fall = t < dur ? 1.0 : std::exp(-(t - dur) / 0.18);
        v = tone.process(static_cast<float>(s * 0.3)) * rise * fall;
        break;
      }
      case Synth::Voice::Bass: {
        // Rises in 6 ms, then sinks from full level towards 0.55 while the note is held.
        double env = std::min(1.0, t / 0.006) * (0.55 + 0.45 * std::exp(-t / 0.18));
        v = tone.process(static_cast<float>(a.sine(hz) + 0.35 * b.triangle(hz) + 0.12 * c.square(hz * 2))) * env * held;
        break;
      }
    }
    ring.add(from + i, v * vel);
  }
}

void songDrum(Ring& ring, char hit, double at, double gain, uint32_t seed) {
  const bool accent = std::isupper(static_cast<unsigned char>(hit));
  const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(hit)));
  // An upper-case letter is an accent at full level; lower case plays at 0.7.
  const double vel = (accent ? 1.0 : 0.7) * gain;
  const long long from = static_cast<long long>(std::llround(at * sr));
  Noise noise(seed);
  Biquad hp = Biquad::highPass(7000, 0.7), bp = Biquad::bandPass(1900, 0.9), shake = Biquad::bandPass(6500, 1.5);
  double phase = 0;
  auto run = [&](double seconds, auto&& sample) {
    // Calls `sample` once per frame and in order, which the phase and the filters it changes rely
    // on.
    const auto len = static_cast<long long>(seconds * sr);
    for (long long i = 0; i < len; ++i) ring.add(from + i, sample(static_cast<double>(i) / sr) * vel);
  };
  switch (d) {
    case 'k':
      run(0.35, [&](double t) {
        // The pitch drops from 120 Hz towards 45 Hz, again by summing the phase.
        phase += (45 + 75 * std::exp(-t / 0.035)) / sr;
        return 1.1 * std::sin(twoPi * phase) * strike(t, 0.001, 0.11) + 0.15 * noise.white() * strike(t, 0.0002, 0.002);
      });
      break;
    case 's':
      run(0.3, [&](double t) {
        phase += 190 / sr;
        return 0.35 * std::sin(twoPi * phase) * strike(t, 0.001, 0.05) +
               0.9 * bp.process(noise.white()) * strike(t, 0.001, 0.07);
      });
      break;
    case 'h':
      run(0.08, [&](double t) { return 0.45 * hp.process(noise.white()) * strike(t, 0.0005, 0.018); });
      break;
    case 'o':
      // The same filtered noise as 'h', but with a 0.12 s decay in place of 0.018 s.
      run(0.4, [&](double t) { return 0.4 * hp.process(noise.white()) * strike(t, 0.001, 0.12); });
      break;
    case 'r':
      run(0.05, [&](double t) {
        phase += 1700 / sr;
        return (0.5 * std::sin(twoPi * phase) + 0.3 * noise.white()) * strike(t, 0.0003, 0.008);
      });
      break;
    case 't':
      // The 12 ms rise makes this a soft swell where the other hits start at once.
      run(0.1, [&](double t) { return 0.7 * shake.process(noise.white()) * strike(t, 0.012, 0.025); });
      break;
    case 'd':
    case 'p': {
      // 'd' sounds an octave below 'p'; both begin 30% sharp and fall to their pitch within a few
      // hundredths of a second.
      const double base = d == 'd' ? 105 : 210;
      run(0.45, [&](double t) {
        phase += base * (1 + 0.3 * std::exp(-t / 0.02)) / sr;
        return 0.9 * std::sin(twoPi * phase) * strike(t, 0.001, d == 'd' ? 0.16 : 0.09) +
               0.2 * bp.process(noise.white()) * strike(t, 0.0005, 0.01);
      });
      break;
    }
    case 'j': {
      // addPing stops at the end of its buffer and cannot wrap, so the pings are built aside and
      // then copied around the ring.
      Buffer bells(framesOf(0.25));
      for (int k = 0; k < 4; ++k)
        addPing(bells, 0.004 * k, noise.uniform(5200, 8800), 0.12, 0.05, {{1, 1, 1}, {1.41, 0.5, 0.7}});
      for (size_t i = 0; i < bells.size(); ++i) ring.add(from + static_cast<long long>(i), bells[i] * vel);
      break;
    }
    default:
      break;
  }
}

int chordTone(const Chord& c, char step, int octaveBase) {
  // Steps 1, 3, 5 and 7 pick from the chord, while 8 and 9 are fixed distances above the root. A G
  // minor chord on base 36 turns '5' into 36 + 7 + 7 = 50.
  int semis = 0;
  switch (step) {
    case '1':
      semis = c.tones[0];
      break;
    case '3':
      semis = c.tones[1];
      break;
    case '5':
      semis = c.tones[2];
      break;
    case '7':
      // A chord without a seventh plays the octave instead.
      semis = c.tones.size() > 3 ? c.tones[3] : 12;
      break;
    case '8':
      semis = 12;
      break;
    case '9':
      semis = 14;
      break;
    default:
      return -1;
  }
  return octaveBase + c.root + semis;
}

// Plays a step pattern over every bar's chords, each note held until the next
// one.
void songPattern(Ring& ring, const SongPlan& plan, const std::string& pattern, int beatsPerBar, Synth::Voice voice,
                 int octaveBase, double gain, uint32_t seed) {
  std::string steps;
  for (char ch : pattern)
    if (ch != ' ') steps += ch;
  if (steps.empty() || gain <= 0) return;
  const double step = 0.25;  // beats
  // Four steps to a beat, so a song of 32 beats has 128.
  const auto total = static_cast<long long>(std::llround(plan.beats / step));
  const auto perBar = static_cast<long long>(beatsPerBar * 4);
  size_t chord = 0;
  for (long long k = 0; k < total; ++k) {
    const double beat = static_cast<double>(k) * step;
    while (chord + 1 < plan.chords.size() && plan.chords[chord + 1].start <= beat + 1e-9) ++chord;
    // The pattern starts afresh with every bar: six steps in a bar of 16 play twice in full, then
    // the first four again.
    char s = steps[static_cast<size_t>((k % perBar) % static_cast<long long>(steps.size()))];
    int midi = chordTone(plan.chords[chord], s, octaveBase);
    if (midi < 0) continue;
    long long next = k + 1;
    // Each following '.' lengthens the note, up to one bar: "1..." holds for four steps. Chord
    // changes are not looked at, so a held note can carry on over one.
    while (next < k + perBar &&
           steps[static_cast<size_t>((next % perBar) % static_cast<long long>(steps.size()))] == '.')
      ++next;
    // Sounds for 90% of its steps, leaving a small gap before the next note's start.
    songNote(ring, voice, beat * plan.beat, static_cast<double>(next - k) * step * plan.beat * 0.9, midi, gain,
             seed + static_cast<uint32_t>(k));
  }
}

}  // namespace

double Synth::songLength(const Score& score) {
  // Runs the same checks as song(), so it throws for the same scores.
  SongPlan plan = planSong(score);
  return plan.beats * plan.beat;
}

std::shared_ptr<AudioClip> Synth::song(const Score& score, std::string name) {
  // Planned here to report a bad score at the call and to learn the length.
  const SongPlan checked = planSong(score);
  const double seconds = checked.beats * checked.beat;
  return deferred(std::move(name), seconds, [score, seconds] {
    // Planned a second time because a plan points into its score: the first one points into the
    // caller's, this one into the copy the function owns.
    const SongPlan plan = planSong(score);
    Buffer buf(framesOf(seconds));
    Ring ring{buf};
    uint32_t seed = 0x5EED;
    // Melodies.
    for (const auto& [part, notes] : plan.parts) {
      double at = 0;
      // The tolerance keeps a rounding error in the summed beats from starting one more round of
      // the part.
      while (at < plan.beats - 1e-9) {
        for (const TuneNote& n : notes) {
          if (n.midi >= 0)
            songNote(ring, part->voice, at * plan.beat, n.beats * plan.beat * 0.92, n.midi, part->gain, ++seed);
          at += n.beats;
        }
      }
    }
    // Harmony: pad, bass, arpeggio.
    if (score.padGain > 0)
      for (const Chord& c : plan.chords)
        for (int tone : c.tones)
          songNote(ring, Voice::Pad, c.start * plan.beat, c.length * plan.beat, 48 + c.root + tone,
                   score.padGain / static_cast<double>(c.tones.size()), ++seed);
    // Base 36 puts the bass roots in the octave from C2, and 60 puts the arpeggio roots in the one
    // from C4.
    songPattern(ring, plan, score.bass, score.beatsPerBar, Voice::Bass, 36, score.bassGain, seed += 1000);
    songPattern(ring, plan, score.arpeggio, score.beatsPerBar, score.arpeggioVoice, 60, score.arpeggioGain,
                seed += 1000);
    // Rhythm.
    for (const std::string& laneText : score.drums) {
      std::string lane;
      for (char ch : laneText)
        if (ch != ' ') lane += ch;
      if (lane.empty()) continue;
      const auto steps = static_cast<long long>(std::llround(plan.beats * 4));
      for (long long k = 0; k < steps; ++k) {
        // A drum lane runs on through the whole song and does not restart at bar lines, so a lane
        // of 12 steps shifts against bars of 16.
        char hit = lane[static_cast<size_t>(k % static_cast<long long>(lane.size()))];
        if (hit != '.') songDrum(ring, hit, static_cast<double>(k) * 0.25 * plan.beat, score.drumGain, ++seed);
      }
    }
    // A soft echo, run twice around the circle so the end's echo is heard at
    // the start too.
    if (score.echo > 0) {
      // Three quarters of a beat, which is 0.375 s at tempo 120.
      const auto d = static_cast<size_t>(std::llround(0.75 * plan.beat * sr));
      const size_t n = buf.size();
      // A delay as long as the song or longer would not leave a valid position to read from, so
      // the echo is skipped.
      if (d > 0 && d < n) {
        std::vector<float> wet(n, 0.0f);
        for (int pass = 0; pass < 2; ++pass)
          for (size_t i = 0; i < n; ++i) {
            // Steps back by the delay around the circle: with 1000 samples and a delay of 300,
            // sample 100 reads sample 800.
            size_t j = (i + n - d) % n;
            // The echo feeds itself, so repeats come at 0.35, then about 0.12, and so on. The dry
            // sound must stay untouched until both passes are done, or the second would echo it
            // twice.
            wet[i] = static_cast<float>(0.35 * (buf[j] + wet[j]));
          }
        for (size_t i = 0; i < n; ++i) buf[i] += score.echo * wet[i];
      }
    }
    float loudest = 0;
    for (float v : buf) loudest = std::max(loudest, std::fabs(v));
    // Only the level is set here. Fading the ends would leave a dip each time the song starts
    // over.
    if (loudest > 0)
      for (float& v : buf) v *= songPeak / loudest;
    return buf;
  });
}

}  // namespace engine
