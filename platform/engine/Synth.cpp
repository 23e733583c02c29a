#include "platform/engine/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/engine/AudioClip.h"

namespace engine {

namespace {

constexpr double sr = AudioClip::sampleRate;
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2 * pi;

using Buffer = std::vector<float>;

size_t framesOf(double seconds) { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * sr)); }
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Our own generator (xorshift32): the standard distributions may differ between library
// versions, and a sound must come out the same on every build.
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  float white() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // [-1, 1)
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
    hz = std::clamp(hz, 10.0, sr * 0.45);
    double w = twoPi * hz / sr, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0, b1, b2;
    if (kind == 0) {
      b0 = alpha, b1 = 0, b2 = -alpha;  // 0 dB at the centre
    } else if (kind == 1) {
      b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
    } else {
      b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
    }
    double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0, f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
    return f;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Softens the steps of square and saw waves, which would otherwise alias into a harsh buzz.
double polyBlep(double t, double dt) {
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

class Osc {
 public:
  double sine(double hz) { return std::sin(twoPi * advance(hz)); }
  double triangle(double hz) {
    double p = advance(hz);
    return 4 * std::fabs(p - 0.5) - 1;
  }
  double square(double hz) {
    double dt = hz / sr, p = advance(hz);
    double v = p < 0.5 ? 1 : -1;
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
  if (t < 0) return 0;
  if (t < a) return t / a;
  return std::exp(-(t - a) / tau);
}

// Raised-cosine ramps at both ends (a sample that jumps from silence clicks), then the level.
std::shared_ptr<AudioClip> finish(std::string name, Buffer buf, double attack, double release, float peak) {
  const size_t n = buf.size();
  const size_t a = std::min(n, framesOf(attack)), r = std::min(n, framesOf(release));
  for (size_t i = 0; i < a; ++i)
    buf[i] *= static_cast<float>(0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / static_cast<double>(a)));
  for (size_t i = 0; i < r; ++i)
    buf[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / static_cast<double>(r)));
  float loudest = 0;
  for (float s : buf) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0) {
    const float k = std::min(peak, Synth::safePeak) / loudest;
    for (float& s : buf) s *= k;
  }
  return std::make_shared<AudioClip>(std::move(name), 1, std::move(buf));
}

// Adds a decaying sine cluster (a bell, a glass, a ping) starting at `at` seconds.
void addPing(Buffer& buf, double at, double hz, double amp, double tau,
             std::initializer_list<std::array<double, 3>> partials) {
  const size_t from = framesOf(at), len = framesOf(tau * 7);
  for (const auto& p : partials) {  // {ratio, gain, decay factor}
    const double f = hz * p[0];
    if (f >= sr * 0.45) continue;
    const double t2 = tau * p[2];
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
    float x = noise.white();
    buf[from + i] += static_cast<float>(amp * q * 0.5 * bp2.process(bp.process(x)) * strike(t, 0.001, tau));
  }
}

}  // namespace

// ---------------------------------------------------------------- short effects

std::shared_ptr<AudioClip> Synth::click() {
  Buffer buf(framesOf(0.06));
  Noise noise(0xC11C);
  Biquad tick = Biquad::bandPass(4200, 1.5);
  for (size_t i = 0; i < buf.size(); ++i) {
    double t = static_cast<double>(i) / sr;
    double body = std::sin(twoPi * 1450 * t) + 0.3 * std::sin(twoPi * 2900 * t);
    buf[i] = static_cast<float>(body * strike(t, 0.001, 0.009) +
                                0.8 * tick.process(noise.white()) * strike(t, 0.0005, 0.002));
  }
  return finish("click", std::move(buf), 0.001, 0.01, 0.6f);
}

