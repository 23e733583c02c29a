#include "platform/engine/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip " + name_ + ": " + std::to_string(channels_) +
                                " channels (only mono and stereo are supported)");
  if (samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip " + name_ + ": the last stereo frame is incomplete");
}

float AudioClip::peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::rms() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, double seconds) {
  auto n = static_cast<size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
  return std::make_shared<AudioClip>(std::move(name), 1, std::vector<float>(n, 0.0f));
}

}  // namespace engine
