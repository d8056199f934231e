// AudioSource: a component that plays clips from its entity, flat or placed in the world.
//
// One main clip (play, stop, pause, loop, playback time) and any number of one-shots on top of it
// that never cut it. Volume and mute apply to both; pitch changes speed and tone together.
// Disabling the component or its entity stops it.
#pragma once

#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  ClipHandle clip;   // the main clip
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; 0 holds the sound still, below 0 counts as 0
  bool loop = false;
  bool mute = false;         // keeps playing, unheard
  bool playOnStart = false;  // starts the clip on the first frame
  bool ignorePause = false;  // keeps playing through the global pause (pause-menu sounds)
  Spatial spatial;           // blend 0: flat; 1: placed at the entity

  // Starts the main clip from the beginning (restarts it if it is playing); a source that is
  // switched off does not start.
  void play();
  // Stops the main clip and every one-shot.
  void stop();
  // Holds the main clip and the one-shots where they are; unPause carries on from there.
  void pause();
  void unPause();
  bool paused() const { return paused_; }
  // Plays clip once on top of whatever plays, at volumeScale of the source's volume.
  void playOneShot(const ClipHandle& clip, float volumeScale = 1);
  // Whether the main clip or any one-shot is still sounding; false while this source is paused,
  // true through the global pause (the sound is only held).
  bool isPlaying() const;
  // Playback time of the main clip, seconds; setting it seeks (clamped to the clip).
  float time() const;
  void setTime(float seconds);

  // Driven by the audio system: moves on by n mix frames, adding the sound into out when not null.
  // groupVolume[g] scales the clips of ClipGroup g.
  void advance(size_t n, float* out, const ListenerPose& pose, bool globalPause, const float* groupVolume);

  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  struct OneShot {
    Voice voice;
    float volume;
  };

  Voice main_;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace eng
