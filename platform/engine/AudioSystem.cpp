#include "platform/engine/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"

namespace engine {

namespace {

// SDL_mixer mixes into one device per process; two contexts sharing its channels would halt
// each other's sounds, so the first one to open it owns it until it closes.
bool deviceTaken = false;

constexpr float minPitch = 0.1f;
constexpr float maxPitch = 10.0f;
// Seconds after its start within which a one-shot whose samples were late still sounds.
constexpr double lateOneShot = 0.12;
// Clips at least this long (the songs) live only as device bytes once converted: their float
// samples are freed, since a song is several megabytes in each form and plays at one pitch.
// Shorter ones keep both, as they may be asked for at another pitch at any moment.
constexpr double keepOneFormFrom = 5.0;

}  // namespace

// ---------------------------------------------------------------- the SDL2_mixer side

class AudioSystem::Mixer {
 public:
  // Null (with the reason of the last failure) when no driver could be opened.
  static std::unique_ptr<Mixer> open(const MixerSettings& settings, std::string* why) {
    if (deviceTaken) {
      *why = "the sound device is already in use by another game context";
      return nullptr;
    }
    for (const std::string& driver : settings.drivers) {
      bool hinted = !driver.empty();
      // An override beats the SDL_AUDIODRIVER variable, which is what a server that sets
      // it to a missing driver needs; the subsystem reads the hint when it initialises.
      if (hinted) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
      std::string label = hinted ? driver : std::string("default driver");
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = label + ": " + SDL_GetError();
        if (hinted) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        continue;
      }
      if (Mix_OpenAudio(AudioClip::sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        *why = label + ": " + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (hinted) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        continue;
      }
      auto m = std::unique_ptr<Mixer>(new Mixer(hinted));
      Mix_QuerySpec(&m->freq_, &m->format_, &m->deviceChannels_);
      m->maxChannels_ = std::max(1, settings.maxChannels);
      m->busy_.assign(static_cast<size_t>(std::clamp(settings.channels, 1, m->maxChannels_)), false);
      m->sounding_.assign(m->busy_.size(), ChunkKey{});
      Mix_AllocateChannels(static_cast<int>(m->busy_.size()));
      deviceTaken = true;
      return m;
    }
    return nullptr;
  }

  ~Mixer() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The next open tries the real device again rather than inheriting our fallback.
    if (hinted_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    deviceTaken = false;
  }

  static constexpr int notReady = -2;

