// The sound card through OpenAL Soft: the finished mix is queued on one streaming source.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/output.h"

namespace eng {

namespace {

constexpr size_t kPrimeFrames = kMixRate / 20;  // silence queued ahead of the first block (50 ms)
constexpr size_t kMaxQueued = kMixRate / 4;     // frames; beyond this a late device drops blocks
constexpr int kMaxBuffers = 64;

class OpenAlDevice : public AudioDevice {
 public:
  OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alcMakeContextCurrent(context_);
    alGenSources(1, &source_);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);  // the mix is already placed; play it as it is
  }

  ~OpenAlDevice() override {
    alSourceStop(source_);
    reclaim();
    alDeleteSources(1, &source_);
    if (!free_.empty()) alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void write(const float* stereo, size_t frames) override {
    reclaim();
    if (queued_ + frames > kMaxQueued) return;  // the device fell behind: skip rather than lag
    if (!playing()) {
      queued_ = 0;
      const std::vector<float> quiet(kPrimeFrames * 2, 0.f);
      queue(quiet.data(), kPrimeFrames);
    }
    queue(stereo, frames);
    if (!playing()) alSourcePlay(source_);
  }

 private:
  bool playing() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  void reclaim() {
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(source_, 1, &b);
      ALint size = 0;
      alGetBufferi(b, AL_SIZE, &size);
      queued_ -= std::min(queued_, static_cast<size_t>(size) / 4);
      free_.push_back(b);
    }
  }

  void queue(const float* stereo, size_t frames) {
    ALuint b = 0;
    if (!free_.empty()) {
      b = free_.back();
      free_.pop_back();
    } else if (buffers_ < kMaxBuffers) {
      alGenBuffers(1, &b);
      ++buffers_;
    } else {
      return;
    }
    pcm_.resize(frames * 2);
    for (size_t i = 0; i < frames * 2; ++i) pcm_[i] = toPcm16(stereo[i]);
    alBufferData(b, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(frames * 4), kMixRate);
    alSourceQueueBuffers(source_, 1, &b);
    queued_ += frames;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  ALuint source_ = 0;
  std::vector<ALuint> free_;
  std::vector<int16_t> pcm_;
  size_t queued_ = 0;  // frames waiting in the device's queue
  int buffers_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> openDefaultDevice() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlDevice>(device, context);
}

}  // namespace eng
