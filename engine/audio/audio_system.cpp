#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/listener.h"
#include "engine/audio/source.h"
#include "engine/audio/synth/synth.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"

namespace eng {

namespace {

constexpr float kCeiling = 0.97f;        // peak the limiter holds a crowded mix under
constexpr float kLimiterRelease = 0.5f;  // seconds for the limiter to let go after a loud moment
constexpr Spatial kFootsteps{1, 3, 60};  // steps carry a little further than the 1/distance law alone

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime) : rt_(runtime) {}

AudioSystem::~AudioSystem() { stopCapture(); }

Speech& AudioSystem::voices() {
  // The content folder is read when the first line is spoken, not when the system is made.
  if (!voicesFileSet_) speech_.setVoicesFile(rt_.contentDir() + "/voices.json");
  voicesFileSet_ = true;
  return speech_;
}

void AudioSystem::openDevice() {
  deviceTried_ = true;
  if (rt_.headless()) return;
  device_ = openDefaultDevice();
  if (!device_) logWarning("audio: no sound device; the game plays silently");
}

size_t AudioSystem::framesThisFrame(float dt) {
  frameDebt_ += static_cast<double>(dt) * kMixRate;
  const double whole = std::floor(frameDebt_ + 1e-6);
  frameDebt_ = std::max(0.0, frameDebt_ - whole);
  return static_cast<size_t>(whole);
}

ListenerPose AudioSystem::listenerPose() const {
  if (listeners_.empty()) return {};
  const Transform& t = listeners_.front()->transform();
  return {t.position(), t.right()};
}

void AudioSystem::lateUpdate(float) {
  // Windowed, synthesised clips are made a slice per frame from the second frame on (the first frame
  // of a run is its cold start), so a sound's first play does not stall a presented frame. Headless
  // runs keep no real-time pace: a clip is made when it is first played, and never if it is not.
  constexpr double kWarmSlice = 0.002;  // seconds per frame
  if (!rt_.headless() && rt_.time().frameCount() > 1) bank_.warm(kWarmSlice);
  // The second frame after a build: the first is drawn (the one a scene load or cold start waits for).
  if (framesToSpeech_ > 0 && --framesToSpeech_ == 0) voices().holdWorker(false);
  if (!deviceTried_) openDevice();
  const size_t n = framesThisFrame(rt_.time().unscaledDeltaTime());
  if (n == 0) return;
  const bool heard = device_ || capture_.isOpen();
  if (heard) mix_.assign(n * 2, 0.f);
  float* out = heard ? mix_.data() : nullptr;
  const ListenerPose pose = listenerPose();
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->advance(n, out, pose, paused_, groupVolume_.data());
  if (!paused_) {
    for (PointVoice& p : points_) {
      if (out)
        p.voice.mix(out, n, 1, place(pose, p.position, p.volume * groupVolume(p.voice.clip()->group()), p.spatial));
      else
        p.voice.skip(n, 1);
    }
    std::erase_if(points_, [](const PointVoice& p) { return p.voice.done(); });
  }
  if (heard) finishMix(n);
}

void AudioSystem::finishMix(size_t frames) {
  float loudest = 0;
  for (float& v : mix_) {
    v *= master_;
    loudest = std::max(loudest, std::abs(v));
  }
  // Glide the limiter within the block: down at once when the block is too loud, up slowly after.
  const float blockSeconds = static_cast<float>(frames) / kMixRate;
  const float wanted = loudest > kCeiling ? kCeiling / loudest : 1.f;
  const float released = std::min(1.f, limiter_ + blockSeconds / kLimiterRelease);
  const float target = std::min(wanted, released);
  const float from = std::min(limiter_, target);
  for (size_t i = 0; i < frames; ++i) {
    const float g = from + (target - from) * static_cast<float>(i) / frames;
    mix_[2 * i] *= g;
    mix_[2 * i + 1] *= g;
  }
  limiter_ = target;
  if (device_) device_->write(mix_.data(), frames);
  if (capture_.isOpen()) capture_.write(mix_.data(), frames);
}

void AudioSystem::playAt(const ClipHandle& clip, const Vec3& position, float volume, const Spatial& spatial) {
  if (!clip || clip->frames() == 0) return;
  points_.push_back({Voice(clip, false), position, volume, spatial});
}

void AudioSystem::footstep(std::string_view surface, const Vec3& position, float volume) {
  const std::string preset = cat("footstep_", surface);
  const int takes = SoundBank::variants(preset);
  if (takes == 0) {
    bank_.clip(preset);  // logs the unknown surface once
    return;
  }
  // A scrambled order of takes that never plays the same one twice running.
  int take = 0;
  if (takes > 1) {
    take = static_cast<int>(synth::seedOf(preset, footsteps_++) % static_cast<unsigned>(takes - 1));
    if (take >= lastStep_) ++take;
  }
  lastStep_ = take;
  playAt(bank_.clip(preset, take), position, volume, kFootsteps);
}

bool AudioSystem::startCapture(const std::filesystem::path& path) {
  if (!capture_.open(path, kMixRate)) {
    logError("audio: cannot write the capture file ", path.string());
    return false;
  }
  return true;
}

void AudioSystem::stopCapture() { capture_.close(); }

void AudioSystem::addSource(AudioSource& s) {
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::removeSource(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::addListener(AudioListener& l) {
  if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
}

void AudioSystem::removeListener(AudioListener& l) { std::erase(listeners_, &l); }

}  // namespace eng