  // Starts `clip` on a channel of its own; -1 when it cannot sound (no channel, empty clip),
  // notReady when its samples are still being made (they are asked for in the background).
  int play(const std::shared_ptr<AudioClip>& clip, float pitch, bool loop, float volume) {
    Mix_Chunk* chunk = cachedChunk(clip, pitch);
    if (!chunk && !clip->ready()) {
      clip->prepareInBackground();
      return notReady;
    }
    if (!chunk) chunk = chunkFor(clip, pitch);
    if (!chunk) return -1;
    int ch = freeChannel();
    if (ch < 0) return -1;
    Mix_Volume(ch, toMixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
    busy_[static_cast<size_t>(ch)] = true;
    sounding_[static_cast<size_t>(ch)] = keyOf(clip, pitch);
    return ch;
  }

  // True when play() would not answer notReady.
  bool canSound(const std::shared_ptr<AudioClip>& clip, float pitch) const {
    return clip->ready() || cachedChunk(clip, pitch);
  }

  void halt(int ch) {
    if (ch < 0 || ch >= static_cast<int>(busy_.size())) return;
    Mix_HaltChannel(ch);
    busy_[static_cast<size_t>(ch)] = false;
    const ChunkKey key = std::exchange(sounding_[static_cast<size_t>(ch)], ChunkKey{});
    // A song no channel plays any more is not kept: the next world or the menus want another,
    // and holding every song heard would bring back the megabytes its release saved.
    auto it = chunks_.find(key);
    if (it == chunks_.end() || !it->second.song ||
        std::find(sounding_.begin(), sounding_.end(), key) != sounding_.end())
      return;
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  void pause(int ch) { Mix_Pause(ch); }
  void resume(int ch) { Mix_Resume(ch); }
  void setVolume(int ch, float v) { Mix_Volume(ch, toMixVolume(v)); }
  int channelsInUse() const { return static_cast<int>(std::count(busy_.begin(), busy_.end(), true)); }

 private:
  struct Chunk {
    std::weak_ptr<AudioClip> clip;  // the entry is stale once this expires (the address may be reused)
    std::vector<Uint8> data;        // Mix_QuickLoad_RAW borrows it
    Mix_Chunk* chunk = nullptr;
    bool song = false;              // the only form of the clip's sound (see keepOneFormFrom)
  };

  explicit Mixer(bool hinted) : hinted_(hinted) {}

  static int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  int freeChannel() {
    for (size_t i = 0; i < busy_.size(); ++i)
      if (!busy_[i]) return static_cast<int>(i);
    if (static_cast<int>(busy_.size()) >= maxChannels_) return -1;
    size_t first = busy_.size();
    size_t grown = std::min(static_cast<size_t>(maxChannels_), busy_.size() * 2);
    busy_.resize(grown, false);
    sounding_.resize(grown);
    Mix_AllocateChannels(static_cast<int>(grown));
    return static_cast<int>(first);
  }

  using ChunkKey = std::pair<const AudioClip*, int>;
  static ChunkKey keyOf(const std::shared_ptr<AudioClip>& clip, float pitch) {
    return {clip.get(), static_cast<int>(std::lround(pitch * 1000))};
  }

  // The clip's converted form at this pitch when it has one already.
  Mix_Chunk* cachedChunk(const std::shared_ptr<AudioClip>& clip, float pitch) const {
    auto it = chunks_.find(keyOf(clip, pitch));
    return it != chunks_.end() && it->second.clip.lock() == clip ? it->second.chunk : nullptr;
  }

  // Each clip is converted once per pitch: resampled here (the mixer has no pitch of its own),
  // then brought to the device's format by SDL.
  Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip, float pitch) {
    const ChunkKey key = keyOf(clip, pitch);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) {
      if (it->second.clip.lock() == clip) return it->second.chunk;
      Mix_FreeChunk(it->second.chunk);
      chunks_.erase(it);
    }
    dropExpiredChunks();
    if (clip->frames() == 0) return nullptr;

    const std::vector<float>& in = clip->samples();
    const size_t inFrames = clip->frames();
    const int inCh = clip->channels();
    const double step = key.second / 1000.0;
    const auto outFrames = static_cast<size_t>(std::max(1.0, std::floor(static_cast<double>(inFrames) / step)));
    // Frames [first, first + count) at this pitch, as stereo floats.
    auto stereoFrames = [&](size_t first, size_t count, float* out) {
      for (size_t i = first; i < first + count; ++i) {
        double at = static_cast<double>(i) * step;
        auto i0 = std::min(static_cast<size_t>(at), inFrames - 1);
        size_t i1 = std::min(i0 + 1, inFrames - 1);
        auto f = static_cast<float>(at - static_cast<double>(i0));
        for (int c = 0; c < 2; ++c) {
          int sc = inCh == 2 ? c : 0;
          float a = in[i0 * static_cast<size_t>(inCh) + static_cast<size_t>(sc)];
          float b = in[i1 * static_cast<size_t>(inCh) + static_cast<size_t>(sc)];
          *out++ = std::clamp(a + (b - a) * f, -1.0f, 1.0f);
        }
      }
    };

    Chunk entry;
    entry.clip = clip;
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 2, AudioClip::sampleRate, format_,
                                  static_cast<Uint8>(deviceChannels_), freq_);
    if (built < 0) return nullptr;
    constexpr size_t kFrameBytes = 2 * sizeof(float);
    if (built == 0 || freq_ == AudioClip::sampleRate) {
      // Without a change of rate SDL converts sample by sample, so converting a slice at a time
      // gives the same bytes while a long song never exists a second and third time as floats
      // (a 36-second song is 6 MB as mono floats, 12 MB as stereo ones).
      constexpr size_t kSliceFrames = 16384;
      const double ratio = built == 0 ? 1.0 : cvt.len_ratio;
      entry.data.reserve(static_cast<size_t>(std::ceil(static_cast<double>(outFrames * kFrameBytes) * ratio)));
      // SDL converts in place and may need len_mult times the input's room.
      std::vector<float> slice(kSliceFrames * 2 * static_cast<size_t>(built == 0 ? 1 : cvt.len_mult));
      auto* raw = reinterpret_cast<Uint8*>(slice.data());
      for (size_t first = 0; first < outFrames; first += kSliceFrames) {
        const size_t count = std::min(kSliceFrames, outFrames - first);
        stereoFrames(first, count, slice.data());
        size_t bytes = count * kFrameBytes;
        if (built != 0) {
          cvt.buf = raw;
          cvt.len = static_cast<int>(bytes);
          if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
          bytes = static_cast<size_t>(cvt.len_cvt);
        }
        entry.data.insert(entry.data.end(), raw, raw + bytes);
      }
    } else {
      std::vector<float> stereo(outFrames * 2);
      stereoFrames(0, outFrames, stereo.data());
      const auto bytes = static_cast<int>(stereo.size() * sizeof(float));
      entry.data.resize(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
      std::memcpy(entry.data.data(), stereo.data(), static_cast<size_t>(bytes));
      cvt.buf = entry.data.data();
      cvt.len = bytes;
      if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
      entry.data.resize(static_cast<size_t>(cvt.len_cvt));
      entry.data.shrink_to_fit();
    }
    entry.chunk = Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(entry.data.size()));
    if (!entry.chunk) return nullptr;
    Mix_Chunk* out = entry.chunk;
    entry.song = clip->length() >= keepOneFormFrom;
    if (entry.song) clip->releaseSamples();
    chunks_.emplace(key, std::move(entry));
    return out;
  }

