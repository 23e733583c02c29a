#include "platform/engine/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <stdexcept>
#include <thread>

namespace engine {

// The worker makes the samples only if they are still wanted: a request left in its queue after
// the holder released them (it had made them itself meanwhile) would otherwise bring them back
// for nobody.
struct AudioClip::BackgroundMaker {
  static void make(const AudioClip& clip) {
    {
      std::lock_guard lock(clip.making_);
      clip.queued_.store(false);
      if (!clip.wanted_.load()) return;
    }
    static_cast<void>(clip.samples());
  }
};

namespace {

void checkChannels(const std::string& name, int channels) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip " + name + ": " + std::to_string(channels) +
                                " channels (only mono and stereo are supported)");
}

// One thread makes deferred clips, one after another, in the order they were asked for: the
// menu music asked first is heard first, and a frame never waits for any of them. The thread
// starts with the first request. It is never joined: the worker is left alive on purpose, so
// quitting the game mid-song does not wait for the song to be finished.
class ClipWorker {
 public:
  static ClipWorker& get() {
    static ClipWorker* worker = new ClipWorker;
    return *worker;
  }
  void add(std::weak_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(clip));
    if (!started_) {
      started_ = true;
      std::thread([this] { run(); }).detach();
    }
    wake_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      std::shared_ptr<const AudioClip> clip;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !queue_.empty(); });
        clip = queue_.front().lock();
        queue_.pop_front();
      }
      if (clip) AudioClip::BackgroundMaker::make(*clip);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<const AudioClip>> queue_;
  bool started_ = false;
};

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), frames_(0), samples_(std::move(samples)) {
  checkChannels(name_, channels_);
  if (samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip " + name_ + ": the last stereo frame is incomplete");
  frames_ = samples_.size() / static_cast<size_t>(channels_);
  ready_ = true;
}

AudioClip::AudioClip(std::string name, int channels, size_t frames, Generator make)
    : name_(std::move(name)), channels_(channels), frames_(frames), make_(std::move(make)) {
  checkChannels(name_, channels_);
}

const std::vector<float>& AudioClip::samples() const {
  if (ready()) return samples_;
  std::lock_guard lock(making_);
  if (!ready_.load(std::memory_order_relaxed)) {
    std::vector<float> s = make_ ? make_() : std::vector<float>{};
    // The length was promised before the samples existed; the samples keep the
    // promise.
    s.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
    samples_ = std::move(s);
    ready_.store(true, std::memory_order_release);
  }
  return samples_;
}

void AudioClip::prepareInBackground() const {
  if (ready()) return;
  wanted_.store(true);
  if (queued_.exchange(true)) return;
  ClipWorker::get().add(weak_from_this());
}

void AudioClip::releaseSamples() const {
  if (!make_) return;
  wanted_.store(false);  // a request still queued is dropped
  // Never waits for the worker: it holds the lock only while the samples do not exist yet.
  if (!ready()) return;
  std::lock_guard lock(making_);
  if (!ready_.load(std::memory_order_relaxed)) return;
  ready_.store(false, std::memory_order_release);
  std::vector<float>().swap(samples_);
}

float AudioClip::peak() const {
  float p = 0;
  for (float s : samples()) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::rms() const {
  const std::vector<float>& s = samples();
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, double seconds) {
  auto n = static_cast<size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
  return std::make_shared<AudioClip>(std::move(name), 1, std::vector<float>(n, 0.0f));
}

}  // namespace engine