std::shared_ptr<AudioClip> Synth::thud() {
  Buffer buf(framesOf(0.35));
  Noise noise(0x7D0D);
  Biquad knock = Biquad::bandPass(320, 4), knockHigh = Biquad::bandPass(900, 6), soften = Biquad::lowPass(2500, 0.7);
  double phase = 0;
  for (size_t i = 0; i < buf.size(); ++i) {
    double t = static_cast<double>(i) / sr;
    double hz = 72 + 90 * std::exp(-t / 0.03);  // the pitch drops as the plank stops ringing
    phase += hz / sr;
    double body = std::sin(twoPi * phase) * strike(t, 0.002, 0.09);
    float n = noise.white();
    double wood =
        2.2 * knock.process(n) * strike(t, 0.001, 0.03) + 1.5 * knockHigh.process(n) * strike(t, 0.0005, 0.015);
    buf[i] = soften.process(static_cast<float>(body + wood));
  }
  return finish("thud", std::move(buf), 0.001, 0.03, 0.85f);
}

std::shared_ptr<AudioClip> Synth::clink() {
  Buffer buf(framesOf(0.5));
  Noise noise(0xC1C4);
  // Glass rings at inharmonic partials; the slightly detuned twin makes it shimmer.
  addPing(buf, 0, 2100, 1.0, 0.16,
          {{1, 1, 1}, {1.003, 0.4, 1.2}, {2.32, 0.5, 0.6}, {4.25, 0.25, 0.4}, {6.63, 0.12, 0.25}});
  Biquad tick = Biquad::highPass(3000, 0.7);
  for (size_t i = 0; i < framesOf(0.02); ++i) {
    double t = static_cast<double>(i) / sr;
    buf[i] += static_cast<float>(0.5 * tick.process(noise.white()) * strike(t, 0.0003, 0.003));
  }
  return finish("clink", std::move(buf), 0.0008, 0.04, 0.7f);
}

std::shared_ptr<AudioClip> Synth::glassBreak(int variant) {
  Buffer buf(framesOf(1.0));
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
  std::sort(times.begin(), times.end());
  times[0] = 0;
  for (size_t k = 0; k < times.size(); ++k) {
    double gain = 0.9 * std::pow(0.85, static_cast<double>(k));
    addBurst(buf, noise, times[k], noise.uniform(2500, 7500), noise.uniform(10, 25), gain, noise.uniform(0.02, 0.06));
  }
  // Tinkles: small pieces landing afterwards, fewer and softer as time goes on.
  for (int k = 0; k < 14; ++k) {
    double at = 0.08 + 0.77 * std::pow(noise.uniform(0, 1), 1.6);
    double amp = noise.uniform(0.15, 0.4) * (1.0 - at);
    addPing(buf, at, noise.uniform(3000, 8000), amp, noise.uniform(0.03, 0.08), {{1, 1, 1}, {2.7, 0.35, 0.5}});
  }
  return finish("glassBreak", std::move(buf), 0.001, 0.06, 0.85f);
}

std::shared_ptr<AudioClip> Synth::whoosh() {
  const double len = 0.4;
  Buffer buf(framesOf(len));
  Noise noise(0x3005);
  Biquad band = Biquad::bandPass(300, 1.2), body = Biquad::bandPass(150, 1.0);
  Biquad air = Biquad::lowPass(2500, 0.7);  // white noise through a band-pass alone is a hiss
  for (size_t i = 0; i < buf.size(); ++i) {
    double x = static_cast<double>(i) / static_cast<double>(buf.size());
    double shape = std::sin(pi * std::pow(x, 0.7));  // swells early, trails off
    if (i % 32 == 0) {
      double hz = 300 + 1500 * shape * shape;
      band.retune(hz, 1.2, 0);
      body.retune(hz * 0.5, 1.0, 0);
    }
    float n = air.process(noise.white());
    buf[i] = static_cast<float>((band.process(n) + 0.6 * body.process(n)) * std::pow(shape, 1.5));
  }
  return finish("whoosh", std::move(buf), 0.01, 0.04, 0.6f);
}

std::shared_ptr<AudioClip> Synth::stretch() {
  const double len = 0.55;
  Buffer buf(framesOf(len));
  Osc osc, creak;
  Biquad tone = Biquad::lowPass(600, 2);
  for (size_t i = 0; i < buf.size(); ++i) {
    double t = static_cast<double>(i) / sr, x = t / len;
    double hz = 90 * std::pow(260.0 / 90.0, x);  // the band tightens: its pitch climbs
    if (i % 32 == 0) tone.retune(600 + 1900 * x, 2, 1);
    // The rubber grips and slips: a fast, quickening flutter of the level.
    double grip = 0.65 + 0.35 * creak.sine(35 + 30 * x);
    buf[i] = tone.process(static_cast<float>(osc.saw(hz) * grip));
  }
  return finish("stretch", std::move(buf), 0.03, 0.06, 0.55f);
}