  void dropExpiredChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

  bool hinted_;
  int freq_ = AudioClip::sampleRate;
  Uint16 format_ = AUDIO_S16SYS;
  int deviceChannels_ = 2;
  int maxChannels_ = 256;
  std::vector<bool> busy_;  // channels owned by a voice until its bookkeeping ends it
  std::vector<ChunkKey> sounding_;  // what each channel plays (a null clip when none)
  std::map<ChunkKey, Chunk> chunks_;
};

// ---------------------------------------------------------------- the service

AudioSystem::AudioSystem(Context& ctx) : ctx_(ctx) {}

AudioSystem::~AudioSystem() {
  for (Voice& v : voices_) release(v);
  voices_.clear();
  mixer_.reset();
}

AudioSystem::Backend AudioSystem::useBackend(Backend b) { return useBackend(b, MixerSettings{}); }

AudioSystem::Backend AudioSystem::useBackend(Backend b, const MixerSettings& settings) {
  if (b == backend_) return backend_;
  for (Voice& v : voices_) release(v);
  mixer_.reset();
  backend_ = Backend::Silent;
  if (b == Backend::Mixer) {
    std::string why;
    mixer_ = Mixer::open(settings, &why);
    if (mixer_)
      backend_ = Backend::Mixer;
    else
      ctx_.log().warning("no sound device could be opened (" + why + "); the game plays silently");
  }
  return backend_;
}

void AudioSystem::forgetDeviceAfterFork() {
  for (Voice& v : voices_) v.channel = -1;
  // Closing the mixer would lock SDL's audio device, whose thread does not exist here: the copy
  // leaves it to the parent and ends with _exit.
  static_cast<void>(mixer_.release());
  backend_ = Backend::Silent;
}

