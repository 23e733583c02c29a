#pragma once
// A sound held in memory: mono or stereo float PCM at the engine's one sample rate.
// Clips are shared between sources (std::shared_ptr<AudioClip>) and never change once built,
// so a backend may convert one once and keep the result for as long as the clip lives.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int sampleRate = 44100;

  // `samples` are interleaved when `channels` is 2, each in [-1, 1]. Throws
  // std::invalid_argument for anything but 1 or 2 channels or a ragged last frame.
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate; }
  const std::vector<float>& samples() const { return samples_; }

  float peak() const;
  float rms() const;

  // A mono clip of `seconds` of silence: handy for timing tests and placeholders.
  static std::shared_ptr<AudioClip> silence(std::string name, double seconds);

 private:
  std::string name_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace engine