// ---------------------------------------------------------------- little phrases

std::shared_ptr<AudioClip> Synth::jingle() {
  Buffer buf(framesOf(0.95));
  const std::array<int, 4> notes{72, 76, 79, 84};  // C5 E5 G5 C6
  for (size_t k = 0; k < notes.size(); ++k) {
    double at = 0.085 * static_cast<double>(k);
    bool last = k + 1 == notes.size();
    double hz = midiToHz(notes[k]), tau = last ? 0.35 : 0.18;
    Osc osc, over;
    for (size_t i = framesOf(at); i < buf.size(); ++i) {
      double t = static_cast<double>(i) / sr - at;
      double v = 0.7 * osc.triangle(hz) + 0.25 * over.sine(2 * hz);
      buf[i] += static_cast<float>(v * strike(t, 0.004, tau) * (last ? 1.0 : 0.8));
    }
  }
  addPing(buf, 0.255, midiToHz(91), 0.12, 0.2, {{1, 1, 1}});  // a glint of G6 over the top
  return finish("jingle", std::move(buf), 0.002, 0.05, 0.7f);
}

std::shared_ptr<AudioClip> Synth::fail() {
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
    const size_t from = framesOf(at), to = std::min(buf.size(), framesOf(at + dur));
    for (size_t i = from; i < to; ++i) {
      double t = static_cast<double>(i - from) / sr;
      double hz = midiToHz(midi);
      if (last) hz *= 1 + 0.015 * wobble.sine(5.5) * std::min(1.0, t / 0.15);  // the sad wobble at the end
      double gate = std::min({1.0, t / 0.008, (dur - t) / 0.04});
      double level = last ? std::exp(-t / 0.45) : 0.85;
      buf[i] += static_cast<float>((0.5 * osc.square(hz) + 0.6 * body.triangle(hz)) * gate * level);
    }
    at += dur;
  }
  for (float& s : buf) s = soften.process(s);
  return finish("fail", std::move(buf), 0.004, 0.05, 0.6f);
}

std::shared_ptr<AudioClip> Synth::coin() {
  Buffer buf(framesOf(0.45));
  const double split = 0.075;
  Osc osc, sine;
  for (size_t i = 0; i < buf.size(); ++i) {
    double t = static_cast<double>(i) / sr;
    bool second = t >= split;
    double hz = second ? midiToHz(88) : midiToHz(83);  // B5 then E6
    double level = second ? strike(t - split, 0.002, 0.12) : std::min(1.0, t / 0.002);
    buf[i] = static_cast<float>((0.45 * osc.square(hz) + 0.5 * sine.sine(hz)) * level);
  }
  return finish("coin", std::move(buf), 0.001, 0.03, 0.5f);
}

std::shared_ptr<AudioClip> Synth::star() {
  Buffer buf(framesOf(0.8));
  Noise noise(0x57A2);
  const std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
  for (int k = 0; k < 10; ++k) {
    int midi = 84 + pentatonic[static_cast<size_t>(k % 5)] + 12 * (k / 5);
    double detune = noise.uniform(-0.08, 0.08);
    addPing(buf, 0.045 * k, midiToHz(midi + detune), 0.5 + 0.05 * k, 0.12, {{1, 1, 1}, {2.01, 0.3, 0.5}});
  }
  Biquad air = Biquad::bandPass(9000, 3);
  for (size_t i = 0; i < buf.size(); ++i) {
    double x = static_cast<double>(i) / static_cast<double>(buf.size());
    buf[i] += static_cast<float>(0.25 * air.process(noise.white()) * std::sin(pi * x));
  }
  return finish("star", std::move(buf), 0.001, 0.08, 0.6f);
}

// ---------------------------------------------------------------- melodies