void AudioSystem::setMasterVolume(float v) { master_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::pauseAll() {
  if (pausedAll_) return;
  pausedAll_ = true;
  if (mixer_)
    for (Voice& v : voices_)
      if (v.channel >= 0) mixer_->pause(v.channel);
}

void AudioSystem::resumeAll() {
  if (!pausedAll_) return;
  pausedAll_ = false;
  if (mixer_)
    for (Voice& v : voices_)
      if (v.channel >= 0 && !v.paused) mixer_->resume(v.channel);
}

float AudioSystem::effectivePitch(const AudioSource& src) {
  float p = src.pitch;
  if (!(p >= minPitch)) p = minPitch;  // also catches NaN
  return std::min(p, maxPitch);
}

float AudioSystem::effectiveVolume(const Voice& v) const {
  const AudioSource* src = v.source.get();
  if (!src || src->mute) return 0;
  float vol = std::clamp(src->volume, 0.0f, 1.0f) * std::max(0.0f, v.volumeScale) * master_;
  return std::clamp(vol, 0.0f, 1.0f);
}

void AudioSystem::start(Voice& v) {
  AudioSource* src = v.source.get();
  v.state = State::Playing;
  v.startClock = ctx_.time().unscaledTime;
  ctx_.trace().emit("sound", {{"src", src->displayName()}});
  if (!mixer_) return;
  bool loop = v.main && src->loop;
  v.appliedVolume = effectiveVolume(v);
  v.channel = mixer_->play(v.clip, effectivePitch(*src), loop, v.appliedVolume);
  v.awaitingClip = v.channel == Mixer::notReady;
  if (v.awaitingClip) v.channel = -1;
  if (v.channel >= 0 && (v.paused || pausedAll_)) mixer_->pause(v.channel);
}

void AudioSystem::prefetch(const std::shared_ptr<AudioClip>& clip) {
  if (mixer_ && clip) clip->prepareInBackground();
}

void AudioSystem::release(Voice& v) {
  if (mixer_ && v.channel >= 0) mixer_->halt(v.channel);
  v.channel = -1;
}

void AudioSystem::removeVoices(const AudioSource* src, bool mainOnly) {
  std::erase_if(voices_, [&](Voice& v) {
    if (v.sourceRaw != src || (mainOnly && !v.main)) return false;
    release(v);
    return true;
  });
}

const AudioSystem::Voice* AudioSystem::mainVoice(const AudioSource& src) const {
  for (const Voice& v : voices_)
    if (v.sourceRaw == &src && v.main) return &v;
  return nullptr;
}

void AudioSystem::play(AudioSource& src) {
  removeVoices(&src, true);
  if (!src.clip || !src.isActiveAndEnabled()) return;
  Voice v{Ref<AudioSource>(&src), &src, src.clip, true};
  voices_.push_back(std::move(v));
  start(voices_.back());
}

void AudioSystem::playDelayed(AudioSource& src, double seconds) {
  if (!(seconds > Time::epsilon)) {
    play(src);
    return;
  }
  removeVoices(&src, true);
  if (!src.clip || !src.isActiveAndEnabled()) return;
  Voice v{Ref<AudioSource>(&src), &src, src.clip, true};
  v.state = State::Waiting;
  v.delay = seconds;
  voices_.push_back(std::move(v));
}

void AudioSystem::playOneShot(AudioSource& src, std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !src.isActiveAndEnabled()) return;
  Voice v{Ref<AudioSource>(&src), &src, std::move(clip), false};
  v.volumeScale = volumeScale;
  voices_.push_back(std::move(v));
  start(voices_.back());
}

