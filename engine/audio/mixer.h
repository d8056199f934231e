// The software mix: voices (clips being played), where they sit for the listener, and how they are
// summed into interleaved stereo. The same arithmetic advances playback whether or not anything is
// heard, so a silent or headless run keeps exactly the positions and ends a mixed run would.
#pragma once

#include <cstddef>

#include "engine/audio/clip.h"
#include "engine/core/math.h"

namespace eng {

constexpr int kMixRate = 44100;  // frames per second of the mix

// Gains of the two output channels.
struct Placement {
  float left = 1;
  float right = 1;
};

// Where the listener is and which way its right ear points.
struct ListenerPose {
  Vec3 position{0};
  Vec3 right{1, 0, 0};
};

// How a sound is heard in the world.
struct Spatial {
  float blend = 0;          // 0: flat in both ears, 1: fully placed in the world
  float minDistance = 1;    // metres within which the sound is at full volume
  float maxDistance = 500;  // metres beyond which it gets no quieter
};

// Channel gains of a sound of this volume at position, heard from pose.
Placement place(const ListenerPose& pose, const Vec3& position, float volume, const Spatial& spatial);

// One clip playing from a position in it.
class Voice {
 public:
  Voice() = default;
  Voice(ClipHandle clip, bool loop, double startFrame = 0) : clip_(std::move(clip)), loop_(loop), pos_(startFrame) {}

  const ClipHandle& clip() const { return clip_; }
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  // Past the end of a clip that does not loop (or no clip at all).
  bool done() const;
  double position() const { return pos_; }  // frames into the clip
  void seek(double frame);

  // Moves on by n mix frames at this pitch without producing sound.
  void skip(size_t n, float pitch);
  // Adds n mix frames into out (interleaved stereo), gliding from the last gains to these.
  void mix(float* out, size_t n, float pitch, Placement gains);

 private:
  double step(float pitch) const;
  void wrap();

  ClipHandle clip_;
  bool loop_ = false;
  double pos_ = 0;
  Placement last_{-1, -1};  // gains of the previous block; negative until the first one
};

}  // namespace eng