std::vector<Synth::TuneNote> Synth::parseTune(std::string_view notes) {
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
    TuneNote n{-1, 1.0};
    if (!length.empty() || tok.find(':') != std::string_view::npos) {
      double beats = 0;
      auto [p, ec] = std::from_chars(length.data(), length.data() + length.size(), beats);
      if (ec != std::errc() || p != length.data() + length.size() || length.empty())
        throw bad("the length after ':' must be a number of beats, like :2 or :0.5");
      if (!(beats > 0) || beats > 64) throw bad("a length must be more than 0 and at most 64 beats");
      n.beats = beats;
    }
    if (head == "-") {
      out.push_back(n);
      continue;
    }
    if (head.empty()) throw bad("a note or a rest '-' is missing before the length");
    static constexpr std::array<int, 7> semitone{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(head[0])));
    if (letter < 'A' || letter > 'G')
      throw bad(std::string("unknown note letter '") + head[0] + "' (notes are A to G, rests '-')");
    int value = semitone[static_cast<size_t>(letter - 'A')];
    size_t i = 1;
    if (i < head.size() && (head[i] == '#' || head[i] == 'b')) value += head[i++] == '#' ? 1 : -1;
    if (i >= head.size()) throw bad("the octave is missing (write C4, not C)");
    if (!std::isdigit(static_cast<unsigned char>(head[i])))
      throw bad(std::string("'") + head[i] + "' after the note letter is neither '#', 'b' nor an octave");
    if (i + 1 != head.size() || head[i] < '0' || head[i] > '8') throw bad("the octave must be one digit from 0 to 8");
    n.midi = 12 * (head[i] - '0' + 1) + value;
    out.push_back(n);
  }
  if (out.empty()) throw std::invalid_argument("the melody has no notes");
  return out;
}

std::shared_ptr<AudioClip> Synth::tune(std::string_view notes, float tempo, Wave voice, std::string name) {
  if (!(tempo >= 1 && tempo <= 600))
    throw std::invalid_argument("tune " + name + ": tempo " + std::to_string(tempo) +
                                " is outside 1 to 600 beats per minute");
  std::vector<TuneNote> melody;
  try {
    melody = parseTune(notes);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument("tune " + name + ": " + e.what());
  }
  const double beat = 60.0 / tempo;
  double beats = 0;
  for (const TuneNote& n : melody) beats += n.beats;
  if (beats * beat > 600) throw std::invalid_argument("tune " + name + ": longer than ten minutes");

  Buffer buf(framesOf(beats * beat));
  // A square lead is bright enough to tire the ear over a loop; round off its top.
  Biquad mellow = Biquad::lowPass(3500, 0.7);
  double at = 0;
  for (const TuneNote& n : melody) {
    const double dur = n.beats * beat;
    // Slots are placed by rounding their edges, so notes neither drift nor overlap.
    const size_t from = framesOf(at), to = std::min(buf.size(), framesOf(at + dur));
    at += dur;
    if (n.midi < 0) continue;
    const double hz = midiToHz(n.midi);
    const double bassHz = midiToHz(36 + (n.midi % 12));  // the same note down in octave 2
    const double release = std::min(0.03, dur * 0.3);
    Osc lead, bass, bassEdge;
    for (size_t i = from; i < to; ++i) {
      double t = static_cast<double>(i - from) / sr;
      // Each note closes before its slot does, so the next one and the loop seam start clean.
      double gate = std::clamp((dur - t) / release, 0.0, 1.0);
      double leadLevel = std::min(1.0, t / 0.006) * (0.7 + 0.3 * std::exp(-t / 0.08)) * gate;
      double bassLevel = std::min(1.0, t / 0.008) * std::exp(-t / 0.35) * gate;
      double v = 0.6 * wave(lead, voice, hz) * leadLevel +
                 0.45 * (bass.sine(bassHz) + 0.3 * bassEdge.triangle(bassHz)) * bassLevel;
      buf[i] += static_cast<float>(v);
    }
  }
  if (voice == Wave::Square)
    for (float& s : buf) s = mellow.process(s);
  return finish(std::move(name), std::move(buf), 0.002, 0.005, 0.7f);
}

}  // namespace engine