void AudioSystem::stop(AudioSource& src) {
  // A song stopped before its samples ever sounded (the menu song of a game started in a level)
  // is not made, or not kept, for nobody: the mixer would have freed them once converted.
  std::vector<std::shared_ptr<AudioClip>> unheard;
  if (mixer_)
    for (const Voice& v : voices_)
      if (v.sourceRaw == &src && v.awaitingClip && v.clip && v.clip->length() >= keepOneFormFrom)
        unheard.push_back(v.clip);
  removeVoices(&src, false);
  for (const auto& clip : unheard)
    if (std::none_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == clip; }))
      clip->releaseSamples();
}

void AudioSystem::pause(AudioSource& src) {
  for (Voice& v : voices_)
    if (v.sourceRaw == &src && !v.paused) {
      v.paused = true;
      if (mixer_ && v.channel >= 0) mixer_->pause(v.channel);
    }
}

void AudioSystem::unPause(AudioSource& src) {
  for (Voice& v : voices_)
    if (v.sourceRaw == &src && v.paused) {
      v.paused = false;
      if (mixer_ && v.channel >= 0 && !pausedAll_) mixer_->resume(v.channel);
    }
}

bool AudioSystem::isPlaying(const AudioSource& src) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.sourceRaw == &src && v.state == State::Playing && !v.paused; });
}

double AudioSystem::time(const AudioSource& src) const {
  const Voice* v = mainVoice(src);
  return v && v->state == State::Playing ? v->position : 0.0;
}

int AudioSystem::playingVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.state == State::Playing && !v.paused; }));
}

int AudioSystem::mixerChannelsInUse() const { return mixer_ ? mixer_->channelsInUse() : 0; }

void AudioSystem::preUpdate() {
  // A source freed without its hooks (it never woke) cannot have voices; this is for safety.
  std::erase_if(voices_, [&](Voice& v) {
    if (v.source) return false;
    release(v);
    return true;
  });
  if (pausedAll_) return;
  const double now = ctx_.time().unscaledTime;
  const double dt = ctx_.time().unscaledDeltaTime;
  std::vector<size_t> ended;
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.paused) continue;
    AudioSource& src = *v.source;
    const double pitch = effectivePitch(src);
    const double len = v.clip->length();
    if (v.state == State::Waiting) {
      v.delay -= dt;
      if (v.delay > Time::epsilon) continue;
      // It started part-way through this frame; count the part it has already played.
      v.position = std::max(0.0, -v.delay) * pitch;
      start(v);
    } else if (v.startClock >= now) {
      continue;  // started during this frame: its first frame of sound is the next one
    } else {
      v.position += dt * pitch;
    }
    if (v.position + Time::epsilon >= len) {
      if (v.main && src.loop && len > 0)
        v.position = std::fmod(v.position, len);
      else
        ended.push_back(i);
    }
  }
  for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
    release(voices_[*it]);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

void AudioSystem::frame() {
  if (!mixer_) return;
  for (Voice& v : voices_) {
    if (v.awaitingClip && (!v.source.get() || mixer_->canSound(v.clip, effectivePitch(*v.source.get())))) {
      // Its samples have arrived. A loop comes in from its start (only its sound was late, the
      // game's count of where it is goes on); a one-shot sounds if it is still fresh, since a
      // late bang is worse than none.
      v.awaitingClip = false;
      AudioSource* src = v.source.get();
      if (src && v.state == State::Playing && ((v.main && src->loop) || v.position < lateOneShot)) {
        v.appliedVolume = effectiveVolume(v);
        v.channel = mixer_->play(v.clip, effectivePitch(*src), v.main && src->loop, v.appliedVolume);
        if (v.channel < 0) v.channel = -1;
        if (v.channel >= 0 && (v.paused || pausedAll_)) mixer_->pause(v.channel);
      }
    }
    if (v.channel < 0) continue;
    float vol = effectiveVolume(v);
    if (vol != v.appliedVolume) {
      mixer_->setVolume(v.channel, vol);
      v.appliedVolume = vol;
    }
  }
}

}  // namespace engine
