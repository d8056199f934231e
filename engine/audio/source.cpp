/*
 * Plays one main voice and a list of one-shot voices, summing them into a buffer the caller
 * supplies. Enabling registers the source with the audio system and disabling stops and
 * unregisters it. In between, advance() moves the voices on and clears playing_ or erases
 * one-shots as they finish, while the pause flag freezes them without losing their positions.
 */
#include "engine/audio/source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    logWarning("audio: ", entity().name(), " cannot play while it is switched off");
    return;
  }
  main_ = Voice(clip, loop);
  playing_ = !main_.done();
  paused_ = false;
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  main_ = Voice();
  oneShots_.clear();
}

void AudioSource::pause() { paused_ = true; }

void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(const ClipHandle& shot, float volumeScale) {
  if (!shot || shot->frames() == 0 || !isActiveAndEnabled()) return;
  oneShots_.push_back({Voice(shot, false), volumeScale});
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

float AudioSource::time() const {
  const ClipHandle& c = main_.clip();
  return c ? static_cast<float>(main_.position() / c->sampleRate()) : 0.f;
}

void AudioSource::setTime(float seconds) {
  // Seeking is done in clip frames: 2 seconds into a one-second clip at 22050 Hz gives 44100,
  // clamped to 22050. Without a clip nothing happens.
  if (const ClipHandle& c = main_.clip())
    main_.seek(std::clamp(static_cast<double>(seconds) * c->sampleRate(), 0.0, static_cast<double>(c->frames())));
}

void AudioSource::advance(size_t n, float* out, const ListenerPose& pose, bool globalPause, const float* groupVolume) {
  if (paused_ || (globalPause && !ignorePause)) return;
  main_.setLoop(loop);
  // A source that is not heard still skips its voices forward, so unmuting picks the sound up
  // where it would have been.
  const bool heard = out && !mute;
  const Placement gains = heard ? place(pose, transform().position(), volume, spatial) : Placement{};
  auto run = [&](Voice& v, float scale) {
    // The group is looked up per voice because a one-shot's clip may belong to another group than
    // the main clip.
    if (v.clip()) scale *= groupVolume[static_cast<size_t>(v.clip()->group())];
    if (heard)
      v.mix(out, n, pitch, {gains.left * scale, gains.right * scale});
    else
      v.skip(n, pitch);
  };
  if (playing_) {
    run(main_, 1);
    playing_ = !main_.done();
  }
  for (OneShot& s : oneShots_) run(s.voice, s.volume);
  std::erase_if(oneShots_, [](const OneShot& s) { return s.voice.done(); });
}

void AudioSource::onEnable() { runtime().system<AudioSystem>().addSource(*this); }

void AudioSource::onStart() {
  if (playOnStart) play();
}

void AudioSource::onDisable() {
  stop();
  runtime().system<AudioSystem>().removeSource(*this);
}

}  // namespace eng
