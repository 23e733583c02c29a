#pragma once
// A sound held in memory: mono or stereo float PCM at the engine's one sample
// rate. Clips are shared between sources (std::shared_ptr<AudioClip>) and never
// change once built, so a backend may convert one once and keep the result for
// as long as the clip lives.
//
// A clip may be deferred: its length is known at once, its samples are made on
// first need. Game logic only ever needs the length (how long a one-shot plays,
// where a loop wraps), so a game with no sound device never makes a single
// sample, and a game with one never waits for minutes of music at start-up: the
// mixer asks for the samples in the background (prepareInBackground) and leaves
// a voice silent until ready() says they exist.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  static constexpr int sampleRate = 44100;
  // Makes the samples of a deferred clip: `frames × channels` values, each in
  // [-1, 1].
  using Generator = std::function<std::vector<float>()>;

  // `samples` are interleaved when `channels` is 2, each in [-1, 1]. Throws
  // std::invalid_argument for anything but 1 or 2 channels or a ragged last
  // frame.
  AudioClip(std::string name, int channels, std::vector<float> samples);
  // A deferred clip of `frames` sample frames; `make` runs once, on whichever
  // thread first needs the samples. Throws std::invalid_argument for anything
  // but 1 or 2 channels.
  AudioClip(std::string name, int channels, size_t frames, Generator make);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  size_t frames() const { return frames_; }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate; }
  // The samples, made now if they do not exist yet (this may take a while for a
  // long deferred clip: code that must not wait asks ready() first).
  const std::vector<float>& samples() const;
  // True once the samples exist; never waits.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Queues the making of the samples on the one background worker and returns
  // at once; does nothing when they exist or are already queued. Clips are made
  // in the order asked.
  void prepareInBackground() const;
  // For a holder that keeps its own copy of the sound (the mixer keeps a song as
  // device bytes): frees the samples of a deferred clip, which are made again,
  // the same, if anything asks for them later. A clip built from samples keeps
  // them, since nothing could make them again. A background request not yet
  // started is dropped. Must not be called while a reference from samples() is
  // still in use.
  void releaseSamples() const;

  float peak() const;
  float rms() const;

  // A mono clip of `seconds` of silence: handy for timing tests and
  // placeholders.
  static std::shared_ptr<AudioClip> silence(std::string name, double seconds);

  // The background worker's way in (defined beside it, of no use elsewhere).
  struct BackgroundMaker;

 private:
  std::string name_;
  int channels_;
  size_t frames_;
  // Kept after use so released samples can be made again.
  Generator make_;
  mutable std::vector<float> samples_;
  mutable std::mutex making_;
  mutable std::atomic<bool> ready_{false};
  mutable std::atomic<bool> queued_{false};  // a request sits in the worker's queue
  mutable std::atomic<bool> wanted_{false};   // the worker is to make them
};

}  // namespace engine
